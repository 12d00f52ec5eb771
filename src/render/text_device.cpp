#include "render/text_device.h"

#include <algorithm>

namespace qor::render {

namespace {

// Steps of the advance from the anchor to the first character: none for
// left-justified text, half the row for centred text, the whole row for
// right-justified text (in halves of a step). Bottom, middle and top
// justification of a stack share the values of left, centre and right.
long long leadHalfSteps(int horizontal, long long count) {
    if (horizontal == Justify::Centre) return count - 1;
    if (horizontal == Justify::Right) return 2 * (count - 1);
    return 0;
}

// Character positions far off the page are held at a bound, so a long text
// cannot overflow them.
constexpr long long kMaxPosition = 1 << 24;
int onPage(long long v) {
    return static_cast<int>(std::clamp(v, -kMaxPosition, kMaxPosition));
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
    const long long count = static_cast<long long>(text.size());
    const bool inOrder = state.path == kHorizontalPath;
    // A stack is written from its last character upwards; its bottom, middle
    // or top stands at the anchor as a row's left, centre or right does.
    const long long lead = leadHalfSteps(inOrder ? state.horizontal : state.vertical, count);
    for (long long i = 0; i < count; ++i) {
        const long long twice = 2 * i - lead;
        sink.moveTo(onPage(x + twice * advance.dx / 2), onPage(y + twice * advance.dy / 2));
        const std::size_t k = static_cast<std::size_t>(inOrder ? i : count - 1 - i);
        sink.text(text.substr(k, 1));
    }
    sink.moveTo(x, y);
}

}  // namespace qor::render
