"""Letter fonts: Hershey character sets written as text fonts.

A Hershey set holds the characters 32 to 127. Codes below 32 are control
characters and get empty glyphs of no width. The Swedish font extends a Roman
set to 255 codes with the letters of ISO 8859-1 that Swedish needs, built from
the set's own base letters and marks; the other codes above 127 get empty
glyphs one space wide, so an unknown letter leaves a gap rather than
collapsing the text.
"""

import math

import hershey
from text_font import TEXT_METRICS, LetterGrid, append_strokes

SPACE = 32

# ISO 8859-1 code: (base letter, mark). The library's texts are ISO 8859-1:
# text that arrives in code page 437 or 850 is converted to it on import.
SWEDISH_LETTERS = {
    0xC4: ("A", "diaeresis"),
    0xC5: ("A", "ring"),
    0xD6: ("O", "diaeresis"),
    0xE4: ("a", "diaeresis"),
    0xE5: ("a", "ring"),
    0xF6: ("o", "diaeresis"),
}

# Marks are placed on the grid itself, so that both dots of a diaeresis come
# out alike: rows of their centres above the baseline row (small letters:
# above the x-height, capitals: above the capitals) and the distance of each
# dot from the letter's middle in columns.
_MARK_ROWS = {"small": 19, "capital": 25}
_DOT_SPREAD = {"small": 3, "capital": 4}
# The ring as an octagon of grid points around its centre.
_RING = [(-1, 2), (1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]


def _dot(glyph):
    """The strokes of a glyph's points moved to put its middle on (0, 0)."""
    pts = [(x, y) for _, x, y in glyph.values]
    cx = math.floor((min(x for x, _ in pts) + max(x for x, _ in pts)) / 2 + 0.5)
    cy = math.floor((min(y for _, y in pts) + max(y for _, y in pts)) / 2 + 0.5)
    strokes = []
    for op, x, y in glyph.values:
        if op % 2 == 0:
            strokes.append([])
        strokes[-1].append((x - cx, y - cy))
    return strokes


def _with_mark(letter, mark, size, period, baseline_row):
    """The letter's glyph with its mark added above it."""
    xs = [x for _, x, _ in letter.values]
    cx = math.floor((min(xs) + max(xs)) / 2 + 0.5)
    cy = baseline_row + _MARK_ROWS[size]
    if mark == "diaeresis":
        dot = _dot(period)
        marks = [
            [(x + cx + side * _DOT_SPREAD[size], y + cy) for x, y in stroke]
            for side in (-1, 1)
            for stroke in dot
        ]
    else:
        marks = [[(cx + x, cy + y) for x, y in _RING]]
    return append_strokes(letter, marks)


def build_letter_font(jhf_path, size=128, composites=None):
    """Glyphs for the character codes 1 .. size (list index = code - 1). The
    reader draws the codes below the character count, so the last one is a
    spare empty glyph."""
    glyphs = hershey.read_jhf_by_code(jhf_path)
    grid = LetterGrid(hershey.BASELINE)
    composites = composites or {}
    space = glyphs[SPACE]
    period = grid.glyph(glyphs[ord(".")].left, glyphs[ord(".")].right, glyphs[ord(".")].strokes)
    out = []
    for code in range(1, size + 1):
        source = glyphs.get(code)
        if code in composites:
            base, mark = composites[code]
            letter = glyphs[ord(base)]
            plain = grid.glyph(letter.left, letter.right, letter.strokes)
            out.append(
                _with_mark(
                    plain, mark, "capital" if base.isupper() else "small", period, grid.baseline_row
                )
            )
        elif source is not None:
            if not grid.fits(source.strokes):
                raise ValueError(f"{jhf_path}: glyph {code} does not fit the grid")
            out.append(grid.glyph(source.left, source.right, source.strokes))
        elif code < SPACE or 127 <= code < 160:
            out.append(grid.empty(0))
        else:
            out.append(grid.empty(space.right - space.left))
    return TEXT_METRICS, out
