#!/usr/bin/env python3
"""Checks a symbol library by reading it the way the drawer does.

  check_library.py LIBRARY.qsf [--picture SHEET.png]

It reads the header line, the directory and every symbol's elements, and
checks that each symbol draws the same whatever was drawn before it: its
data lies within the file, starts with the VDC extent and holds only
elements the drawer interprets (besides the class-0 delimiters), each within
the data and of the right size; its points lie within its extent; and every
attribute, the colour mode, the colour value extent and the colour-table
entries a shape is drawn with were set earlier in the same symbol, since the
drawer carries them over from one symbol to the next.

With --picture it also draws a contact sheet of all symbols with their names
(needs PIL), following the drawer: each symbol fills a box of its extent's
proportions, colours go through the colour table or the colour levels to the
document palette, and the interpretation state carries over in file order.
Exits with 1 and lists the faults when any check fails.
"""

import argparse
import math
import sys
from pathlib import Path

import qsf

DRAWING = {qsf.POLYLINE, qsf.POLYGON, qsf.RECTANGLE, qsf.CIRCLE}
COLOUR_ELEMENTS = {
    qsf.LINE_COLOUR: "line colour",
    qsf.FILL_COLOUR: "fill colour",
    qsf.EDGE_COLOUR: "edge colour",
    qsf.TEXT_COLOUR: "text colour",
}
ONE_WORD = {
    qsf.COLOUR_SELECTION_MODE: "colour selection mode",
    qsf.LINE_TYPE: "line type",
    qsf.LINE_WIDTH: "line width",
    qsf.TEXT_FONT_INDEX: "text font index",
    qsf.CHARACTER_HEIGHT: "character height",
    qsf.INTERIOR_STYLE: "interior style",
    qsf.HATCH_INDEX: "hatch index",
    qsf.EDGE_TYPE: "edge type",
    qsf.EDGE_WIDTH: "edge width",
    qsf.EDGE_VISIBILITY: "edge visibility",
}
# What a shape is drawn with, by what its interior and edge are.
LINE_NEEDS = ("line type", "line width", "line colour")
HOLLOW_NEEDS = ("edge type", "edge width", "edge colour", "edge visibility")
FILLED_NEEDS = ("fill colour", "edge visibility", "edge type")
VISIBLE_EDGE_NEEDS = ("edge width", "edge colour")


class Faults:
    def __init__(self):
        self.items = []

    def add(self, text):
        self.items.append(text)


def name_of(kind):
    return f"{kind[0]}/{kind[1]}"


class SymbolCheck:
    """Walks one symbol's elements with what the symbol itself has set."""

    def __init__(self, name, faults):
        self.name = name
        self.faults = faults
        self.set = set()
        self.mode = None
        self.maximum = None
        self.loaded = set()
        self.extent = None
        self.interior = None
        self.edge_visible = None

    def fault(self, element, text):
        self.faults.add(f"{self.name}: byte {element.offset}: {name_of(element.kind)}: {text}")

    def run(self, elements):
        if not elements or elements[0].kind != qsf.VDC_EXTENT:
            self.faults.add(f"{self.name}: the data does not start with the VDC extent")
            return False
        before = len(self.faults.items)
        for e in elements:
            self.element(e)
        return len(self.faults.items) == before

    def element(self, e):
        kind = e.kind
        if kind in qsf.DELIMITERS:
            return
        if kind == qsf.UNSETTLED_POLYGON:
            self.fault(e, "element 4/4 is not used in libraries")
            return
        if kind not in qsf.INTERPRETED:
            self.fault(e, "an element the drawer does not interpret")
            return
        if len(e.parameters) % 2:
            self.fault(e, f"odd parameter length {len(e.parameters)}")
            return
        if kind == qsf.VDC_EXTENT:
            self.vdc_extent(e)
        elif kind == qsf.COLOUR_VALUE_EXTENT:
            self.colour_value_extent(e)
        elif kind == qsf.COLOUR_TABLE:
            self.colour_table(e)
        elif kind in COLOUR_ELEMENTS:
            self.colour(e, COLOUR_ELEMENTS[kind])
        elif kind in ONE_WORD:
            self.one_word(e, ONE_WORD[kind])
        elif kind in DRAWING:
            self.shape(e)
        elif kind == qsf.CHARACTER_ORIENTATION and e.word_count() != 4:
            self.fault(e, "character orientation needs four words")
        elif kind == qsf.TEXT_ALIGNMENT and e.word_count() < 2:
            self.fault(e, "text alignment needs at least two words")

    def vdc_extent(self, e):
        if e.word_count() != 4:
            self.fault(e, "VDC extent needs four words")
            return
        x0, y0, x1, y1 = (e.word(k, signed=True) for k in range(4))
        if x0 == x1 or y0 == y1:
            self.fault(e, f"VDC extent ({x0}, {y0}, {x1}, {y1}) has no area")
            return
        self.extent = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))

    def colour_value_extent(self, e):
        if e.word_count() != 6:
            self.fault(e, "colour value extent needs six words")
            return
        low, high = [e.word(k) for k in range(3)], [e.word(k) for k in range(3, 6)]
        if len(set(high)) != 1:
            self.fault(e, f"maximum {high}: the drawer scales every component by the first")
        if high[0] == 0 or any(lo > hi for lo, hi in zip(low, high)):
            self.fault(e, f"minimum {low} and maximum {high} give no colour range")
            return
        self.maximum = high[0]

    def direct_triple(self, e, triple):
        if self.maximum is None:
            self.fault(e, "a direct colour before the colour value extent")
        elif any(c > self.maximum for c in triple):
            self.fault(e, f"component of {triple} above the maximum {self.maximum}")

    def colour_table(self, e):
        n = e.word_count() - 1
        if n < 3 or n % 3:
            self.fault(e, "colour table needs a start index and whole triples")
            return
        start = e.word(0)
        count = n // 3
        if start + count > qsf.TABLE_SIZE:
            self.fault(e, f"entries {start}..{start + count - 1}: the table ends at 15")
        for k in range(count):
            self.direct_triple(e, tuple(e.word(1 + 3 * k + c) for c in range(3)))
            self.loaded.add(start + k)

    def colour(self, e, what):
        if self.mode is None:
            self.fault(e, f"{what} before the colour selection mode")
            return
        if self.mode == qsf.INDEXED:
            if e.word_count() != 1:
                self.fault(e, f"indexed {what} needs one word")
                return
            if e.word(0) % qsf.TABLE_SIZE not in self.loaded:
                self.fault(e, f"{what} index {e.word(0)}: its table entry is not loaded here")
        else:
            if e.word_count() != 3:
                self.fault(e, f"direct {what} needs three words")
                return
            self.direct_triple(e, tuple(e.word(k) for k in range(3)))
        self.set.add(what)

    def one_word(self, e, what):
        if e.word_count() != 1:
            self.fault(e, f"{what} needs one word")
            return
        v = e.word(0)
        if e.kind == qsf.COLOUR_SELECTION_MODE:
            if v not in (qsf.INDEXED, qsf.DIRECT):
                self.fault(e, f"colour selection mode {v}")
                return
            self.mode = v
            # colours set under the other mode are read with the wrong size
            self.set -= set(COLOUR_ELEMENTS.values())
        elif e.kind == qsf.INTERIOR_STYLE:
            if v > qsf.EMPTY:
                self.fault(e, f"interior style {v}")
            self.interior = v
        elif e.kind == qsf.EDGE_VISIBILITY:
            if v not in (qsf.EDGE_OFF, qsf.EDGE_ON):
                self.fault(e, f"edge visibility {v}")
            self.edge_visible = v
        elif e.kind in (qsf.LINE_TYPE, qsf.EDGE_TYPE) and v < 1:
            self.fault(e, f"{what} {v}")
        elif e.kind in (qsf.LINE_WIDTH, qsf.EDGE_WIDTH) and e.word(0, signed=True) < 0:
            self.fault(e, f"{what} {e.word(0, signed=True)}")
        self.set.add(what)

    def shape(self, e):
        n = e.word_count()
        if e.kind == qsf.CIRCLE:
            if n != 3:
                self.fault(e, "circle needs centre and radius")
                return
            x, y, r = (e.word(k, signed=True) for k in range(3))
            if r <= 0:
                self.fault(e, f"radius {r}")
            box = [(x - r, y - r), (x + r, y + r)]
        else:
            least = {qsf.POLYLINE: 2, qsf.POLYGON: 3, qsf.RECTANGLE: 2}[e.kind]
            if n % 2 or n // 2 < least or (e.kind == qsf.RECTANGLE and n != 4):
                self.fault(e, f"{n} words do not make the points of this shape")
                return
            box = [(e.word(k, signed=True), e.word(k + 1, signed=True)) for k in range(0, n, 2)]
        x0, y0, x1, y1 = self.extent
        outside = [p for p in box if not (x0 <= p[0] <= x1 and y0 <= p[1] <= y1)]
        if outside:
            self.fault(e, f"{outside[0]} lies outside the extent {self.extent}")
        if e.kind == qsf.POLYLINE:
            needs = LINE_NEEDS
        elif self.interior is None:
            needs = ("interior style",)
        elif self.interior in (qsf.HOLLOW, qsf.EMPTY):
            needs = HOLLOW_NEEDS
        else:
            needs = FILLED_NEEDS + (VISIBLE_EDGE_NEEDS if self.edge_visible else ())
        missing = [what for what in needs if what not in self.set]
        if missing:
            self.fault(e, f"drawn before this symbol sets its {', '.join(missing)}")


def check_file(data, faults):
    """The directory entries with their elements, for every symbol that
    reads; faults for everything that does not."""
    try:
        pos = qsf.read_header(data)
        entries, base = qsf.read_directory(data, pos)
    except qsf.FormatError as error:
        faults.add(str(error))
        return []
    if not entries:
        faults.add("the directory holds no symbol")
    terminator = data[base - 1]
    if terminator != qsf.DIRECTORY_END:
        faults.add(f"the directory ends with byte {terminator:#04x}, not 0x00")
    seen = set()
    symbols = []
    for entry in entries:
        name = entry.name
        if len(name) > qsf.MAX_NAME:
            faults.add(f"{name[:20]}...: the name is longer than {qsf.MAX_NAME} characters")
        if name in seen:
            faults.add(f"{name}: named twice (the later entry hides the earlier one)")
        seen.add(name)
        start, end = base + entry.offset, base + entry.offset + entry.length
        if entry.offset < 0 or entry.length <= 0 or end > len(data):
            faults.add(
                f"{name}: data at {entry.offset}, {entry.length} bytes, "
                f"does not lie within the {len(data) - base} bytes after the directory"
            )
            continue
        if entry.offset % 2:
            faults.add(f"{name}: data offset {entry.offset} is odd")
        try:
            elements = qsf.read_elements(data[start:end])
        except qsf.FormatError as error:
            faults.add(f"{name}: {error}")
            continue
        if SymbolCheck(name, faults).run(elements):
            symbols.append((entry, elements))
    return symbols


# ------------------------------------------------------------------ picture

CELL_WIDTH, CELL_HEIGHT, BOX, LABEL = 180, 200, 150, 22
COLUMNS = 6
SCALE = 4  # drawn this much larger, then reduced: smooth edges
DASH_UNIT = 2  # one unit of the dash patterns, in sheet pixels
# Dash patterns (line or edge type - 1): drawn and skipped lengths in units.
DASHES = {1: (3, 3), 2: (1, 1), 3: (9, 3, 9, 3), 4: (6, 2, 2, 2)}


class DrawState:
    """The drawer's interpretation state, carried from symbol to symbol."""

    def __init__(self):
        self.line_width = self.edge_width = 0
        self.line_type = self.edge_type = 0
        self.line_colour = self.fill_colour = self.edge_colour = 0
        self.interior = qsf.HOLLOW
        self.edge_visible = qsf.EDGE_OFF
        self.mode = qsf.INDEXED
        self.maximum = 0
        self.table = list(qsf.DEFAULT_TABLE)

    def colour_number(self, e):
        if self.mode == qsf.INDEXED:
            return self.table[e.word(0) % qsf.TABLE_SIZE]
        return qsf.direct_colour_number(tuple(e.word(k) for k in range(3)), self.maximum)


def rgb(number):
    _, r, g, b = qsf.PALETTE.get(number, qsf.PALETTE[0])
    return (r, g, b)


def dashed(pts, pattern, unit):
    """The drawn pieces of a path under a dash pattern, its phase running on
    from segment to segment."""
    lengths = [v * unit for v in DASHES.get(pattern % 5, ())]
    if not lengths:
        return [pts]
    pieces, current = [], [pts[0]]
    k, left = 0, lengths[0]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        d = math.hypot(bx - ax, by - ay)
        at = 0.0
        while d - at > left:
            at += left
            p = (ax + (bx - ax) * at / d, ay + (by - ay) * at / d)
            if k % 2 == 0:
                current.append(p)
                pieces.append(current)
            current = [p]
            k = (k + 1) % len(lengths)
            left = lengths[k]
        left -= d - at
        current.append((bx, by))
    if k % 2 == 0:
        pieces.append(current)
    return pieces


class SheetCell:
    """Maps one symbol's VDC points into its box on the sheet."""

    def __init__(self, draw, left, bottom, extent):
        x0, y0, x1, y1 = extent
        self.draw = draw
        self.x0, self.y0 = x0, y0
        self.dx, self.dy = abs(x1 - x0), abs(y1 - y0)
        m = max(self.dx, self.dy)
        self.k = BOX * SCALE
        self.width = self.dx * self.k / m
        self.height = self.dy * self.k / m
        self.left = left + (BOX * SCALE - self.width) / 2
        self.bottom = bottom - (BOX * SCALE - self.height) / 2

    def frame(self):
        self.draw.rectangle(
            [self.left, self.bottom - self.height, self.left + self.width, self.bottom],
            fill=(228, 228, 228),
        )

    def point(self, x, y):
        return (
            self.left + abs(x - self.x0) * self.width / self.dx,
            self.bottom - abs(y - self.y0) * self.height / self.dy,
        )

    def circle(self, x, y, r):
        cx, cy = self.point(x, y)
        sx, sy = r * self.width / self.dx, r * self.height / self.dy
        return [
            (cx + sx * math.cos(math.radians(a)), cy - sy * math.sin(math.radians(a)))
            for a in range(360)
        ]

    def pen(self, width):
        return max(SCALE, round(width * self.k / self.dx))

    def stroke(self, pts, colour, width, pattern, closed):
        if closed:
            pts = pts + [pts[0]]
        for piece in dashed(pts, pattern, DASH_UNIT * SCALE):
            if len(piece) > 1:
                self.draw.line(piece, fill=rgb(colour), width=self.pen(width), joint="curve")


def draw_symbol(cell, elements, state):
    for e in elements:
        kind = e.kind
        if kind == qsf.COLOUR_VALUE_EXTENT:
            state.maximum = e.word(3)
        elif kind == qsf.COLOUR_SELECTION_MODE:
            state.mode = e.word(0)
        elif kind == qsf.COLOUR_TABLE:
            start = e.word(0)
            for k in range((e.word_count() - 1) // 3):
                if start + k < qsf.TABLE_SIZE:
                    triple = tuple(e.word(1 + 3 * k + c) for c in range(3))
                    state.table[start + k] = qsf.direct_colour_number(triple, state.maximum)
        elif kind in (qsf.LINE_TYPE, qsf.EDGE_TYPE):
            setattr(state, "line_type" if kind == qsf.LINE_TYPE else "edge_type", e.word(0) - 1)
        elif kind == qsf.LINE_WIDTH:
            state.line_width = e.word(0, signed=True)
        elif kind == qsf.EDGE_WIDTH:
            state.edge_width = e.word(0, signed=True)
        elif kind == qsf.LINE_COLOUR:
            state.line_colour = state.colour_number(e)
        elif kind == qsf.FILL_COLOUR:
            state.fill_colour = state.colour_number(e)
        elif kind == qsf.EDGE_COLOUR:
            state.edge_colour = state.colour_number(e)
        elif kind == qsf.INTERIOR_STYLE:
            state.interior = e.word(0)
        elif kind == qsf.EDGE_VISIBILITY:
            state.edge_visible = e.word(0)
        elif kind in DRAWING:
            draw_shape(cell, e, state)


def draw_shape(cell, e, state):
    w = [e.word(k, signed=True) for k in range(e.word_count())]
    if e.kind == qsf.CIRCLE:
        pts = cell.circle(*w)
    else:
        pts = [cell.point(x, y) for x, y in zip(w[0::2], w[1::2])]
    if e.kind == qsf.RECTANGLE:
        (ax, ay), (bx, by) = pts
        pts = [(ax, ay), (bx, ay), (bx, by), (ax, by)]
    if e.kind == qsf.POLYLINE:
        cell.stroke(pts, state.line_colour, state.line_width, state.line_type, closed=False)
    elif state.interior in (qsf.HOLLOW, qsf.EMPTY):
        cell.stroke(pts, state.edge_colour, state.edge_width, state.edge_type, closed=True)
    else:
        cell.draw.polygon(pts, fill=rgb(state.fill_colour))
        if state.edge_visible:
            cell.stroke(pts, state.edge_colour, state.edge_width, state.edge_type, closed=True)
        else:
            cell.stroke(pts, state.fill_colour, 0, state.edge_type, closed=True)


def draw_sheet(symbols, path):
    from PIL import Image, ImageDraw, ImageFont

    rows = max(1, math.ceil(len(symbols) / COLUMNS))
    size = (COLUMNS * CELL_WIDTH * SCALE, rows * CELL_HEIGHT * SCALE)
    image = Image.new("RGB", size, (255, 255, 255))
    draw = ImageDraw.Draw(image)
    state = DrawState()
    for n, (entry, elements) in enumerate(symbols):
        left = (n % COLUMNS * CELL_WIDTH + (CELL_WIDTH - BOX) / 2) * SCALE
        bottom = (n // COLUMNS * CELL_HEIGHT + 10 + BOX) * SCALE
        e = elements[0]
        cell = SheetCell(draw, left, bottom, [e.word(k, signed=True) for k in range(4)])
        cell.frame()
        draw_symbol(cell, elements, state)
    image = image.resize((size[0] // SCALE, size[1] // SCALE), Image.LANCZOS)
    draw = ImageDraw.Draw(image)
    font = ImageFont.load_default()
    for n, (entry, _) in enumerate(symbols):
        x = n % COLUMNS * CELL_WIDTH + CELL_WIDTH / 2
        y = n // COLUMNS * CELL_HEIGHT + 10 + BOX + 6
        draw.text(
            (x - draw.textlength(entry.name, font=font) / 2, y),
            entry.name,
            fill=(0, 0, 0),
            font=font,
        )
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    image.save(path)


def main(argv):
    parser = argparse.ArgumentParser(description="Checks a symbol library (.qsf).")
    parser.add_argument("library")
    parser.add_argument("--picture", metavar="PATH", help="draw a contact sheet PNG")
    args = parser.parse_args(argv)
    faults = Faults()
    try:
        data = Path(args.library).read_bytes()
    except OSError as error:
        print(f"{args.library}: {error.strerror}", file=sys.stderr)
        return 1
    symbols = check_file(data, faults)
    if args.picture:
        draw_sheet(symbols, args.picture)
    if faults.items:
        for text in faults.items:
            print(f"{args.library}: {text}", file=sys.stderr)
        return 1
    print(f"{args.library}: {len(symbols)} symbols")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
