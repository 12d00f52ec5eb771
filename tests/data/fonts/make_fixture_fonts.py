#!/usr/bin/env python3
"""Writes the small fonts of known glyphs that the stroke-font tests draw.

  make_fixture_fonts.py [DIR]     (default: the directory of this script)

They carry the names of the library's font files, so that a test points KVT
at tests/data and finds them as $KVT/fonts/NAME:

  simplex.fnt  text font 1, letter metrics (" 32 22 16 32": 22 columns to a
               character width, baseline row 16, 32 rows to a height), 128
               characters (written as 0)
  duplex.fnt   text font 2, symbol metrics ("  32 64 0 64"), 80 characters
  swiss.fnt    outline font 1: width unit 1000, height unit 600, descent -200,
               90 glyph records ("Z" in the low byte of the count)
  swissl.fnt   outline font 2: width unit 500, height unit 300, descent -100,
               189 glyph records

Drawn at a character width of 10 columns and a height of 10 rows (220 x 320
for the letter metrics), a text-font grid unit is 10 units either way; at a
width and height equal to the outline font's units, an item unit is one.
"""

import struct
import sys
from pathlib import Path

MOVE, LINE, MOVE_END, LINE_END, SECOND_REGION, FIRST_REGION = 0, 1, 2, 3, 4, 6


def value(op, x, y):
    return op << 12 | x << 6 | y


def square(op, x0, y0, x1, y1):
    """A filled region and the same square again as lines."""
    corners = [(x1, y0), (x1, y1), (x0, y1), (x0, y0)]
    return (
        [(op, x0, y0)]
        + [(LINE, x, y) for x, y in corners]
        + [(MOVE, x0, y0)]
        + [(LINE, x, y) for x, y in corners[:-1]]
        + [(LINE_END, x0, y0)]
    )


def zigzag(lines):
    """A glyph of `lines` consecutive lines."""
    strokes = [(MOVE, 0, 16)]
    for k in range(1, lines + 1):
        strokes.append((LINE, 10 * (k % 2), 16 + k % 2))
    strokes[-1] = (LINE_END, *strokes[-1][1:])
    return strokes


def text_font(header, count, glyphs, written_count=None):
    """glyphs: code -> (left, right, strokes); other codes share one empty
    glyph that does not advance."""
    values = [value(MOVE_END, 0, 16)]
    lines = []
    for code in range(1, count + 1):
        if code in glyphs:
            left, right, strokes = glyphs[code]
            lines.append(f"{len(values) + 1:04d}{left:02d}{right:02d}\n")
            values += [value(*s) for s in strokes]
        else:
            lines.append("00010000\n")
    shown = count if written_count is None else written_count
    out = [f"{header}{len(values):6d}{shown:6d}\n"] + lines
    for start in range(0, len(values), 12):
        chunk = values[start : start + 12]
        out.append(f"{start + 1:5d}" + "".join(f"{v:6d}" for v in chunk) + "\n")
    return "".join(out)


SIMPLEX = {
    ord(" "): (0, 8, [(MOVE_END, 0, 16)]),
    ord("L"): (0, 11, [(MOVE, 1, 36), (LINE, 1, 16), (LINE_END, 11, 16)]),
    ord("T"): (0, 12, [(MOVE, 0, 36), (LINE, 12, 36), (MOVE, 6, 36), (LINE_END, 6, 16)]),
    ord("#"): (0, 10, square(FIRST_REGION, 0, 16, 10, 26)),
    ord("="): (0, 10, square(SECOND_REGION, 0, 16, 10, 26)),
    ord("Z"): (0, 10, zigzag(101)),
    128: (0, 10, [(MOVE, 0, 16), (LINE_END, 10, 26)]),
}

DUPLEX = {
    ord("L"): (0, 32, [(MOVE, 0, 32), (LINE_END, 0, 0)]),
}


def outline_font(width_unit, height_unit, descent, record_count, glyphs, kerning):
    """glyphs: list of (code, advance, [contour, ...]), a contour a list of
    (code, x, y) items; kerning: (first, second, amount) after the two
    neutral entries."""
    entries = [(0, 0, 0), (0, 0, 0)] + sorted(kerning)
    first_entry = {}
    for k, (a, _, _) in enumerate(entries):
        if a and a not in first_entry:
            first_entry[a] = k + 1
    assert len(entries) <= 36
    kerning_records = 1
    glyph_records = -(-record_count // 8)
    items = b""
    words = []
    position = 1
    for code, advance, contours in glyphs:
        counts = [len(c) for c in contours]
        words.append(
            [code, len(contours), 0, 0, advance, 0, 0, first_entry.get(code, 0), sum(counts)]
            + [position if counts else 1]
            + counts
            + [0] * (5 - len(counts))
        )
        for contour in contours:
            items += b"".join(struct.pack("<iii", *item) for item in contour)
        position += sum(counts)
    words += [[256, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0]] * (record_count - len(glyphs))
    header = struct.pack(
        "<10H",
        len(glyphs),
        record_count,
        len(entries),
        kerning_records + glyph_records + 1,
        0,
        0,
        height_unit,
        0,
        descent & 0xFFFF,
        width_unit,
    )
    record1 = header + b"".join(struct.pack("<HHh", *e) for e in entries)
    glyph_block = b"".join(struct.pack("<15H", *w) for w in words)

    def padded(data):
        return data + bytes(-len(data) % 240)

    return padded(record1) + padded(glyph_block) + padded(items)


def lift(x, y):
    return (9, x, y)


def point(x, y, detail=0):
    return (detail * 10 + 1, x, y)


def arc(cx, cy):
    return (0, cx, cy)


def closed(*corners):
    """A contour: a pen lift, its first point again, the corners and back."""
    return [lift(*corners[0])] + [point(*c) for c in corners] + [point(*corners[0])]


SWISS_GLYPHS = [
    (ord("-"), 400, [[lift(50, 300), point(350, 300)]]),
    (ord("?"), 500, [closed((100, 0), (400, 0), (400, 100), (100, 100))]),
    (ord("A"), 600, [closed((0, 0), (600, 0), (300, 700))]),
    (
        ord("C"),
        600,
        [[lift(600, 300), point(600, 300), arc(300, 300), point(300, 600), point(600, 300)]],
    ),
    (
        ord("D"),
        400,
        [
            [lift(0, 0), point(0, 0), point(400, 0), point(400, 200, detail=3)]
            + [point(400, 400), point(0, 400), point(0, 0)]
        ],
    ),
    (ord("I"), 400, [closed((100, 0), (300, 0), (300, 700), (100, 700))]),
    (ord("V"), 600, [closed((0, 700), (600, 700), (300, 0))]),
    (
        ord("W"),
        700,
        [[lift(0, 0)] + [point(k, 100 * (k % 2)) for k in range(1, 700)]],
    ),
    (
        ord("i"),
        300,
        [
            closed((100, 0), (200, 0), (200, 400), (100, 400)),
            closed((100, 500), (200, 500), (200, 600), (100, 600)),
        ],
    ),
    (
        ord("o"),
        500,
        [
            # The outer square, a bridge (lifted at both ends) to the hole,
            # the hole the other way round, and the bridge back.
            [lift(50, 0), point(50, 0), point(450, 0), point(450, 400), point(50, 400)]
            + [point(50, 200), lift(150, 200), point(150, 200), point(150, 300)]
            + [point(350, 300), point(350, 100), point(150, 100), point(150, 200)]
            + [lift(50, 200), point(50, 200), point(50, 0)]
        ],
    ),
    (ord("s"), 450, [closed((0, 0), (100, 0), (100, 100))]),
]
SWISS_KERNING = [(ord("A"), ord("V"), -100), (ord("A"), ord("W"), -50), (ord("V"), ord("A"), -80)]

SWISSL_GLYPHS = [
    (ord("I"), 200, [closed((50, 0), (150, 0), (150, 350), (50, 350))]),
]


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    out.mkdir(parents=True, exist_ok=True)
    (out / "simplex.fnt").write_text(
        text_font(" 32 22 16 32", 128, SIMPLEX, written_count=0), encoding="ascii"
    )
    (out / "duplex.fnt").write_text(text_font("  32 64 0 64", 80, DUPLEX), encoding="ascii")
    (out / "swiss.fnt").write_bytes(outline_font(1000, 600, -200, 90, SWISS_GLYPHS, SWISS_KERNING))
    (out / "swissl.fnt").write_bytes(outline_font(500, 300, -100, 189, SWISSL_GLYPHS, []))
    return 0


if __name__ == "__main__":
    sys.exit(main())
