// The draw session of a process context: everything a draw needs and keeps
// between draws until ggEnd. The device layer's part holds the loaded device
// with its capability set, the bound driver library, the output channel, the
// page and the built-in driver; the kernel's part its state; the renderer's
// part the text styles, the drawing layer and the observers of drawn objects.
// The context owns the session; each interface operation that draws or
// reaches the device puts its context's session in use for the layers below.
#pragma once

#include "core/process_context.h"
#include "device/device_state.h"
#include "kernel/kernel_state.h"
#include "render/render_state.h"

namespace qor::render {

struct DrawSession final : core::ContextAttachment {
    DrawSession() = default;
    ~DrawSession() override;
    DrawSession(const DrawSession &) = delete;
    DrawSession &operator=(const DrawSession &) = delete;

    // Makes this the session of every layer.
    void use();

    device::DeviceState device;
    kernel::KernelState kernel;
    RenderState render;
};

// The session of the context, created at its first use; put in use.
DrawSession &drawSessionOf(core::ProcessContext &context);

// The session in use, or null.
DrawSession *drawSessionInUse();

}  // namespace qor::render
