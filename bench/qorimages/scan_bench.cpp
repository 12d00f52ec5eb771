// Scan conversion of 10 000 random polygons into a 1000 x 700 image: the
// rasterizer's queue, decomposition, strokes and colour runs, into an image
// that only counts the pixels it receives.
#include <benchmark/benchmark.h>

#include <random>

#include "rasterizer.h"

namespace qor::images {
namespace {

constexpr int kRows = 700;
constexpr int kColumns = 1000;
constexpr int kPolygons = 10000;

class CountingImage final : public RasterImage {
  public:
    void moveTo(const Point &) override {}
    void writeRun(const Color &, int n) override { pixels += n; }
    void begin() override {}
    void finish() override {}
    const Color &background() const override { return colors::white(); }
    void setBackground(const Color &) override {}
    int rows() const override { return kRows; }
    int columns() const override { return kColumns; }

    int64_t pixels = 0;
};

std::vector<GraphicPtr> randomPolygons() {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> x(-50, kColumns + 50);
    std::uniform_real_distribution<double> y(-50, kRows + 50);
    std::uniform_int_distribution<int> vertices(3, 7);
    std::uniform_int_distribution<int> component(0, 255);
    std::vector<GraphicPtr> shapes;
    for (int i = 0; i < kPolygons; ++i) {
        Color line(Red(static_cast<uint16_t>(component(random))), Green(0), Blue(0));
        Color fill(Red(0), Green(static_cast<uint16_t>(component(random))), Blue(0));
        auto polygon = makeCounted<PenPolygon>(Pen(i % 4 == 0 ? 3.0 : 1.0, line, fill));
        // Small to mid-sized shapes around a centre, as chart elements are.
        double cx = std::trunc(x(random));
        double cy = std::trunc(y(random));
        int n = vertices(random);
        for (int v = 0; v < n; ++v)
            polygon->addPoint({std::trunc(cx + x(random) / 10), std::trunc(cy + y(random) / 10)});
        shapes.push_back(polygon);
    }
    return shapes;
}

void BM_ScanConvertRandomPolygons(benchmark::State &state) {
    std::vector<GraphicPtr> shapes = randomPolygons();
    CountingImage image;
    int64_t pixels = 0;
    for (auto _ : state) {
        image.pixels = 0;
        SimpleRasterizer rasterizer;
        for (const auto &s : shapes) rasterizer.add(s);
        RasterImageScanner scanner(image);
        rasterizer.setRect(scanner.nextRect());
        ColorRun run;
        for (int more = rasterizer.first(); more != 0; more = rasterizer.next()) {
            rasterizer.current(run);
            image.moveTo(run.position);
            image.writeRun(run.color, run.length);
        }
        pixels = image.pixels;
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["polygons_per_s"] =
        benchmark::Counter(kPolygons, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScanConvertRandomPolygons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qor::images
