"""Text fonts: glyphs as pen strokes on a 64 x 64 grid, written in the
library's line-oriented decimal format.

File layout:
  header line   h1 h2 h3 h4 h5 h6 (h2 horizontal unit, h3 baseline row,
                h4 vertical unit, h5 number of stroke values, h6 characters)
  h6 lines      first stroke index (4 columns), left and right extent
                (2 columns each), one line per character code 1, 2, ...
  stroke lines  an integer that the reader skips (here the index of the
                line's first value), then up to 12 stroke values

A stroke value packs op << 12 | x << 6 | y. An even op moves to the point, an
odd op draws to it; ops 2 and 3 end the glyph after their point; op 6 starts
a region filled solid in the first stroke colour and op 4 one filled in the
second colour, each running until the next move or the end of the glyph.
"""

import math
from dataclasses import dataclass, field

GRID_MAX = 63

OP_MOVE = 0
OP_DRAW = 1
OP_MOVE_END = 2
OP_DRAW_END = 3
OP_REGION_SECOND = 4
OP_REGION_FIRST = 6

# The header starts with one of the two byte sequences the reader accepts as a
# signature, so h1 to h4 and the way they are written are fixed by the kind
# of font.
# Letters: 32 vertical units make one character height, the baseline is row
# 16, and 22 horizontal units make one character width.
TEXT_METRICS = (32, 22, 16, 32)
# Symbols: the grid spans the symbol box, 64 units both ways from row 0.
SYMBOL_METRICS = (32, 64, 0, 64)
SIGNATURES = {TEXT_METRICS: " 32 22 16 32", SYMBOL_METRICS: "  32 64 0 64"}

VALUES_PER_LINE = 12
MAX_FIRST_INDEX = 9999  # four columns


def encode(op, x, y):
    if not (0 <= x <= GRID_MAX and 0 <= y <= GRID_MAX):
        raise ValueError(f"point ({x}, {y}) lies outside the glyph grid")
    return op << 12 | x << 6 | y


@dataclass
class TextGlyph:
    left: int
    right: int
    values: list = field(default_factory=list)  # (op, x, y)


class GlyphBuilder:
    """Collects the strokes of one glyph and closes it with an end op."""

    def __init__(self):
        self.values = []

    def polyline(self, points):
        points = [(int(x), int(y)) for x, y in points]
        if not points:
            return
        self.values.append((OP_MOVE, *points[0]))
        if len(points) == 1:
            # A single point is drawn as a line of no length: a dot.
            self.values.append((OP_DRAW, *points[0]))
        for p in points[1:]:
            self.values.append((OP_DRAW, *p))

    def closed(self, points):
        self.polyline(list(points) + [points[0]])

    def region(self, op, points):
        """A filled polygon; the closing vertex is repeated so that the region
        still shows as an outline when its colour is switched off."""
        points = [(int(x), int(y)) for x, y in points]
        self.values.append((op, *points[0]))
        for p in points[1:] + [points[0]]:
            self.values.append((OP_DRAW, *p))

    def finish(self, left, right, rest=None):
        values = list(self.values)
        if not values:
            values = [(OP_MOVE, *(rest or (left, 0)))]
        op, x, y = values[-1]
        values[-1] = (OP_MOVE_END if op % 2 == 0 else OP_DRAW_END, x, y)
        return TextGlyph(left, right, values)


def append_strokes(glyph, polylines):
    """The glyph with more strokes drawn after its own."""
    builder = GlyphBuilder()
    builder.values = list(glyph.values)
    op, x, y = builder.values[-1]
    builder.values[-1] = (op - 2 if op in (OP_MOVE_END, OP_DRAW_END) else op, x, y)
    for line in polylines:
        builder.polyline(line)
    return builder.finish(glyph.left, glyph.right)


def empty_glyph(left, right, row):
    return GlyphBuilder().finish(left, right, rest=(left, row))


def format_text_font(metrics, glyphs):
    """The file text for glyphs[0] = character code 1, glyphs[1] = code 2, ..."""
    values = []
    lines = []
    for glyph in glyphs:
        first = len(values) + 1
        if first > MAX_FIRST_INDEX:
            raise ValueError("too many stroke values for the four-column index")
        if not (0 <= glyph.left <= GRID_MAX and 0 <= glyph.right <= 99):
            raise ValueError(f"extent {glyph.left}..{glyph.right} does not fit its columns")
        # Zero-padded columns read the same whether the reader cuts the line at
        # fixed columns or scans fields of width 4, 2 and 2.
        lines.append(f"{first:04d}{glyph.left:02d}{glyph.right:02d}\n")
        values.extend(encode(*v) for v in glyph.values)
    out = [f"{SIGNATURES[metrics]}{len(values):6d}{len(glyphs):6d}\n"]
    out.extend(lines)
    for start in range(0, len(values), VALUES_PER_LINE):
        chunk = values[start : start + VALUES_PER_LINE]
        out.append(f"{start + 1:5d}" + "".join(f"{v:6d}" for v in chunk) + "\n")
    return "".join(out)


def write_text_font(path, metrics, glyphs):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(format_text_font(metrics, glyphs))


class LetterGrid:
    """Places Hershey letters on the grid of TEXT_METRICS.

    One Hershey unit is one vertical grid unit, so the Hershey body of 32 units
    (y = -16 to 16) is exactly one character height and the letters keep their
    integer coordinates vertically. The character width is 8/10 of the height,
    so 22 horizontal grid units span 0.8 x 32 = 25.6 vertical ones; x is scaled
    by 22 / 25.6 to keep the letters' proportions.
    """

    def __init__(self, hershey_baseline, scale=1.0):
        self.metrics = TEXT_METRICS
        _, h2, h3, h4 = TEXT_METRICS
        self.sy = scale
        self.sx = scale * h2 / (0.8 * h4)
        self.baseline_row = h3
        self.hershey_baseline = hershey_baseline

    def row(self, y):
        return self.baseline_row + round((self.hershey_baseline - y) * self.sy)

    def glyph(self, left, right, strokes):
        """A TextGlyph from Hershey extents and strokes; the glyph is placed
        horizontally so that its extent and its strokes sit in the grid."""
        rel = [(x - left) * self.sx for s in strokes for x, _ in s]
        lo = min([0.0] + rel)
        hi = max([(right - left) * self.sx] + rel)
        origin = round(GRID_MAX / 2 - (lo + hi) / 2)
        # Scaled x values fall between grid columns. The strokes are shifted by
        # the fraction of a column that rounds them with the least error, so
        # the glyph keeps its shape at the cost of a shift of less than half a
        # column within its advance.
        phase = min(
            (k / 20 for k in range(20)),
            key=lambda f: sum((v + f - math.floor(v + f + 0.5)) ** 2 for v in rel),
        )
        builder = GlyphBuilder()
        for stroke in strokes:
            builder.polyline(
                [
                    (origin + math.floor((x - left) * self.sx + phase + 0.5), self.row(y))
                    for x, y in stroke
                ]
            )
        return builder.finish(
            origin, origin + round((right - left) * self.sx), rest=(origin, self.baseline_row)
        )

    def empty(self, width):
        """An empty glyph advancing by `width` Hershey units."""
        origin = round(GRID_MAX / 2 - width * self.sx / 2)
        return empty_glyph(origin, origin + round(width * self.sx), self.baseline_row)

    def fits(self, strokes):
        return all(0 <= self.row(y) <= GRID_MAX for s in strokes for _, y in s)
