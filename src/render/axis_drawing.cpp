#include "render/axis_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "render/drawn_object.h"
#include "render/render_state.h"
#include "render/text_layer.h"
#include "render/view3d.h"

namespace qor::render {

namespace {

constexpr int kSolidStyle = 0;
// Angles of a title written along a vertical axis on its left and right.
constexpr int kTitleLeftAngle = 90;
constexpr int kTitleRightAngle = 270;

// Title orientations of a vertical axis (the path of the title's style).
namespace TitleForm {
inline constexpr int Stacked = 1;
inline constexpr int Turned = 2;
inline constexpr int AboveAxis = 3;
}  // namespace TitleForm

// Depth at which an axis lies: axis 2 of a 3-D chart stands at the back.
int axisDepth(const AxisChartFrame &frame, int axis) {
    return frame.threeD && axis == AxisNumber::Secondary ? frame.depth : 0;
}

// A segment across the axis at position p along it, from offset a to b of the
// tick base (chart world).
void crossLine(const AxisScale &s, int p, int a, int b, int z) {
    if (s.horizontal()) {
        movePage3(p, s.tickBase + a, z);
        linePage3(p, s.tickBase + b, z);
    } else {
        movePage3(s.tickBase + a, p, z);
        linePage3(s.tickBase + b, p, z);
    }
}

// A grid line at position p: from the axis line to the opposite data-space
// edge; in 3-D charts along the floor or wall back to the depth D and then
// across the back wall.
void gridLine(const AxisChartFrame &frame, const AxisScale &s, int p) {
    if (!frame.threeD) {
        crossLine(s, p, 0, s.gridEnd - s.tickBase, 0);
        return;
    }
    const int d = frame.depth;
    if (s.horizontal()) {
        movePage3(p, s.tickBase, 0);
        linePage3(p, s.tickBase, d);
        linePage3(p, s.gridEnd, d);
    } else {
        movePage3(s.tickBase, p, 0);
        linePage3(s.tickBase, p, d);
        linePage3(s.gridEnd, p, d);
    }
}

// The data-space edges along an axis.
struct Edges {
    int low, high;
};
Edges edgesAlong(const AxisChartFrame &frame, const AxisScale &s) {
    const Box &b = frame.dataSpace;
    return s.horizontal() ? Edges{b.left, b.right()} : Edges{b.bottom, b.top()};
}

// Label justification and angle on an axis: centred along a horizontal axis
// and hung below it (or standing above it), centred across a vertical one
// and set off to its left (or right). Only axis 0 keeps its style's angle;
// a vertical path becomes horizontal on the value axes.
void justifyLabel(const AxisScale &s, int axis) {
    TextState &t = renderState().text;
    if (s.horizontal()) {
        t.horizontal = Justify::Centre;
        t.vertical = s.outward() < 0 ? Justify::Top : Justify::Bottom;
    } else {
        t.vertical = Justify::Middle;
        t.horizontal = s.outward() < 0 ? Justify::Right : Justify::Left;
        t.angle = 0;
    }
    if (axis != AxisNumber::Category) {
        t.angle = 0;
        t.path = kHorizontalPath;
    }
}

void drawLabel(const AxisChartFrame &frame, const AxisScale &s, const AxisTicks &t, int axis,
               int levelNumber, const Tick &tick, int p, int row, int sequence) {
    const Text text = tickLabel(s, t, tick);
    if (text.empty()) return;
    loadTextStyle(t.labelStyle);
    justifyLabel(s, axis);
    applyTextStyle();
    const TextState &state = renderState().text;
    const int outer = tick.minor ? t.minor.outer : t.major.outer;
    int x = 0, y = 0;
    if (s.horizontal()) {
        const int away = outer + s.outward() * (state.charHeight / 2 + row * t.labelHeight);
        x = p;
        y = s.tickBase + away;
    } else {
        x = s.tickBase + outer + s.outward() * state.charWidth;
        y = p;
    }
    const int z = axisDepth(frame, axis);
    const bool wasClipping = clipping();
    setClipping(false);
    DrawnObject object;
    object.category = ObjectCategory::TickLabel;
    object.chart = frame.chart;
    object.axis = axis;
    object.tickMark = sequence;
    object.tickValue = tick.value;
    if (levelNumber == 0) {
        if (z == 0)
            drawTextBox(text, x, y, object);
        else
            drawTextBox3D(text, x, y, z, object);
    }
    applyTextStyle();
    drawText3D(text, x, y, z);
    setClipping(wasClipping);
}

void drawAxisLevel(const AxisChartFrame &frame, const AxisTicks &t, int axis, int levelNumber) {
    const AxisScale &s = frame.scales.axes[static_cast<std::size_t>(axis)];
    const Edges edges = edgesAlong(frame, s);
    const int z = axisDepth(frame, axis);
    // A grid line this close to a data-space edge would cover the frame.
    const int gridMargin = 2 * t.lineWidth;
    const bool framed = frame.dataSpaceBorder != 0;
    const int rows = t.extraRows + 1;
    int sequence = 0;
    for (const Tick &tick : t.ticks) {
        const int p = valueToWorld(s, tick.value);
        const TickOffsets &o = tick.minor ? t.minor : t.major;
        const bool onEdge = p == edges.low || p == edges.high;
        if (std::abs(o.outer - o.inner) > 1 && !(tick.minor && onEdge)) {
            setLine(t.colour, kSolidStyle, t.lineWidth);
            crossLine(s, p, o.inner, o.outer, z);
        }
        if (!tick.minor && t.gridStyle != 0) {
            const bool nearEdge =
                std::abs(p - edges.low) <= gridMargin || std::abs(p - edges.high) <= gridMargin;
            if (!nearEdge || !framed) {
                setLine(t.colour, t.gridStyle - 1, t.lineWidth);
                gridLine(frame, s, p);
            }
        }
        if (tick.labelled) {
            drawLabel(frame, s, t, axis, levelNumber, tick, p, sequence % rows, sequence + 1);
            ++sequence;
        }
    }
}

}  // namespace

void drawTickLevel(const AxisChartFrame &frame, const TickLevel &level, int levelNumber) {
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const std::size_t a = static_cast<std::size_t>(axis);
        const AxisScale &s = frame.scales.axes[a];
        const AxisTicks &t = level.axes[a];
        if (!t.active || !s.hasRange() || t.first == t.last) continue;
        drawAxisLevel(frame, t, axis, levelNumber);
    }
}

void drawAxisTitles(const AxisChartFrame &frame, const TickLevel &level0) {
    const Box &b = frame.dataSpace;
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const std::size_t a = static_cast<std::size_t>(axis);
        const AxisScale &s = frame.scales.axes[a];
        if (!s.present || s.title.empty()) continue;
        const AxisTicks &t = level0.axes[a];
        loadTextStyle(s.titleStyle);
        TextState &state = renderState().text;
        const int outer = std::abs(t.major.outer);
        const int form = state.path;
        int x = 0, y = 0;
        if (s.horizontal()) {
            const int away = t.labelHeight * (t.extraRows + 1) + state.charHeight + outer;
            x = b.left + b.width / 2;
            y = s.tickBase + s.outward() * away;
            state.horizontal = Justify::Centre;
            state.vertical = s.outward() < 0 ? Justify::Top : Justify::Bottom;
            state.path = kHorizontalPath;
            state.angle = 0;
        } else if (form == TitleForm::AboveAxis) {
            x = s.lineStart.x + s.outward() * state.charWidth;
            y = b.top() + state.charHeight;
            state.horizontal = s.outward() < 0 ? Justify::Right : Justify::Left;
            state.vertical = Justify::Bottom;
            state.path = kHorizontalPath;
            state.angle = 0;
        } else {
            const int away = t.labelWidth + 2 * state.charWidth + outer;
            x = s.tickBase + s.outward() * away;
            y = b.bottom + b.height / 2;
            state.horizontal = Justify::Centre;
            state.vertical = Justify::Middle;
            if (form == TitleForm::Turned) {
                state.path = kHorizontalPath;
                state.angle = s.outward() < 0 ? kTitleLeftAngle : kTitleRightAngle;
            } else {
                state.path = kStackedPath;
                state.angle = 0;
            }
        }
        DrawnObject object;
        object.category = ObjectCategory::AxisTitle;
        object.chart = frame.chart;
        object.axis = axis;
        const int z = axisDepth(frame, axis);
        applyTextStyle();
        if (z == 0)
            drawTextBox(s.title, x, y, object);
        else
            drawTextBox3D(s.title, x, y, z, object);
        applyTextStyle();
        drawText3D(s.title, x, y, z);
    }
}

void drawAxisLines(const AxisChartFrame &frame) {
    for (const AxisScale &s : frame.scales.axes) {
        if (!s.hasRange() || s.position == AxisPosition::NoLine) continue;
        setLine(s.colour, kSolidStyle, s.lineWidth);
        movePage3(s.lineStart.x, s.lineStart.y, 0);
        linePage3(s.lineEnd.x, s.lineEnd.y, 0);
    }
}

}  // namespace qor::render
