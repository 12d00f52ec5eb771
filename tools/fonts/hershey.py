"""Reader of the Hershey font files in James Hurt's ".jhf" format.

Each glyph is one record: a five-column glyph number, a three-column count of
coordinate pairs, then the pairs as two characters each, the value being the
character code minus that of "R". The first pair holds the left and right
extent of the glyph, the pair " R" lifts the pen. A record longer than one
line continues on the next line. Coordinates grow to the right and downward;
the letters of the common sets stand on y = 9, their capitals reach y = -12.

The glyphs of a file are the characters 32 to 127 in order.
"""

from dataclasses import dataclass, field
from pathlib import Path

FIRST_CODE = 32
BASELINE = 9
CAP_HEIGHT = 21

_PEN_UP = " R"


@dataclass
class HersheyGlyph:
    number: int
    left: int
    right: int
    strokes: list = field(default_factory=list)  # each a list of (x, y)

    def points(self):
        return [p for stroke in self.strokes for p in stroke]

    def bounds(self):
        """(xmin, ymin, xmax, ymax) of the strokes, None for an empty glyph."""
        pts = self.points()
        if not pts:
            return None
        xs = [x for x, _ in pts]
        ys = [y for _, y in pts]
        return min(xs), min(ys), max(xs), max(ys)


def _decode(pair):
    return ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")


def parse_glyph_record(number, pairs):
    left, right = _decode(pairs[0])
    glyph = HersheyGlyph(number, left, right)
    stroke = []
    for pair in pairs[1:]:
        if pair == _PEN_UP:
            if stroke:
                glyph.strokes.append(stroke)
            stroke = []
        else:
            stroke.append(_decode(pair))
    if stroke:
        glyph.strokes.append(stroke)
    bounds = glyph.bounds()
    if bounds and glyph.right <= glyph.left:
        # A few records of the data give a drawn glyph no width; it gets the
        # right side bearing equal to its left one.
        glyph.right = bounds[2] + (bounds[0] - glyph.left)
    return glyph


def read_jhf(path):
    """The glyphs of a .jhf file, in file order."""
    lines = Path(path).read_bytes().decode("latin-1").splitlines()
    glyphs = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if not line.strip():
            continue
        number_text = line[0:5].strip()
        number = int(number_text) if number_text.isdigit() else 0
        count = int(line[5:8])
        body = line[8:]
        while len(body) < 2 * count and i < len(lines):
            body += lines[i]
            i += 1
        if len(body) < 2 * count:
            raise ValueError(f"{path}: glyph record {len(glyphs) + 1} is cut short")
        pairs = [body[k : k + 2] for k in range(0, 2 * count, 2)]
        glyphs.append(parse_glyph_record(number, pairs))
    return glyphs


def read_jhf_by_code(path):
    """The glyphs of a .jhf file keyed by character code (32, 33, ...)."""
    return {FIRST_CODE + k: g for k, g in enumerate(read_jhf(path))}
