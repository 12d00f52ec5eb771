/*
 * Hands a metafile and a PNG picture to a helper process that holds them for pasting. Types and
 * byte counts go as arguments, the bytes as one joined input, both in the same order.
 */
#include "windows/clipboard_offer.h"

#include <string>
#include <vector>

#include "platform/data_directory.h"
#include "platform/program_run.h"
#include "windows/x11_display.h"

namespace qor::windows {

namespace {

constexpr const char *kHelperPath = "/../libexec/qor/qorclipboard";
constexpr const char *kMetafileType = "image/x-wmf";
constexpr const char *kPngType = "image/png";

}  // namespace

ClipboardResult offerToClipboard(std::span<const std::uint8_t> metafile,
                                 std::span<const std::uint8_t> png) {
    if (!displayReachable()) return ClipboardResult::NoDisplay;
    const std::vector<std::string> arguments{platform::libraryDirectory() + kHelperPath,
                                             kMetafileType, std::to_string(metafile.size()),
                                             kPngType, std::to_string(png.size())};
    // No separator is needed, because the helper cuts by size: 100 and 40 bytes make 140, with the
    // PNG starting at offset 100.
    std::vector<std::uint8_t> input(metafile.begin(), metafile.end());
    input.insert(input.end(), png.begin(), png.end());
    // Status 0 comes only once the helper's child owns the selection.
    const platform::ProgramResult result = platform::runProgram(arguments, input);
    return result.started && result.exitStatus == 0 ? ClipboardResult::Offered
                                                    : ClipboardResult::HelperFailed;
}

}  // namespace qor::windows
