#include "render/draw_session.h"

namespace qor::render {

namespace {

DrawSession *inUse = nullptr;

}  // namespace

DrawSession::~DrawSession() {
    if (inUse != this) return;
    inUse = nullptr;
    kernel::useKernelState(nullptr);
    // The device state puts itself out of use when it is destroyed.
}

void DrawSession::use() {
    inUse = this;
    device::useDeviceState(&device);
    kernel::useKernelState(&kernel);
}

DrawSession &drawSessionOf(core::ProcessContext &context) {
    if (context.drawSession == nullptr) context.drawSession = new DrawSession;
    auto &session = static_cast<DrawSession &>(*context.drawSession);
    session.use();
    return session;
}

DrawSession *drawSessionInUse() {
    return inUse;
}

RenderState &renderState() {
    return inUse->render;
}

}  // namespace qor::render
