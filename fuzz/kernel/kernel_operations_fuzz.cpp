// Input: an entry text up to the first NUL byte (fields such as ":pl#3:th#9:"),
// then operations of five bytes each: an operation code and two 16-bit
// values. The kernel runs on the loaded capabilities with a port that
// discards; the drawing layer's operations go through its clipping.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "device/capability_loader.h"
#include "device/capability_set.h"
#include "kernel/kernel.h"
#include "render/draw_session.h"
#include "render/drawing_layer.h"
#include "render/markers.h"
#include "render/view3d.h"

namespace {

using namespace qor::kernel;
namespace render = qor::render;

void discard(void *, qor::device::StrCap::Code, const ArgEntry *, int) {}

// Multiples of three have no colour and leave rgb unwritten, so callers meet failed lookups as
// well as found ones.
bool someColour(const void *, int number, Rgb *rgb) {
    if (number % 3 == 0) return false;
    *rgb = Rgb{number & 255, 128, 7};
    return true;
}

// Reads the value as signed and triples it, giving -98304 to 98301, well past the 16-bit range:
// 0xFFFF becomes -3.
std::int32_t wide(std::uint16_t v) {
    return static_cast<std::int16_t>(v) * 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // Without a NUL byte the whole input is entry text, and the loop below starts past the end and
    // runs no operation.
    const auto *end = static_cast<const std::uint8_t *>(std::memchr(data, 0, size));
    const std::size_t entryLength = end == nullptr ? size : static_cast<std::size_t>(end - data);
    static std::unique_ptr<qor::device::CapabilitySet> caps =
        std::make_unique<qor::device::CapabilitySet>();
    // One draw session for the whole run, as a process has for its draws.
    static std::unique_ptr<render::DrawSession> session = [] {
        auto made = std::make_unique<render::DrawSession>();
        made->use();
        return made;
    }();
    qor::device::loadCapabilities(
        std::string_view(reinterpret_cast<const char *>(data), entryLength), *caps);
    kernelOpen(*caps, KernelDevice{nullptr, &discard, nullptr, nullptr},
               ColourSource{nullptr, &someColour});
    // The session outlives the input, so the layer is reset before the operations start.
    render::resetDrawingLayer();
    constexpr std::size_t kOperationSize = 5;
    float xs[4], ys[4];
    std::int32_t ixs[4], iys[4], izs[4];
    int points = 0;
    // The + 1 skips the NUL byte, and a tail shorter than five bytes is dropped: with entryLength
    // 9 and size 22, operations start at 10 and 15.
    for (std::size_t i = entryLength + 1; i + kOperationSize <= size; i += kOperationSize) {
        const std::uint8_t code = data[i];
        std::uint16_t a, b;
        // The values can lie at odd addresses, so they are copied out rather than read through a
        // cast pointer; the host's byte order applies.
        std::memcpy(&a, data + i + 1, 2);
        std::memcpy(&b, data + i + 3, 2);
        const std::int32_t x = wide(a), y = wide(b);
        switch (code % 24) {
            case 0:
                kernelMoveTo(x, y);
                break;
            case 1:
                kernelLineTo(x, y);
                break;
            case 2:
                kernelPolygonBegin();
                break;
            case 3:
                kernelPolygonEnd();
                break;
            case 4:
                // The literal has four characters, so lengths 0 to 4 give prefixes from nothing up
                // to the byte 0xff, without the terminator.
                kernelText(std::string_view("A:b\xff", a % 5));
                break;
            case 5:
                kernelSetLineColor(x);
                break;
            case 6:
                kernelSetFillColor(x);
                break;
            case 7:
                kernelSetAttribute(a % 13, y);
                break;
            case 8:
                // The remainder keeps the sign of x, and x is a multiple of three, so the styles
                // sent are -9, -6, -3, 0, 3, 6 and 9.
                kernelSetLineStyle(x % 12);
                break;
            case 9:
                kernelSetLineWidth(x * 16);
                break;
            case 10:
                kernelSetTextSize(x, y);
                break;
            case 11:
                // b is promoted to int before the addition, so 65535 gives 65536 and the divisor
                // is never zero; the ratio runs from 0 to 65535.
                kernelFitPage(static_cast<double>(a) / (b + 1));
                break;
            case 12:
                kernelEndPicture();
                break;
            case 13:
                // The limits are passed unsorted, so a pair may arrive reversed or equal.
                render::setViewport(x, y, y / 2, x / 2);
                break;
            case 14:
                render::setWindow(static_cast<float>(x), static_cast<float>(y), -1, 1);
                break;
            case 15:
                render::setClipping(a % 2 == 0);
                break;
            case 16:
                // The third coordinate takes the raw unsigned value, so it is never negative,
                // unlike x and y.
                render::move3(x, y, b);
                break;
            case 17:
                render::line3(x, y, a);
                break;
            case 18:
                render::set3DView(a % 360, b % 181, x, y, 0, 10000, 1000);
                break;
            case 19:
                render::setLine(a % 20, b % 12, x);
                break;
            case 20:
                render::setFill(a % 20, b % 50);
                break;
            case 21:
                render::setMarker(a % 17, b % 20, false);
                render::setMarkerSize(x);
                // The coordinates are swapped against the other cases; only element 0 is filled,
                // matching the count of 1.
                xs[0] = static_cast<float>(y);
                ys[0] = static_cast<float>(x);
                render::drawMarkers(xs, ys, 1);
                break;
            case 22:
                ixs[points % 4] = x;
                iys[points % 4] = y;
                izs[points % 4] = a;
                // Points gather across operations, whatever runs between them, and each fourth one
                // draws a face. The first draw comes when points reaches 4, so all four slots are
                // set by then; a final group of fewer than four is never drawn.
                if (++points % 4 == 0) render::faces3D(ixs, iys, izs, 4);
                break;
            default:
                // Reached by remainder 23 alone; a page side may be zero.
                render::setPage(a, b);
                break;
        }
    }
    kernelClose();
    return 0;
}
