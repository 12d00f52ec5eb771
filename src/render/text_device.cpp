#include "render/text_device.h"

namespace qor::render {

namespace {

// Steps of the advance from the anchor to the first character: none for
// left-justified text, half the row for centred text, the whole row for
// right-justified text (in halves of a step).
int leadHalfSteps(int horizontal, int count) {
    if (horizontal == Justify::Centre) return count - 1;
    if (horizontal == Justify::Right) return 2 * (count - 1);
    return 0;
}

}  // namespace

void drawDeviceText(std::string_view text, const TextState &state, int x, int y, Offset advance,
                    bool wholeStrings, DeviceTextSink &sink) {
    if (text.empty()) return;
    if (wholeStrings) {
        sink.moveTo(x, y);
        sink.text(text);
        return;
    }
    const int count = static_cast<int>(text.size());
    const int lead = leadHalfSteps(state.horizontal, count);
    const bool inOrder = state.path == kHorizontalPath;
    for (int i = 0; i < count; ++i) {
        const int twice = 2 * i - lead;
        sink.moveTo(x + twice * advance.dx / 2, y + twice * advance.dy / 2);
        const std::size_t k = static_cast<std::size_t>(inOrder ? i : count - 1 - i);
        sink.text(text.substr(k, 1));
    }
    sink.moveTo(x, y);
}

}  // namespace qor::render
