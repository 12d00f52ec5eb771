// Scan conversion of a SimplePolygon into horizontal colour runs, row by row:
// an edge table sorted by first row, monotone chains of edges that continue
// one another (so a shared vertex counts once), and an active list sorted by
// crossing column on every row. Filled polygons pair the sorted crossings
// even-odd; outline polygons paint each edge's own extent on every row.
#pragma once

#include <vector>

#include "color.h"
#include "graphics.h"
#include "ref_counting.h"

namespace qor::images {

// The part of the image being scanned: here always the whole image, row by
// row from the first stored row.
class ScanningRect : public RefCountObject {
  public:
    ScanningRect(int rows, int columns, int scanMode, int scanDirection, const Color &background);

    int lastRow() const { return lastRow_; }
    int firstRow() const { return firstRow_; }
    int firstColumn() const { return firstColumn_; }
    int lastColumn() const { return lastColumn_; }
    int scanMode() const { return scanMode_; }
    int scanDirection() const { return scanDirection_; }
    const Color &background() const { return background_; }

  private:
    int lastRow_;
    int firstRow_ = 0;
    int firstColumn_ = 0;
    int lastColumn_;
    int scanMode_;
    int scanDirection_;
    Color background_;
};

using ScanningRectPtr = SmartPtr<ScanningRect>;

class ActiveEdge;
using ActiveEdgePtr = SmartPtr<ActiveEdge>;

// One edge running downward from row y0 over dy rows.
class ActiveEdge final : public RefCountObject {
  public:
    // The slope of a sloped edge is tempered so that stepping over the rows
    // stays within the edge's horizontal extent.
    ActiveEdge(double y0, double dy, double x0, double slope, int inclusiveEnd);
    // Takes the rest of its chain apart one edge at a time: a chain may hold
    // as many edges as the polygon has vertices.
    ~ActiveEdge() override;

    virtual int firstRow() const { return firstRow_; }
    virtual int lastRow() const { return lastRow_; }
    // lastRow of the last edge of the chain starting here.
    virtual int chainLastRow() const;
    virtual void start(int row);
    virtual void step();
    // Crossing column on the current row; -1.0 once exhausted.
    virtual double x() const { return x_; }
    bool exhausted() const { return exhausted_; }
    // Columns the edge covers on the current row, at least 1.
    virtual double width() const;
    virtual double slope() const { return slope_; }
    virtual void setNext(ActiveEdgePtr next) { next_ = std::move(next); }
    virtual const ActiveEdgePtr &next() const { return next_; }
    virtual void setPrevX(double x) { prevX_ = x; }
    virtual double prevX() const { return prevX_; }
    // Column at the row, to three decimals (negative left of the image); -1
    // above the edge.
    virtual double xAt(int row) const;

  private:
    int computeFirstRow() const;
    int computeLastRow() const;

    double y0_;
    double dy_;
    double x0_;
    double slope_;
    int rowCount_ = -1;
    double prevX_ = -1.0;
    double x_ = -1.0;
    bool exhausted_ = false;
    int inclusiveEnd_;
    int firstRow_;
    int lastRow_;
    ActiveEdgePtr next_;
};

class ColorRunInterface : public Interface {
  public:
    using Interface::Interface;
    static const InterfaceKind *kind();

    virtual void begin(const ScanningRect &rect) = 0;
    // 1 when a first run is available.
    virtual int first() = 0;
    // 1 when another run is available.
    virtual int nextRun() = 0;
    virtual ColorRun currentRun() const = 0;
};

class ColorRunInterface_SimplePolygon : public ColorRunInterface {
  public:
    explicit ColorRunInterface_SimplePolygon(SimplePolygon &polygon);

    void activate();
    void begin(const ScanningRect &rect) override;
    int first() override;
    int nextRun() override;
    ColorRun currentRun() const override { return run_; }
    void build();
    int firstRow() const;
    int lastRowOf() const;
    // The next visible span of the current row.
    bool span(double &start, double &length);
    void advance();

  private:
    SimplePolygon &polygon() const;
    void flushChain();
    void addEdge(const Point &a, const Point &b);

    Color color_;
    int outline_;
    int axis_ = 1;
    int mode_ = ColorRun::kDefaultMode;
    int row_ = -1;
    int lastRow_ = -1;
    int maxRow_ = -1;
    int maxColumn_ = -1;
    ColorRun run_;
};

}  // namespace qor::images
