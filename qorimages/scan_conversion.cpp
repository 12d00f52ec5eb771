// Scan conversion of simple polygons.
#include "scan_conversion.h"

#include <algorithm>
#include <cmath>

namespace qor::images {

namespace {

constexpr double kSlopeEpsilon = 0.001;
// Rows and columns beyond this bound are all equally far outside any image;
// clamping to it keeps conversions to int defined for any coordinate.
constexpr double kCoordinateBound = 1 << 30;

int toRow(double v) {
    return static_cast<int>(std::clamp(v, -kCoordinateBound, kCoordinateBound));
}

double sign(double v) {
    return v < 0 ? -1.0 : (v > 0 ? 1.0 : 0.0);
}

const InterfaceKind gColorRunInterfaceKind;

// A stable insertion sort of [first, last): from one row to the next the
// active edges keep their order apart from the edges that cross, so the work
// is one comparison per edge plus one move per crossing.
template <typename Before>
void insertionSort(std::vector<ActiveEdgePtr>::iterator first,
                   std::vector<ActiveEdgePtr>::iterator last, Before before) {
    if (first == last) return;
    for (auto i = first + 1; i != last; ++i) {
        if (!before(*i, *(i - 1))) continue;
        ActiveEdgePtr moving = std::move(*i);
        auto j = i;
        for (; j != first && before(moving, *(j - 1)); --j) *j = std::move(*(j - 1));
        *j = std::move(moving);
    }
}

// Shared by all polygon interfaces: only one polygon is scanned at a time.
struct ScanState {
    std::vector<ActiveEdgePtr> edgeTable;
    std::size_t tableCursor = 0;
    std::vector<ActiveEdgePtr> activeList;
    std::size_t activeCursor = 0;
    std::vector<ActiveEdgePtr> chain;
    int chainDirection = 0;
};

ScanState &scanState() {
    static ScanState state;
    return state;
}

}  // namespace

ScanningRect::ScanningRect(int rows, int columns, int scanMode, int scanDirection,
                           const Color &background)
    : lastRow_(rows - 1),
      lastColumn_(columns - 1),
      scanMode_(scanMode),
      scanDirection_(scanDirection),
      background_(background) {}

ActiveEdge::ActiveEdge(double y0, double dy, double x0, double slope, int inclusiveEnd)
    : y0_(y0), dy_(dy), x0_(x0), slope_(slope), inclusiveEnd_(inclusiveEnd) {
    if (dy_ != 0 && slope_ != 0)
        slope_ = sign(slope_) * round3((std::fabs(slope_) * dy_ + 1) / (dy_ + 1) - kSlopeEpsilon);
    firstRow_ = computeFirstRow();
    lastRow_ = computeLastRow();
}

ActiveEdge::~ActiveEdge() {
    // An edge that nobody else holds gives up its successor before it goes,
    // so no destructor runs inside another.
    ActiveEdgePtr next = std::move(next_);
    while (next && next->referenceCount() == 1) {
        ActiveEdgePtr after = std::move(next->next_);
        next = std::move(after);
    }
}

int ActiveEdge::computeFirstRow() const {
    return std::max(0, toRow(std::ceil(y0_)));
}

int ActiveEdge::computeLastRow() const {
    double end = y0_ + dy_;
    int last = toRow(std::floor(end));
    if (end == std::floor(end) && inclusiveEnd_ == 0) --last;
    return last;
}

int ActiveEdge::chainLastRow() const {
    const ActiveEdge *e = this;
    while (e->next_) e = e->next_.get();
    return e->lastRow_;
}

double ActiveEdge::xAt(int row) const {
    double t = row - y0_;
    if (t < 0) return -1.0;
    // Columns left of the image are kept as they are, so that an edge that
    // enters the image from the left is stepped from its true column; runs
    // are clipped to the image when they are formed.
    return round3(t * slope_ + x0_);
}

void ActiveEdge::start(int row) {
    rowCount_ = row;
    prevX_ = -1.0;
    exhausted_ = false;
    x_ = xAt(row);
    if (slope_ < 0) x_ = x_ + slope_ + 1;
}

void ActiveEdge::step() {
    ++rowCount_;
    prevX_ = x_;
    if (lastRow_ < rowCount_) {
        x_ = -1.0;
        exhausted_ = true;
    } else {
        // Kept to three decimals so that stepping does not drift.
        x_ = round3(x_ + slope_);
    }
}

double ActiveEdge::width() const {
    double w = std::floor(std::fabs(slope_) + x_) - std::floor(x_);
    return std::max(w, 1.0);
}

const InterfaceKind *ColorRunInterface::kind() {
    return &gColorRunInterfaceKind;
}

ColorRunInterface_SimplePolygon::ColorRunInterface_SimplePolygon(SimplePolygon &polygon)
    : ColorRunInterface(polygon), color_(polygon.color()), outline_(polygon.outline()) {}

SimplePolygon &ColorRunInterface_SimplePolygon::polygon() const {
    return static_cast<SimplePolygon &>(owner());
}

void ColorRunInterface_SimplePolygon::begin(const ScanningRect &rect) {
    mode_ = rect.scanMode();
    axis_ = 1;
    maxRow_ = rect.lastRow();
    maxColumn_ = rect.lastColumn();
    build();
}

void ColorRunInterface_SimplePolygon::addEdge(const Point &from, const Point &to) {
    ScanState &state = scanState();
    Point a = from;
    Point b = to;
    double dy = b.y - a.y;
    if (dy < 0) {
        std::swap(a, b);
        dy = -dy;
    }
    double slope;
    if (dy == 0) {
        if (outline_ == 0) return;
        if (b.x < a.x) std::swap(a, b);
        // A horizontal outline edge covers its whole run, both ends included.
        slope = (b.x - a.x) + 1;
    } else {
        slope = round3((b.x - a.x) / dy);
    }
    auto edge = makeCounted<ActiveEdge>(a.y, dy, a.x, slope, outline_);
    if (edge->lastRow() < edge->firstRow()) return;
    if (outline_ != 0) {
        state.edgeTable.push_back(edge);
        return;
    }
    int direction = static_cast<int>(sign(to.y - from.y));
    if (direction == 0) {
        state.edgeTable.push_back(edge);
    } else if (state.chain.empty()) {
        state.chain.push_back(edge);
        state.chainDirection = direction;
    } else if (direction == state.chainDirection) {
        state.chain.push_back(edge);
    } else {
        flushChain();
        state.chain.push_back(edge);
        state.chainDirection = direction;
    }
}

void ColorRunInterface_SimplePolygon::flushChain() {
    ScanState &state = scanState();
    if (!state.chain.empty()) {
        // The topmost edge heads the chain.
        if (state.chainDirection < 0) std::reverse(state.chain.begin(), state.chain.end());
        state.edgeTable.push_back(state.chain.front());
        for (std::size_t i = 0; i + 1 < state.chain.size(); ++i)
            state.chain[i]->setNext(state.chain[i + 1]);
    }
    state.chain.clear();
    state.chainDirection = 0;
}

void ColorRunInterface_SimplePolygon::build() {
    ScanState &state = scanState();
    state.edgeTable.clear();
    state.tableCursor = 0;
    state.activeList.clear();
    state.activeCursor = 0;
    state.chain.clear();
    state.chainDirection = 0;
    const PointList &p = polygon().pointList();
    std::size_t n = p.size();
    if (n < 2) return;
    if (outline_ != 0) {
        for (std::size_t i = 0; i + 1 < n; ++i) addEdge(p[i], p[i + 1]);
    } else {
        addEdge(p[n - 1], p[0]);
        for (std::size_t i = 0; i + 1 < n; ++i) addEdge(p[i], p[i + 1]);
        flushChain();
    }
    // The edges arrive in point order, which may be any order of rows.
    std::stable_sort(state.edgeTable.begin(), state.edgeTable.end(),
                     [](const ActiveEdgePtr &a, const ActiveEdgePtr &b) {
                         return a->firstRow() < b->firstRow();
                     });
}

int ColorRunInterface_SimplePolygon::firstRow() const {
    const ScanState &state = scanState();
    return state.edgeTable.empty() ? -1 : state.edgeTable.front()->firstRow();
}

int ColorRunInterface_SimplePolygon::lastRowOf() const {
    int last = -1;
    for (const auto &e : scanState().edgeTable) last = std::max(last, e->chainLastRow());
    return last;
}

int ColorRunInterface_SimplePolygon::first() {
    row_ = firstRow();
    if (row_ < 0) return 0;
    lastRow_ = std::min(maxRow_, lastRowOf());
    // A polygon wholly below the image has no rows to scan.
    if (row_ > lastRow_) return 0;
    activate();
    return nextRun();
}

void ColorRunInterface_SimplePolygon::activate() {
    ScanState &state = scanState();
    auto &active = state.activeList;
    const auto byColumn = [](const ActiveEdgePtr &a, const ActiveEdgePtr &b) {
        if (a->x() != b->x()) return a->x() < b->x();
        return a->slope() < b->slope();
    };
    // The edges of earlier rows are nearly in order; the edges that start on
    // this row are sorted among themselves and merged in.
    const auto stepped = static_cast<std::ptrdiff_t>(active.size());
    insertionSort(active.begin(), active.end(), byColumn);
    while (state.tableCursor < state.edgeTable.size() &&
           state.edgeTable[state.tableCursor]->firstRow() <= row_) {
        auto &e = state.edgeTable[state.tableCursor++];
        e->start(row_);
        active.push_back(e);
    }
    auto started = active.begin() + stepped;
    std::stable_sort(started, active.end(), byColumn);
    std::inplace_merge(active.begin(), started, active.end(), byColumn);
    // Finished edges leave the list wherever they sort: an edge whose column
    // has run left of the image sorts before them.
    std::erase_if(active, [](const ActiveEdgePtr &e) { return e->exhausted(); });
    state.activeCursor = 0;
}

void ColorRunInterface_SimplePolygon::advance() {
    ScanState &state = scanState();
    ActiveEdgePtr &e = state.activeList[state.activeCursor];
    e->step();
    if (e->exhausted() && e->next()) {
        ActiveEdgePtr next = e->next();
        next->start(row_ + 1);
        next->setPrevX(e->prevX());
        e = next;
    }
    ++state.activeCursor;
}

bool ColorRunInterface_SimplePolygon::span(double &start, double &length) {
    ScanState &state = scanState();
    const auto &active = state.activeList;
    const double maxColumn = maxColumn_;
    while (state.activeCursor < active.size()) {
        // The span is formed from the true crossings and then clipped to the
        // image, so that a shape reaching in from the left paints what it
        // would paint if the image extended further.
        const ActiveEdge &left = *active[state.activeCursor];
        double xl = left.x();
        double w = left.width();
        bool rightOfImage = xl > maxColumn;
        advance();
        // An outline edge paints its own columns.
        double len = w;
        if (outline_ == 0 && state.activeCursor < active.size()) {
            const ActiveEdge &right = *active[state.activeCursor];
            double xr = std::min(right.x(), maxColumn + 1);
            len = std::floor(xr + 1) - xl;
            advance();
        }
        if (len < w) len = w;
        start = std::floor(xl);
        length = std::floor(len + 0.5);
        if (start < 0) {
            length += start;
            start = 0;
        }
        if (start + length - 1 > maxColumn) length = maxColumn - start + 1;
        // A span wholly left or right of the image paints nothing.
        if (rightOfImage || length < 1) continue;
        return true;
    }
    return false;
}

int ColorRunInterface_SimplePolygon::nextRun() {
    double start = 0;
    double length = 0;
    // Rows whose spans all lie outside the image are passed over.
    while (!span(start, length)) {
        if (row_ >= lastRow_) return 0;
        ++row_;
        activate();
    }
    run_.position = {start, static_cast<double>(row_)};
    run_.length = static_cast<int>(length);
    run_.color = color_;
    run_.mode = mode_;
    return 1;
}

}  // namespace qor::images
