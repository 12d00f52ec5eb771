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

// The filled area under one noisy data series of many points: a single
// polygon with as many edges as points, entered into the edge table in
// point order and crossing one another on every row.
void BM_ScanConvertNoisyArea(benchmark::State &state) {
    const auto points = static_cast<int>(state.range(0));
    std::mt19937 random(5);
    std::uniform_real_distribution<double> y(0, kRows - 1);
    auto area = makeCounted<SimplePolygon>(PointList{}, colors::black(), 0);
    area->reservePoints(static_cast<std::size_t>(points) + 2);
    for (int i = 0; i < points; ++i)
        area->addPoint(
            {std::trunc(static_cast<double>(i) * kColumns / points), std::trunc(y(random))});
    area->addPoint({kColumns - 1, kRows - 1});
    area->addPoint({0, kRows - 1});
    CountingImage image;
    for (auto _ : state) {
        image.pixels = 0;
        SimpleRasterizer rasterizer;
        rasterizer.add(area);
        RasterImageScanner scanner(image);
        rasterizer.setRect(scanner.nextRect());
        ColorRun run;
        for (int more = rasterizer.first(); more != 0; more = rasterizer.next()) {
            rasterizer.current(run);
            image.writeRun(run.color, run.length);
        }
    }
    state.counters["pixels"] = static_cast<double>(image.pixels);
}
BENCHMARK(BM_ScanConvertNoisyArea)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qor::images
