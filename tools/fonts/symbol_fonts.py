"""The two symbol fonts.

"symbols1" holds the built-in chart symbols 1 to 128, addressed by their
number as character code. Its grid spans the symbol's box: symbols 1 to 30
are drawn into a box anchored at its lower-left corner and stretched to the
box, so they fill the whole grid; symbols 31 and above are centred on their
position in a square box, so they are drawn around the grid point (30, 32),
the centre the text layer computes for a one-character text of that grid
(95/100 of the 63-unit advance, halved, and half the height).

Filled symbols are regions of the stroke format followed by their outline, so
they still show as outlines when a stroke colour is 0. One-colour symbols fill
in the first stroke colour (op 6). Symbols 49 to 59 are two-coloured: their
body is filled in the second stroke colour (op 4) and an inner part in the
first (op 6); the renderer exchanges the two colours for exactly these
numbers, so the body takes the symbol's first colour there too.

"symbols2" is a text font of further Hershey symbols (astronomical, zodiac,
weather, music and other signs) on the letters' grid, for use inline in text.
"""

import math

import hershey
from text_font import (
    GRID_MAX,
    OP_REGION_FIRST,
    OP_REGION_SECOND,
    SYMBOL_METRICS,
    GlyphBuilder,
    LetterGrid,
    TEXT_METRICS,
    empty_glyph,
)

SYMBOL_COUNT = 128
FIRST_CENTRED = 31
TWO_COLOUR = range(49, 60)

CENTRE = (30, 32)
HALF = 28  # half extent of a centred symbol in grid units
HERSHEY_SCALE_LIMIT = 4.0


# ---------------------------------------------------------------- geometry


def _bounds(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def _recentre(shapes):
    """Moves shapes so that the box around all their points is centred on 0."""
    xmin, ymin, xmax, ymax = _bounds([p for s in shapes for p in s])
    cx, cy = (xmin + xmax) / 2, (ymin + ymax) / 2
    return [[(x - cx, y - cy) for x, y in s] for s in shapes]


def _scale(shapes, s):
    return [[(x * s, y * s) for x, y in shape] for shape in shapes]


def _fit(shapes, limit=HERSHEY_SCALE_LIMIT):
    """Centres shapes and scales them to fill the symbol square, but by no more
    than `limit`, so that marks keep the sizes they have relative to each
    other where they fit."""
    shapes = _recentre(shapes)
    xmin, ymin, xmax, ymax = _bounds([p for s in shapes for p in s])
    half = max(xmax, ymax, 1e-9)
    return _scale(shapes, min(limit, HALF / half))


def _rotate(points, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def _circle(cx, cy, rx, ry, steps, start=0.0, end=360.0):
    return [
        (
            cx + rx * math.cos(math.radians(start + (end - start) * k / steps)),
            cy + ry * math.sin(math.radians(start + (end - start) * k / steps)),
        )
        for k in range(steps + (0 if end - start == 360.0 else 1))
    ]


def _regular(n, radius, phase=90.0):
    return [
        (
            radius * math.cos(math.radians(phase + 360.0 * k / n)),
            radius * math.sin(math.radians(phase + 360.0 * k / n)),
        )
        for k in range(n)
    ]


def _star(outer, inner, points=5):
    out = []
    for k in range(2 * points):
        r = outer if k % 2 == 0 else inner
        a = math.radians(90.0 + 180.0 * k / points)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def _clip(polygon, keep):
    """Clips a convex polygon to the half-plane where keep(p) >= 0."""
    out = []
    n = len(polygon)
    for i in range(n):
        p, q = polygon[i], polygon[(i + 1) % n]
        kp, kq = keep(p), keep(q)
        if kp >= 0:
            out.append(p)
        if (kp >= 0) != (kq >= 0):
            t = kp / (kp - kq)
            out.append((p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])))
    return out


def _shrunk(polygon, factor):
    n = len(polygon)
    cx = sum(x for x, _ in polygon) / n
    cy = sum(y for _, y in polygon) / n
    return [(cx + (x - cx) * factor, cy + (y - cy) * factor) for x, y in polygon]


def _to_box(polygon):
    """Stretches a polygon over the whole grid (the box of symbols 1 to 30)."""
    xmin, ymin, xmax, ymax = _bounds(polygon)
    return [
        ((x - xmin) * GRID_MAX / (xmax - xmin), (y - ymin) * GRID_MAX / (ymax - ymin))
        for x, y in polygon
    ]


# ------------------------------------------------------------ glyph parts


class Symbol:
    """Parts of one symbol in grid coordinates (y up): regions, closed
    outlines and open polylines, drawn in that order."""

    def __init__(self, offset=(0, 0)):
        self.offset = offset
        self.parts = []

    def _place(self, points):
        ox, oy = self.offset
        placed = []
        for x, y in points:
            p = (math.floor(x + ox + 0.5), math.floor(y + oy + 0.5))
            if not (0 <= p[0] <= GRID_MAX and 0 <= p[1] <= GRID_MAX):
                raise ValueError(f"symbol point {p} lies outside the grid")
            if not placed or placed[-1] != p:
                placed.append(p)
        return placed

    def fill(self, polygon, op=OP_REGION_FIRST):
        self.parts.append(("region", op, self._place(polygon)))
        return self

    def outline(self, polygon):
        pts = self._place(polygon)
        if len(pts) > 1 and pts[0] == pts[-1]:
            pts.pop()
        self.parts.append(("closed", pts))
        return self

    def line(self, polyline):
        self.parts.append(("line", self._place(polyline)))
        return self

    def filled(self, polygon, op=OP_REGION_FIRST):
        return self.fill(polygon, op).outline(polygon)

    def glyph(self):
        builder = GlyphBuilder()
        for part in self.parts:
            if part[0] == "region":
                builder.region(part[1], part[2])
            elif part[0] == "closed":
                builder.closed(part[1])
            else:
                builder.polyline(part[1])
        return builder.finish(0, GRID_MAX)


def _centred():
    return Symbol(CENTRE)


def _boxed():
    return Symbol((0, 0))


# -------------------------------------------------------------- symbols1


def _hershey_shapes(glyph):
    """The strokes of a Hershey glyph with y turned upward."""
    return [[(x, -y) for x, y in s] for s in glyph.strokes]


class _Markers:
    """The Hershey marker outlines (circle, square, triangle, diamond, star,
    Greek cross) scaled to the symbol square; the filled symbols use the same
    outlines as their regions."""

    def __init__(self, markers):
        def outline(code):
            return _fit([_hershey_shapes(markers[code])[0]])[0][:-1]

        def strokes(code):
            return _fit(_hershey_shapes(markers[code]))

        self.circle = outline(ord("A"))
        self.square = outline(ord("B"))
        self.triangle = outline(ord("C"))
        self.diamond = outline(ord("D"))
        self.star = outline(ord("E"))
        self.cross = outline(ord("F"))
        self.plus = strokes(ord("G"))
        self.x = strokes(ord("H"))
        self.asterisk = strokes(ord("I"))
        self.triangle_down = _rotate(self.triangle, 180)
        self.triangle_left = _fit([_rotate(self.triangle, 90)])[0]
        self.triangle_right = _fit([_rotate(self.triangle, -90)])[0]
        self.hexagon = _fit([_regular(6, 1.0, 0.0)], limit=HALF)[0]
        self.pentagon = _fit([_regular(5, 1.0)], limit=HALF)[0]


def _box_symbols():
    """Symbols 1 to 30: shapes stretched over their box, each in an outlined
    and a filled form."""
    rect = [(0, 0), (GRID_MAX, 0), (GRID_MAX, GRID_MAX), (0, GRID_MAX)]
    corner = 12
    rounded = []
    for cx, cy, start in (
        (GRID_MAX - corner, corner, 270),
        (GRID_MAX - corner, GRID_MAX - corner, 0),
        (corner, GRID_MAX - corner, 90),
        (corner, corner, 180),
    ):
        rounded += _circle(cx, cy, corner, corner, 4, start, start + 90)
    ellipse = _circle(GRID_MAX / 2, GRID_MAX / 2, GRID_MAX / 2, GRID_MAX / 2, 32)
    triangle = [(0, 0), (GRID_MAX, 0), (GRID_MAX / 2, GRID_MAX)]
    right_triangle = [(0, 0), (GRID_MAX, 0), (0, GRID_MAX)]
    diamond = [
        (GRID_MAX / 2, 0),
        (GRID_MAX, GRID_MAX / 2),
        (GRID_MAX / 2, GRID_MAX),
        (0, GRID_MAX / 2),
    ]
    hexagon = _to_box(_regular(6, 1.0, 0.0))
    arrow_right = [(0, 16), (40, 16), (40, 0), (GRID_MAX, 32), (40, GRID_MAX), (40, 47), (0, 47)]
    arrow_left = [(GRID_MAX - x, y) for x, y in arrow_right]
    arrow_up = [(y, x) for x, y in arrow_right]
    arrow_down = [(y, GRID_MAX - x) for x, y in arrow_right]
    double_arrow = [
        (0, 32),
        (20, 0),
        (20, 16),
        (43, 16),
        (43, 0),
        (GRID_MAX, 32),
        (43, GRID_MAX),
        (43, 47),
        (20, 47),
        (20, GRID_MAX),
    ]
    balloon = []
    for cx, cy, start in (
        (GRID_MAX - corner, 16 + corner, 270),
        (GRID_MAX - corner, GRID_MAX - corner, 0),
        (corner, GRID_MAX - corner, 90),
        (corner, 16 + corner, 180),
    ):
        balloon += _circle(cx, cy, corner, corner, 4, start, start + 90)
    balloon += [(16, 16), (8, 0), (28, 16)]
    star = _to_box(_star(1.0, 0.4))

    symbols = {}
    pairs = [rect, rounded, ellipse, triangle, right_triangle, diamond, hexagon]
    for k, shape in enumerate(pairs):
        symbols[1 + 2 * k] = _boxed().outline(shape)
        symbols[2 + 2 * k] = _boxed().filled(shape)
    inner = [(6, 6), (GRID_MAX - 6, 6), (GRID_MAX - 6, GRID_MAX - 6), (6, GRID_MAX - 6)]
    symbols[15] = _boxed().outline(rect).outline(inner)
    shadow = [(6, 0), (GRID_MAX, 0), (GRID_MAX, GRID_MAX - 6), (6, GRID_MAX - 6)]
    box = [(0, 6), (GRID_MAX - 6, 6), (GRID_MAX - 6, GRID_MAX), (0, GRID_MAX)]
    symbols[16] = (
        _boxed()
        .fill(shadow, OP_REGION_SECOND)
        .fill(box)
        .outline(box)
        .line(
            [(6, 6), (6, 0), (GRID_MAX, 0), (GRID_MAX, GRID_MAX - 6), (GRID_MAX - 6, GRID_MAX - 6)]
        )
    )
    for k, shape in enumerate(
        [arrow_right, arrow_left, arrow_up, arrow_down, double_arrow, balloon, star]
    ):
        symbols[17 + 2 * k] = _boxed().outline(shape)
        symbols[18 + 2 * k] = _boxed().filled(shape)
    return symbols


def _marker_symbols(m):
    """Symbols 31 to 72: outlined, two-coloured and filled markers."""
    s = {}
    outlined = [m.circle, m.square, m.triangle, m.diamond, m.star, m.cross]
    for k, shape in enumerate(outlined):
        s[31 + k] = _centred().outline(shape)
    s[37] = _centred()
    for stroke in m.plus:
        s[37].line(stroke)
    s[38] = _centred()
    for stroke in m.x:
        s[38].line(stroke)
    s[39] = _centred()
    for stroke in m.asterisk:
        s[39].line(stroke)
    for k, shape in enumerate(
        [m.triangle_down, m.triangle_left, m.triangle_right, m.hexagon, m.pentagon]
    ):
        s[40 + k] = _centred().outline(shape)
    r = max(x for x, _ in m.circle)
    dot = _circle(0, 0, r / 5, r / 5, 12)
    s[45] = _centred().outline(m.circle).filled(dot)
    s[46] = _centred().outline(m.circle).line([(-r, 0), (r, 0)]).line([(0, -r), (0, r)])
    d = r * math.sqrt(0.5)
    s[47] = _centred().outline(m.circle).line([(-d, -d), (d, d)]).line([(-d, d), (d, -d)])
    h = max(x for x, _ in m.square)
    s[48] = _centred().outline(m.square).line([(-h, -h), (h, h)]).line([(-h, h), (h, -h)])

    # Two colours: the body in the second stroke colour, an inner part in the first.
    def two(body, part):
        return _centred().fill(body, OP_REGION_SECOND).fill(part).outline(body).outline(part)

    s[49] = two(m.circle, _shrunk(m.circle, 0.45))
    s[50] = two(m.square, _shrunk(m.square, 0.45))
    s[51] = two(m.triangle, _shrunk(m.triangle, 0.45))
    s[52] = two(m.diamond, _shrunk(m.diamond, 0.45))
    s[53] = two(m.star, _shrunk(m.star, 0.45))
    s[54] = two(m.triangle_down, _shrunk(m.triangle_down, 0.45))
    s[55] = two(m.circle, _clip(m.circle, lambda p: -p[0]))
    s[56] = two(m.square, [(-h, h), (-h, -h), (h, -h)])
    s[57] = two(m.hexagon, _shrunk(m.hexagon, 0.45))
    s[58] = two(m.circle, _clip(m.circle, lambda p: p[1]))
    s[59] = two(m.square, [(-h, 0), (h, 0), (h, h), (-h, h)])

    filled = [
        m.circle,
        m.square,
        m.triangle,
        m.diamond,
        m.star,
        m.triangle_down,
        m.triangle_left,
        m.triangle_right,
        m.hexagon,
        m.pentagon,
        m.cross,
    ]
    for k, shape in enumerate(filled):
        s[60 + k] = _centred().filled(shape)
    s[71] = _centred().filled(_circle(0, 0, r * 0.4, r * 0.4, 16))
    q = h * 0.45
    s[72] = _centred().filled([(-q, -q), (q, -q), (q, q), (-q, q)])
    return s


# (set, character) of the Hershey symbols 81 to 128, in order.
_MATH = [
    "!",
    '"',
    "#",
    "x",
    "&",
    "'",
    "?",
    "@",
    "_",
    "^",
    "b",
    "p",
    "m",
    "n",
    "h",
    "\x7f",
    "d",
    "f",
    "e",
    "g",
    "|",
    "z",
    "~",
    "y",
    "`",
]
_ASTRONOMY = ["#", "$", "%", "&", "'", "*", "+", "-", "/", ":", ";", "<", "="]
_OTHER = ["m", "n", "o", "p", "V", "X", "a", "c", "`", "i"]


def _hershey_symbols(sets):
    """Symbols 73 to 128: arrows, mathematical, astronomical and other Hershey
    symbols, each centred and scaled to the symbol square."""
    s = {}
    arrow = _hershey_shapes(sets["mathlow"][ord("i")])
    for k, angle in enumerate([0, 90, 180, 270, 45, 135, 225, 315]):
        shapes = _fit([_rotate(stroke, angle) for stroke in _recentre(arrow)])
        s[73 + k] = _centred()
        for stroke in shapes:
            s[73 + k].line(stroke)
    chosen = (
        [("mathlow", c) for c in _MATH]
        + [("astrology", c) for c in _ASTRONOMY]
        + [("symbolic", c) for c in _OTHER]
    )
    for k, (name, char) in enumerate(chosen):
        code = 81 + k
        glyph = sets[name][ord(char)]
        s[code] = _centred()
        for stroke in _fit(_hershey_shapes(glyph)):
            s[code].line(stroke)
    return s


def build_symbols1(hershey_dir):
    sets = {
        name: hershey.read_jhf_by_code(f"{hershey_dir}/{name}.jhf")
        for name in ("markers", "mathlow", "astrology", "symbolic")
    }
    symbols = {}
    symbols.update(_box_symbols())
    symbols.update(_marker_symbols(_Markers(sets["markers"])))
    symbols.update(_hershey_symbols(sets))
    missing = [n for n in range(1, SYMBOL_COUNT + 1) if n not in symbols]
    if missing or len(symbols) != SYMBOL_COUNT:
        raise ValueError(f"symbols1 is incomplete: {missing}")
    glyphs = [symbols[n].glyph() for n in range(1, SYMBOL_COUNT + 1)]
    # One more, empty character, so that the character count exceeds 128 and
    # the reader draws symbol 128.
    glyphs.append(empty_glyph(0, 0, 0))
    return SYMBOL_METRICS, glyphs


# -------------------------------------------------------------- symbols2

# (set, character) at the codes 33, 34, ... of "symbols2".
SYMBOLS2 = (
    # sun, planets, moon, comet, star, nodes
    [("astrology", c) for c in "#$%&'*+-/:;<=>?"]
    # zodiac: Aries to Aquarius (no Libra in the set), Pisces
    + [("astrology", c) for c in "@[]^_`{|}~!"]
    # weather
    + [("meteorology", c) for c in "!\"#$%&'()*+"]
    # music: notes, accidentals, rests, clefs
    + [("music", c) for c in "$%&'()*+,-.;<?"]
    # flag, ship, anchor, marks, cross, moon, star of David, bell, trees,
    # rising sun, square, shamrock, section, ornaments, card suits, pentagram
    + [("symbolic", c) for c in "VWXYZ[^_`abcdefghijklmnop~"]
)


def build_symbols2(hershey_dir):
    names = {name for name, _ in SYMBOLS2}
    sets = {name: hershey.read_jhf_by_code(f"{hershey_dir}/{name}.jhf") for name in names}
    grid = LetterGrid(hershey.BASELINE)
    space = sets["astrology"][32]
    glyphs = []
    size = 128
    for code in range(1, size + 1):
        k = code - 33
        if 0 <= k < len(SYMBOLS2):
            name, char = SYMBOLS2[k]
            g = sets[name][ord(char)]
            scale = 1.0
            while not LetterGrid(hershey.BASELINE, scale).fits(g.strokes):
                scale *= 0.95
            glyphs.append(LetterGrid(hershey.BASELINE, scale).glyph(g.left, g.right, g.strokes))
        elif code == 32 or 33 + len(SYMBOLS2) <= code < 127:
            glyphs.append(grid.empty(space.right - space.left))
        else:
            glyphs.append(grid.empty(0))
    return TEXT_METRICS, glyphs
