// Feeds arbitrary bytes to the symbol-library reader as a file in memory:
// the directory as the symbol listing reads it (every name a non-empty word
// of at most the kept length), then the library as a draw reads it, with
// every symbol of its directory drawn on a kernel that discards what it
// gets. The box a symbol is drawn in stays on the page.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/symbol_library_directory.h"
#include "device/capability_set.h"
#include "kernel/kernel.h"
#include "render/custom_symbols.h"
#include "render/draw_session.h"
#include "render/drawing_layer.h"
#include "render/render_state.h"
#include "render/symbol_library.h"

namespace {

namespace render = qor::render;

constexpr int kPageWidth = 1000, kPageHeight = 700;

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool wellFormed(const std::string &word) {
    if (word.empty() || word.size() > qor::core::kMaxSymbolWordLength) return false;
    for (char c : word)
        if (isBlank(c)) return false;
    return true;
}

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File memoryFile(const std::uint8_t *data, std::size_t size) {
    return File(::fmemopen(const_cast<std::uint8_t *>(data), size, "rb"));
}

void discard(void *, qor::device::StrCap::Code, const ArgEntry *, int) {}

bool grey(const void *, int number, qor::kernel::Rgb *rgb) {
    *rgb = qor::kernel::Rgb{number & 255, number & 255, number & 255};
    return true;
}

// The drawing layer over a page of the chart world, on a kernel that
// discards, in one draw session for the whole run.
void openPage() {
    static std::unique_ptr<render::DrawSession> session = [] {
        auto made = std::make_unique<render::DrawSession>();
        made->use();
        return made;
    }();
    static qor::device::CapabilitySet caps;
    qor::kernel::kernelOpen(caps, qor::kernel::KernelDevice{nullptr, &discard, nullptr, nullptr},
                            qor::kernel::ColourSource{nullptr, &grey});
    render::resetDrawingLayer();
    render::renderState().page = {kPageWidth, kPageHeight};
    render::setPage(kPageWidth, kPageHeight);
    render::setWindow(0.0F, kPageWidth, 0.0F, kPageHeight);
    render::setViewport(0, 32767, 0, 32767);
    render::setClipping(true);
}

void drawEverySymbol(render::SymbolLibrary &library, std::uint8_t choice) {
    openPage();
    const int x = choice * 4, y = choice * 3, size = choice * 5;
    for (const qor::core::SymbolDirectoryEntry &entry : library.directory) {
        const auto data = render::symbolData(library, entry.name);
        if (!data) continue;
        if (data->data() < library.data.data() ||
            data->data() + data->size() > library.data.data() + library.data.size())
            std::abort();
        const std::optional<render::WorldBox> box =
            render::drawSymbolData(*data, library.state, x, y, size, size);
        if (box && (box->x0 != x || box->y0 != y || box->x1 > kPageWidth || box->y1 > kPageHeight))
            std::abort();
    }
    render::setClipping(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    if (File file = memoryFile(data, size);
        file && qor::core::readSymbolLibraryHeader(file.get())) {
        for (const auto &entry : qor::core::readSymbolDirectory(file.get()).entries)
            if (!wellFormed(entry.name) || !wellFormed(entry.second)) std::abort();
    }
    File file = memoryFile(data, size);
    if (!file) return 0;
    std::optional<render::SymbolLibrary> library = render::readSymbolLibrary(file.get());
    if (library) drawEverySymbol(*library, data[size - 1]);
    return 0;
}
