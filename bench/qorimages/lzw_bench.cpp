// LZW encoding of a 1000 x 700 chart-like image and of a noise image, timed
// against giflib's encoder (EGifPutLine) on the same pixels in the same run.
// Both outputs are decoded by giflib first and must give the same pixels.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <random>
#include <vector>

#include "gif_records.h"
#include "lzw_output_filter.h"

namespace qor::images {
namespace {

constexpr int kRows = 700;
constexpr int kColumns = 1000;
// Palette size and root bits must agree, 2^8 = 256, so that every byte value is a valid pixel, as
// the noise image requires.
constexpr int kPaletteSize = 256;
constexpr int kRootBits = 8;

using Bytes = std::vector<uint8_t>;

// White page, frame and grid lines, two series of bars, a legend and rows of
// small glyph-like marks: long runs with some detail, as charts are.
Bytes chartImage() {
    // Pixels are stored row by row and start as index 0, the page. The set helper checks no
    // bounds, so the loops below must stay within 1000 by 700.
    Bytes p(static_cast<std::size_t>(kRows) * kColumns, 0);
    auto set = [&p](int x, int y, uint8_t v) {
        p[static_cast<std::size_t>(y) * kColumns + static_cast<std::size_t>(x)] = v;
    };
    for (int y = 50; y < 650; y += 60)
        for (int x = 80; x < 950; ++x) set(x, y, 1);
    for (int y = 50; y < 650; ++y) {
        set(80, y, 2);
        set(949, y, 2);
    }
    for (int bar = 0; bar < 24; ++bar) {
        int left = 100 + bar * 35;
        // Same heights as a modulus of 500 allows: bar 13 starts at 119, bar 14 at 582. Bars are
        // written after the grid and so cover its lines.
        int top = 600 - (bar * 37) % 500;
        for (int y = top; y < 649; ++y)
            for (int x = left; x < left + 14; ++x) set(x, y, static_cast<uint8_t>(3 + bar % 2));
    }
    // A fixed seed gives the same marks, and so comparable sizes, in every run.
    std::mt19937 random(11);
    // The 12 passes fall on only three bands, starting at rows 660, 672 and 684, so each band is
    // overlaid four times. The random offset of 0 to 7 keeps the lowest mark at row 691.
    for (int line = 0; line < 12; ++line)
        for (int x = 100; x < 900; ++x)
            if (random() % 3 == 0)
                set(x, 660 + (line % 3) * 12 + static_cast<int>(random() % 8), 2);
    return p;
}

Bytes noiseImage() {
    Bytes p(static_cast<std::size_t>(kRows) * kColumns);
    std::mt19937 random(5);
    // Keeps the low 8 bits of each random number, which leaves the encoder hardly any repeated
    // strings to exploit.
    for (auto &b : p) b = static_cast<uint8_t>(random());
    return p;
}

Bytes ourEncoding(const Bytes &pixels) {
    auto target = makeCounted<BufferedIOSource>();
    target->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    auto filter =
        makeCounted<LZWOutputFilter>(target, kRootBits, LZWOutputFilter::kBlockSize, true, true);
    // Announces the pixel count before the filter is opened and the whole image is written as one
    // block.
    filter->reserve(pixels.size());
    filter->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    filter->writeBlock(pixels);
    // The filter must be closed before the target is read, because an LZW encoder holds back its
    // last code until it knows that the input has ended.
    filter->close();
    return target->contents();
}

Bytes ourGif(const Bytes &pixels) {
    auto out = makeCounted<BufferedIOSource>();
    out->open(IOSource::Capabilities(IOSource::Capabilities::Write));
    // The calls follow the order of blocks in a GIF file: header with screen size, global palette,
    // image descriptor, image data, trailer. The data is encoded into a buffer of its own and then
    // copied in, and that copy counts towards the measured time.
    GifHeader(GifVersion::Gif87a, kColumns, kRows, false, kPaletteSize).writeTo(*out);
    GifPaletteRec(kPaletteSize).writeTo(*out);
    GifImageDesc(kColumns, kRows, false, false).writeTo(*out);
    out->writeBlock(ourEncoding(pixels));
    GifTrailer().writeTo(*out);
    return out->contents();
}

// Write callback for giflib; UserData is the vector handed to EGifOpen. Returning n reports that
// all bytes were taken.
int appendOutput(GifFileType *gif, const GifByteType *data, int n) {
    auto *out = static_cast<Bytes *>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// The whole file as giflib writes it, one EGifPutLine per row.
Bytes giflibGif(const Bytes &pixels) {
    Bytes out;
    out.reserve(pixels.size());
    int error = 0;
    GifFileType *gif = EGifOpen(&out, appendOutput, &error);
    ColorMapObject *map = GifMakeMapObject(kPaletteSize, nullptr);
    EGifPutScreenDesc(gif, kColumns, kRows, kRootBits, 0, map);
    EGifPutImageDesc(gif, 0, 0, kColumns, kRows, false, nullptr);
    Bytes row(kColumns);
    for (int y = 0; y < kRows; ++y) {
        // EGifPutLine takes a non-const pointer, so each row goes through a scratch copy and the
        // shared pixels stay untouched.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * kColumns, kColumns,
                    row.begin());
        EGifPutLine(gif, row.data(), kColumns);
    }
    // Closing writes the GIF trailer, so it has to precede the return of out. The colour map is
    // freed separately because giflib keeps its own copy.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// Read position in a file held in memory. The bytes are not owned and must outlive the decoding.
struct Reader {
    const Bytes *bytes;
    std::size_t at = 0;
};

int readInput(GifFileType *gif, GifByteType *out, int n) {
    auto *r = static_cast<Reader *>(gif->UserData);
    // Cuts the request to what is left: with 100 bytes, at = 90 and n = 20, it delivers 10, and
    // after that 0. Since at never passes the size, the unsigned subtraction cannot wrap.
    std::size_t count = std::min(static_cast<std::size_t>(n), r->bytes->size() - r->at);
    std::copy_n(r->bytes->data() + r->at, count, out);
    r->at += count;
    return static_cast<int>(count);
}

bool decodesTo(const Bytes &file, const Bytes &pixels) {
    Reader reader{&file};
    int error = 0;
    GifFileType *gif = DGifOpen(&reader, readInput, &error);
    if (gif == nullptr) return false;
    // The order matters: SavedImages is read only after DGifSlurp has succeeded and exactly one
    // image was found. The comparison must also come before DGifCloseFile, which frees the raster.
    // Its length is that of pixels, which fits because both writers declare kColumns by kRows.
    bool same = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1 &&
                std::equal(pixels.begin(), pixels.end(), gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
    return same;
}

void compareWithGiflib(benchmark::State &state, const Bytes &pixels) {
    // Runs before the timed loop, so a wrong encoding ends the benchmark without any figures.
    if (!decodesTo(ourGif(pixels), pixels) || !decodesTo(giflibGif(pixels), pixels)) {
        state.SkipWithError("an encoding does not decode to the pixels");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration theirs{};
    std::size_t ourBytes = 0;
    std::size_t theirBytes = 0;
    // Both encoders run in each iteration, so the time the library reports covers the two
    // together; the separate clocks split it. The results a and b are released after the end time
    // is taken, outside both intervals.
    for (auto _ : state) {
        auto start = Clock::now();
        Bytes a = ourGif(pixels);
        auto middle = Clock::now();
        Bytes b = giflibGif(pixels);
        auto end = Clock::now();
        ours += middle - start;
        theirs += end - middle;
        ourBytes = a.size();
        theirBytes = b.size();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
    // Turns a total into the mean per iteration: 50 ms over 10 iterations gives 5. Called only
    // after the loop, when the iteration count is final.
    auto ms = [&state](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["ours_ms"] = ms(ours);
    state.counters["giflib_ms"] = ms(theirs);
    // Above 1 means this encoder is the faster one: 30 ms against 20 ms gives 1.5.
    state.counters["giflib_over_ours"] = ms(theirs) / ms(ours);
    state.counters["ours_bytes"] = static_cast<double>(ourBytes);
    state.counters["giflib_bytes"] = static_cast<double>(theirBytes);
}

void BM_LZWChartAgainstGiflib(benchmark::State &state) {
    compareWithGiflib(state, chartImage());
}
BENCHMARK(BM_LZWChartAgainstGiflib)->Unit(benchmark::kMillisecond);

void BM_LZWNoiseAgainstGiflib(benchmark::State &state) {
    // The image is built once as the argument, before any timing starts.
    compareWithGiflib(state, noiseImage());
}
BENCHMARK(BM_LZWNoiseAgainstGiflib)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qor::images
