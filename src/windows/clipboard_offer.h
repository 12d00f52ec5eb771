// The clipboard of the exports: the picture is offered on the X11 CLIPBOARD
// selection as a metafile (image/x-wmf) and as a PNG image (image/png). A
// helper program of the library (qorclipboard, installed in
// libexec/qor beside the lib directory) holds the selection and answers the
// clients that paste it, so the application need not run an event loop.
#pragma once

#include <cstdint>
#include <span>

namespace qor::windows {

enum class ClipboardResult { Offered, NoDisplay, HelperFailed };

ClipboardResult offerToClipboard(std::span<const std::uint8_t> metafile,
                                 std::span<const std::uint8_t> png);

}  // namespace qor::windows
