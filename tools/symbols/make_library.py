#!/usr/bin/env python3
"""Writes qor's symbol library, the custom symbols a chart can take by name.

  make_library.py OUTPUT.qsf

Every symbol is designed below as a few shapes computed from simple
geometry. Each symbol's data sets everything it draws with (colour mode,
colour value extent, the colour-table entries it uses, line, fill and edge
attributes) before it uses it, since the drawer keeps those from one symbol
to the next. The output is the same byte for byte on every run.
"""

import math
import sys
from pathlib import Path

import qsf

# Direct colours, as components on a 0..255 scale, and the document colour
# each comes out as (the drawer reduces every component to one of four
# levels). Full blue and full green give the light shades; half of them the
# plain ones.
DIRECT_RGB = {
    "Black": (0, 0, 0),
    "Red": (255, 0, 0),
    "Green": (0, 128, 0),
    "Yellow": (255, 255, 0),
    "Blue": (0, 0, 128),
    "Magenta": (255, 0, 255),
    "Cyan": (0, 255, 255),
    "White": (255, 255, 255),
    "Pink": (255, 0, 128),
    "LightGreen": (0, 255, 0),
    "Brown": (128, 64, 0),
    "LightBlue": (0, 64, 255),
    "LightMagenta": (255, 128, 255),
    "LightCyan": (0, 128, 255),
    "Gray": (191, 191, 191),
    "DarkGray": (127, 127, 127),
}

# The colour table of the indexed symbols: entry -> document colour. It
# keeps the drawer's starting table where that names a colour once and puts
# the missing shades where it repeats one. A symbol loads the entries it
# uses, so it never depends on the table that earlier symbols left behind.
# Entry 0 stays unused: no loaded entry can name "Normal".
LIBRARY_TABLE = (
    None,
    "White",
    "Blue",
    "Green",
    "Gray",
    "Red",
    "Yellow",
    "Magenta",
    "Cyan",
    "Brown",
    "LightGreen",
    "DarkGray",
    "Black",
    "LightBlue",
    "LightMagenta",
    "LightCyan",
)
TABLE_INDEX = {name: k for k, name in enumerate(LIBRARY_TABLE) if name}


def scaled(name, maximum):
    """The direct colour for a document colour under a colour value maximum."""
    rgb = tuple((c * maximum + 127) // 255 for c in DIRECT_RGB[name])
    assert qsf.direct_colour_number(rgb, maximum) == qsf.COLOUR_NUMBER[name], name
    return rgb


# ------------------------------------------------------------------ geometry


def rnd(v):
    return math.floor(v + 0.5)


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def whole(pts):
    """Points rounded to whole coordinates, without repeats in a row."""
    out = []
    for x, y in pts:
        p = (rnd(x), rnd(y))
        if not out or out[-1] != p:
            out.append(p)
    return out


def regular(cx, cy, r, n, start=90.0):
    return [polar(cx, cy, r, start + 360.0 * k / n) for k in range(n)]


def star(cx, cy, outer, inner, n, start=90.0):
    """A star of n points: outer and inner corners taking turns."""
    return [
        polar(cx, cy, outer if k % 2 == 0 else inner, start + 180.0 * k / n) for k in range(2 * n)
    ]


def arc(cx, cy, r, start, end, step=6.0):
    """Points along an arc from angle start to end (degrees, either way),
    both ends included."""
    n = max(1, math.ceil(abs(end - start) / step))
    return [polar(cx, cy, r, start + (end - start) * k / n) for k in range(n + 1)]


def band(pts, half):
    """The outline of a band 2 x half wide along a path: mitred at its
    corners, cut square at its ends."""

    def normal(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy)
        return (-dy / d, dx / d)

    left, right = [], []
    for k, (x, y) in enumerate(pts):
        ns = []
        if k > 0:
            ns.append(normal(pts[k - 1], pts[k]))
        if k < len(pts) - 1:
            ns.append(normal(pts[k], pts[k + 1]))
        nx = sum(n[0] for n in ns)
        ny = sum(n[1] for n in ns)
        d = math.hypot(nx, ny)
        nx, ny = nx / d, ny / d
        # the mitre reaches half / cos(half the turn) from the corner
        reach = half / (nx * ns[0][0] + ny * ns[0][1])
        left.append((x + nx * reach, y + ny * reach))
        right.append((x - nx * reach, y - ny * reach))
    return left + right[::-1]


def rounded_box(x0, y0, x1, y1, r, bottom=()):
    """A box with round corners, anticlockwise from its bottom-left corner;
    `bottom` are points put into the bottom edge (left to right)."""
    return (
        [(x0 + r, y0), *bottom, (x1 - r, y0)]
        + arc(x1 - r, y0 + r, r, -90, 0)
        + arc(x1 - r, y1 - r, r, 0, 90)
        + arc(x0 + r, y1 - r, r, 90, 180)
        + arc(x0 + r, y0 + r, r, 180, 270)
    )


def upper_crossing(c1, c2):
    """The higher of the two points where two circles (x, y, r) cross."""
    (x1, y1, r1), (x2, y2, r2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    p = (mx + h * (y2 - y1) / d, my - h * (x2 - x1) / d)
    q = (mx - h * (y2 - y1) / d, my + h * (x2 - x1) / d)
    return p if p[1] > q[1] else q


def angle_of(circle, p):
    return math.degrees(math.atan2(p[1] - circle[1], p[0] - circle[0]))


def mirror_x(pts, width):
    return [(width - x, y) for x, y in pts]


def transpose(pts):
    return [(y, x) for x, y in pts]


def rotate(pts, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


# ------------------------------------------------------------------ symbols


class Symbol:
    """One symbol being designed: its extent (0, 0) .. (width, height), how
    it gives colours, and its shapes, each with the attributes it is drawn
    with. Attributes are written before the first shape that needs them and
    again only when they change."""

    def __init__(self, name, width, height, mode=qsf.DIRECT, maximum=255):
        self.name = name
        self.width = width
        self.height = height
        self.mode = mode
        self.maximum = maximum
        self.pen = {}
        self.shapes = []

    # The pens: each sets what the following shapes are drawn with.
    def line(self, colour, width=0, dash=qsf.SOLID_LINE):
        self.pen.update(line_colour=colour, line_width=width, line_type=dash)

    def fill(self, colour, edge=None, edge_width=0, dash=qsf.SOLID_LINE):
        """Filled shapes; without an edge colour the edge is invisible."""
        self.pen.update(interior=qsf.SOLID, fill_colour=colour, edge_type=dash)
        if edge is None:
            self.pen.update(edge_visible=qsf.EDGE_OFF, edge_colour=None, edge_width=None)
        else:
            self.pen.update(edge_visible=qsf.EDGE_ON, edge_colour=edge, edge_width=edge_width)

    def outline(self, edge, edge_width, dash=qsf.SOLID_LINE):
        """Hollow shapes: only the edge is drawn."""
        self.pen.update(
            interior=qsf.HOLLOW,
            fill_colour=None,
            edge_type=dash,
            edge_visible=qsf.EDGE_ON,
            edge_colour=edge,
            edge_width=edge_width,
        )

    # The shapes.
    def polyline(self, pts):
        self._add(qsf.POLYLINE, qsf.points(whole(pts)), LINE_ATTRIBUTES)

    def polygon(self, pts):
        self._add(qsf.POLYGON, qsf.points(whole(pts)), AREA_ATTRIBUTES)

    def rectangle(self, corner, opposite):
        self._add(qsf.RECTANGLE, qsf.points(whole([corner, opposite])), AREA_ATTRIBUTES)

    def circle(self, centre, radius):
        ((x, y),) = whole([centre])
        self._add(qsf.CIRCLE, qsf.words(x, y, rnd(radius)), AREA_ATTRIBUTES)

    def _add(self, kind, parameters, attributes):
        needed = {a: self.pen[a] for a in attributes if self.pen.get(a) is not None}
        missing = [a for a in attributes if a not in self.pen]
        assert not missing, f"{self.name}: no {missing} set before a shape"
        self.shapes.append((kind, parameters, needed))

    def colour(self, name):
        if self.mode == qsf.DIRECT:
            return scaled(name, self.maximum)
        return TABLE_INDEX[name]

    def data(self):
        m = self.maximum
        out = qsf.element(qsf.VDC_EXTENT, qsf.words(0, 0, self.width, self.height))
        out += qsf.element(qsf.BEGIN_PICTURE, qsf.string(self.name))
        out += qsf.element(qsf.COLOUR_VALUE_EXTENT, qsf.words(0, 0, 0, m, m, m))
        out += qsf.element(qsf.COLOUR_SELECTION_MODE, qsf.words(self.mode))
        used = sorted(
            {
                TABLE_INDEX[v]
                for _, _, needed in self.shapes
                for a, v in needed.items()
                if a in COLOUR_ATTRIBUTES
            }
        )
        if self.mode == qsf.INDEXED and used:
            triples = [c for k in range(used[0], used[-1] + 1) for c in scaled(LIBRARY_TABLE[k], m)]
            out += qsf.element(qsf.COLOUR_TABLE, qsf.words(used[0], *triples))
        out += qsf.element(qsf.BEGIN_PICTURE_BODY)
        sent = {}
        for kind, parameters, needed in self.shapes:
            for attribute, value in needed.items():
                if sent.get(attribute) != value:
                    element, encode = ATTRIBUTE_ELEMENTS[attribute]
                    out += qsf.element(element, encode(self, value))
                    sent[attribute] = value
            out += qsf.element(kind, parameters)
        return out + qsf.element(qsf.END_PICTURE)


# What each kind of shape is drawn with, in the order they are written.
LINE_ATTRIBUTES = ("line_type", "line_width", "line_colour")
AREA_ATTRIBUTES = (
    "interior",
    "fill_colour",
    "edge_visible",
    "edge_type",
    "edge_width",
    "edge_colour",
)
COLOUR_ATTRIBUTES = {"line_colour", "fill_colour", "edge_colour"}


def _word(_, value):
    return qsf.words(value)


def _colour(symbol, value):
    return qsf.colour(symbol.colour(value))


ATTRIBUTE_ELEMENTS = {
    "line_type": (qsf.LINE_TYPE, _word),
    "line_width": (qsf.LINE_WIDTH, _word),
    "line_colour": (qsf.LINE_COLOUR, _colour),
    "interior": (qsf.INTERIOR_STYLE, _word),
    "fill_colour": (qsf.FILL_COLOUR, _colour),
    "edge_visible": (qsf.EDGE_VISIBILITY, _word),
    "edge_type": (qsf.EDGE_TYPE, _word),
    "edge_width": (qsf.EDGE_WIDTH, _word),
    "edge_colour": (qsf.EDGE_COLOUR, _colour),
}

# ----------------------------------------------------------- the designs

# A plain arrow pointing right in a 1000 x 500 box; the other straight
# arrows are its mirror image and its transposes.
ARROW = [(20, 160), (600, 160), (600, 30), (980, 250), (600, 470), (600, 340), (20, 340)]


def arrow_right():
    s = Symbol("ArrowRight", 1000, 500)
    s.fill("Blue", edge="Black", edge_width=16)
    s.polygon(ARROW)
    return s


def arrow_left():
    s = Symbol("ArrowLeft", 1000, 500, qsf.INDEXED)
    s.fill("Blue", edge="Black", edge_width=16)
    s.polygon(mirror_x(ARROW, 1000))
    return s


def arrow_up():
    s = Symbol("ArrowUp", 500, 1000, maximum=65535)
    s.fill("Blue", edge="Black", edge_width=8)
    s.polygon(transpose(ARROW))
    return s


def arrow_down():
    s = Symbol("ArrowDown", 500, 1000, qsf.INDEXED)
    s.fill("Blue", edge="Black", edge_width=8)
    s.polygon(transpose(mirror_x(ARROW, 1000)))
    return s


def arrow_double():
    s = Symbol("ArrowDouble", 1000, 400)
    s.fill("Green", edge="Black", edge_width=16)
    upper = [(20, 200), (300, 380), (300, 270)]
    lower = [(300, 130), (300, 20)]
    s.polygon(upper + mirror_x(upper[::-1], 1000) + mirror_x(lower[::-1], 1000) + lower)
    return s


def arrow_curved():
    """A band bent over the top of a half circle, its head pointing down."""
    s = Symbol("ArrowCurved", 1000, 700, qsf.INDEXED)
    cx, cy, inner, outer, wing, drop = 480, 300, 240, 380, 90, 260
    head = [(cx + outer + wing, cy), (cx + (inner + outer) / 2, cy - drop), (cx + inner - wing, cy)]
    s.fill("LightBlue", edge="Blue", edge_width=14)
    s.polygon(arc(cx, cy, outer, 180, 0) + head + arc(cx, cy, inner, 0, 180))
    return s


# A regular five-pointed star (inner radius 0.382 of the outer one) set
# in the middle of a 1000 x 950 box.
STAR5_RADIUS = 490
STAR5_CENTRE = (
    500,
    (950 - STAR5_RADIUS * (1 + math.cos(math.radians(36)))) / 2
    + STAR5_RADIUS * math.cos(math.radians(36)),
)
STAR5 = star(*STAR5_CENTRE, STAR5_RADIUS, STAR5_RADIUS * 0.382, 5)


def star5():
    s = Symbol("Star5", 1000, 950)
    s.fill("Yellow", edge="Black", edge_width=20)
    s.polygon(STAR5)
    return s


def star_outline():
    s = Symbol("StarOutline", 1000, 950, qsf.INDEXED)
    s.outline("Blue", 30)
    s.polygon(STAR5)
    return s


def star6():
    s = Symbol("Star6", 900, 1000, maximum=1000)
    s.fill("Cyan", edge="Blue", edge_width=12)
    s.polygon(star(450, 500, 480, 480 / math.sqrt(3), 6))
    return s


def flag():
    """A cloth waving in one sine period, on a pole with a knob."""
    s = Symbol("Flag", 800, 1000, qsf.INDEXED)
    s.fill("DarkGray", edge="Black", edge_width=6)
    s.rectangle((50, 20), (100, 960))
    s.fill("Yellow", edge="Black", edge_width=6)
    s.circle((75, 962), 30)
    left, right, top, bottom, swing = 100, 770, 920, 560, 35
    xs = [left + (right - left) * k / 20 for k in range(21)]
    wave = [swing * math.sin(2 * math.pi * (x - left) / (right - left)) for x in xs]
    s.fill("Red", edge="Black", edge_width=8)
    s.polygon(
        [(x, top + w) for x, w in zip(xs, wave)]
        + [(x, bottom + w) for x, w in zip(xs[::-1], wave[::-1])]
    )
    return s


def pennant():
    s = Symbol("Pennant", 600, 1000, qsf.INDEXED)
    s.fill("DarkGray", edge="Black", edge_width=6)
    s.rectangle((40, 20), (80, 980))
    s.fill("Green", edge="Black", edge_width=8)
    s.polygon([(80, 960), (80, 620), (570, 790)])
    return s


def check():
    s = Symbol("Check", 1000, 800)
    s.fill("Green")
    s.polygon(band([(110, 430), (380, 160), (890, 690)], 85))
    return s


def cross_arms(reach, half):
    """A plus sign about (500, 500): arms reaching `reach` from the centre,
    2 x half thick."""
    quarter = [(half, reach), (half, half), (reach, half)]
    pts = []
    for k in range(4):
        pts += rotate([(500 + x, 500 + y) for x, y in quarter], 500, 500, -90 * k)
    return pts


def cross():
    s = Symbol("Cross", 1000, 1000, qsf.INDEXED)
    s.fill("Red", edge="Black", edge_width=12)
    s.polygon(rotate(cross_arms(560, 100), 500, 500, 45))
    return s


def plus():
    s = Symbol("Plus", 1000, 1000, qsf.INDEXED)
    s.fill("Green", edge="Black", edge_width=16)
    s.polygon(cross_arms(440, 110))
    return s


def minus():
    s = Symbol("Minus", 1000, 1000, qsf.INDEXED)
    s.fill("Red", edge="Black", edge_width=16)
    s.rectangle((60, 390), (940, 610))
    return s


def warning():
    """A triangle on its base with an exclamation mark of a tapered bar and
    a dot."""
    s = Symbol("Warning", 1000, 900)
    s.fill("Yellow", edge="Black", edge_width=36)
    s.polygon([(30, 40), (970, 40), (500, 40 + 940 * math.sqrt(3) / 2)])
    s.fill("Black")
    s.polygon([(445, 660), (555, 660), (525, 320), (475, 320)])
    s.circle((500, 205), 58)
    return s


def info():
    s = Symbol("Info", 1000, 1000, qsf.INDEXED)
    s.fill("Blue", edge="Black", edge_width=10)
    s.circle((500, 500), 470)
    s.fill("White")
    s.circle((500, 730), 75)
    s.rectangle((435, 190), (565, 590))
    return s


def stop():
    """An octagon with a white ring inside its rim."""
    s = Symbol("Stop", 1000, 1000, maximum=65535)
    s.fill("Red", edge="Black", edge_width=8)
    s.polygon(regular(500, 500, 490, 8, 22.5))
    s.outline("White", 28)
    s.polygon(regular(500, 500, 435, 8, 22.5))
    return s


def heart():
    """The heart curve x = 16 sin^3 t, y = 13 cos t - 5 cos 2t - 2 cos 3t -
    cos 4t, scaled into a 1000 x 900 box."""
    s = Symbol("Heart", 1000, 900, maximum=65535)
    ts = [2 * math.pi * k / 72 for k in range(72)]
    curve = [
        (
            16 * math.sin(t) ** 3,
            13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t),
        )
        for t in ts
    ]
    low = min(y for _, y in curve)
    high = max(y for _, y in curve)
    scale = min(960 / 32, 860 / (high - low))
    s.fill("Red")
    s.polygon([(500 + x * scale, 450 + (y - (low + high) / 2) * scale) for x, y in curve])
    return s


def target():
    """Rings of red and white with a dashed cross hair."""
    s = Symbol("Target", 1000, 1000, qsf.INDEXED)
    for k, radius in enumerate((480, 380, 280, 180, 80)):
        s.fill("White" if k % 2 else "Red", edge="Black", edge_width=6)
        s.circle((500, 500), radius)
    s.line("Black", 6, qsf.DASHED_LINE)
    s.polyline([(500, 10), (500, 990)])
    s.polyline([(10, 500), (990, 500)])
    return s


def pin():
    """A map pin: a circle drawn out to a point below it along its two
    tangents, with a round hole."""
    s = Symbol("Pin", 700, 1000)
    cx, cy, r, tip = 350, 660, 320, 20
    # the tangents from the tip touch the circle at angle acos(r / d) from
    # the line down to the tip
    turn = math.degrees(math.acos(r / (cy - tip)))
    s.fill("Red", edge="Black", edge_width=10)
    s.polygon([(cx, tip)] + arc(cx, cy, r, -90 + turn, 270 - turn))
    s.fill("White", edge="Black", edge_width=8)
    s.circle((cx, cy), 120)
    return s


def cloud():
    """The upper outline of four overlapping circles over a flat base."""
    s = Symbol("Cloud", 1000, 600, maximum=65535)
    circles = [(220, 230, 130), (400, 340, 180), (620, 330, 170), (790, 230, 120)]
    base = 140
    first, last = circles[0], circles[-1]
    left = (first[0] - math.sqrt(first[2] ** 2 - (first[1] - base) ** 2), base)
    right = (last[0] + math.sqrt(last[2] ** 2 - (last[1] - base) ** 2), base)
    joins = [left] + [upper_crossing(a, b) for a, b in zip(circles, circles[1:])] + [right]
    outline = []
    for c, (p, q) in zip(circles, zip(joins, joins[1:])):
        start, end = angle_of(c, p), angle_of(c, q)
        if start < end:
            start += 360
        outline += arc(c[0], c[1], c[2], start, end)
    s.fill("Gray", edge="DarkGray", edge_width=14)
    s.polygon(outline)
    return s


def sun():
    s = Symbol("Sun", 1000, 1000)
    s.fill("Yellow", edge="Red", edge_width=12)
    s.polygon(star(500, 500, 490, 300, 12))
    s.circle((500, 500), 270)
    return s


def house():
    s = Symbol("House", 1000, 1000, qsf.INDEXED)
    s.fill("Brown", edge="Black", edge_width=10)
    s.rectangle((640, 600), (740, 900))
    s.fill("White", edge="Black", edge_width=12)
    s.rectangle((140, 40), (860, 560))
    s.fill("Red", edge="Black", edge_width=12)
    s.polygon([(60, 540), (940, 540), (500, 950)])
    s.fill("Brown", edge="Black", edge_width=10)
    s.rectangle((420, 40), (580, 360))
    s.line("Black", 8)
    for left in (210, 650):
        s.fill("LightBlue", edge="Black", edge_width=10)
        s.rectangle((left, 300), (left + 140, 440))
        s.polyline([(left + 70, 300), (left + 70, 440)])
        s.polyline([(left, 370), (left + 140, 370)])
    return s


def dot():
    s = Symbol("Dot", 100, 100, qsf.INDEXED)
    s.fill("Black")
    s.circle((50, 50), 45)
    return s


def square():
    s = Symbol("Square", 1000, 1000)
    s.fill("Blue", edge="Black", edge_width=20)
    s.rectangle((40, 40), (960, 960))
    return s


def diamond():
    s = Symbol("Diamond", 800, 1000, qsf.INDEXED)
    s.fill("Magenta", edge="Black", edge_width=10)
    s.polygon([(400, 20), (780, 500), (400, 980), (20, 500)])
    return s


def callout():
    """A speech bubble: a round-cornered box with a tail, and bars standing
    for lines of text."""
    s = Symbol("Callout", 1000, 700, maximum=1000)
    s.fill("White", edge="Black", edge_width=14)
    s.polygon(rounded_box(30, 190, 970, 670, 90, bottom=[(230, 190), (150, 30), (330, 190)]))
    s.fill("Gray")
    for bottom, right in ((540, 870), (430, 870), (320, 620)):
        s.rectangle((130, bottom), (right, bottom + 50))
    return s


def trend():
    """A line chart: two axes, a data line and its points."""
    s = Symbol("Trend", 1000, 700)
    s.line("Black", 14)
    s.polyline([(80, 660), (80, 70), (960, 70)])
    data = [(170, 200), (340, 390), (510, 300), (680, 500), (870, 610)]
    s.line("Blue", 28)
    s.polyline(data)
    s.fill("Red", edge="Black", edge_width=6)
    for p in data:
        s.circle(p, 36)
    return s


def pie():
    """Three slices from the top clockwise, the last one pulled out."""
    s = Symbol("Pie", 1000, 1000, maximum=1000)
    start = 90.0
    for k, (share, colour) in enumerate(((0.40, "Blue"), (0.35, "Red"), (0.25, "Yellow"))):
        end = start - 360 * share
        shift = 50 if k == 2 else 0
        cx, cy = polar(500, 500, shift, (start + end) / 2)
        s.fill(colour, edge="Black", edge_width=10)
        s.polygon([(cx, cy)] + arc(cx, cy, 420, start, end, 6))
        start = end
    return s


DESIGNS = (
    arrow_right,
    arrow_left,
    arrow_up,
    arrow_down,
    arrow_double,
    arrow_curved,
    star5,
    star_outline,
    star6,
    flag,
    pennant,
    check,
    cross,
    plus,
    minus,
    warning,
    info,
    stop,
    heart,
    target,
    pin,
    cloud,
    sun,
    house,
    dot,
    square,
    diamond,
    callout,
    trend,
    pie,
)


def main(argv):
    if len(argv) != 2:
        print("usage: make_library.py OUTPUT.qsf", file=sys.stderr)
        return 1
    symbols = [design() for design in DESIGNS]
    output = Path(argv[1])
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(qsf.library([(s.name, s.data()) for s in symbols]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
