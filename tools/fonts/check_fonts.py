#!/usr/bin/env python3
"""Checks the generated font files by reading them the way the library does.

  check_fonts.py FONTDIR [--pictures DIR]

This reader is written from the file formats alone and shares no code with
the converter. For the text fonts it reads the header, the character lines
(both as fixed columns and as scanned fields of widths 4, 2 and 2, which must
agree) and the stroke lines (both line by line and as a stream, twelve values
after each skipped integer), then walks every glyph. For the outline fonts it
follows the record layout: header, kerning entries, glyph records, items.
Beyond the layout it checks what makes glyphs draw right: letters stand on
the baseline and keep their proportions, symbols sit where the renderer
anchors them, filled symbols have their regions, outline glyphs have at most
five contours, holes are bridged into their piece (filling contour by contour
gives the same picture as filling all outlines together, under the even-odd
and the winding rule alike) and no bridge is drawn as a line.

With --pictures it also draws sample texts and the symbol sheet as PNG files.
Exits with 1 and lists the faults when any check fails.
"""

import argparse
import math
import struct
import sys
from pathlib import Path

TEXT_SIGNATURES = (b" 32 22 16 32", b"  32 64 0 64")
TEXT_FONTS = [
    "simplex.fnt",
    "duplex.fnt",
    "complex.fnt",
    "triplex.fnt",
    "greek.fnt",
    "script.fnt",
    "gotheng.fnt",
    "cyrillic",
    "gothger",
    "gothita",
    "swedish",
    "symbols1",
    "symbols2",
]
OUTLINE_FONTS = [
    "swiss.fnt",
    "swissl.fnt",
    "swissb.fnt",
    "humanb.fnt",
    "aldine.fnt",
    "aldini.fnt",
    "centry.fnt",
    "ocr.fnt",
    "geomtr.fnt",
    "stncil.fnt",
]
LETTER_FONTS = TEXT_FONTS[:11]
LATIN_FONTS = [
    "simplex.fnt",
    "duplex.fnt",
    "complex.fnt",
    "triplex.fnt",
    "script.fnt",
    "gotheng.fnt",
    "gothger",
    "gothita",
    "swedish",
]
SWEDISH = {0xC5: "A", 0xC4: "A", 0xD6: "O", 0xE5: "a", 0xE4: "a", 0xF6: "o"}

# Symbols of "symbols1" drawn with filled regions: (op 6 first colour, op 4
# second colour) expected.
FILLED_FIRST = set(range(2, 15, 2)) | {16} | set(range(18, 31, 2)) | {45} | set(range(60, 73))
TWO_COLOUR = set(range(49, 60))
SYMBOL_CENTRE = (30, 32)

RECORD = 240


def accepted(data):
    """The library's signature test: a text-font header, or an outline font
    whose glyph-record count (header word 1) has the low byte 90 ("Z") or
    189, the file's third byte."""
    return data[:12] in TEXT_SIGNATURES or (len(data) > 2 and data[2] in (ord("Z"), 189))


class Faults:
    def __init__(self):
        self.items = []

    def check(self, condition, text):
        if not condition:
            self.items.append(text)
        return condition


# ------------------------------------------------------------ text fonts


def scan_int(text, pos, width):
    """C's %<width>d: skips white space, then reads at most `width` characters
    of an optionally signed decimal number."""
    while pos < len(text) and text[pos].isspace():
        pos += 1
    start = pos
    end = min(len(text), pos + width)
    if pos < end and text[pos] in "+-":
        pos += 1
    while pos < end and text[pos].isdigit():
        pos += 1
    if not text[start:pos].lstrip("+-"):
        raise ValueError(f"no number at offset {start}")
    return int(text[start:pos]), pos


class TextFont:
    def __init__(self, name, data):
        self.name = name
        text = data.decode("ascii")
        lines = text.split("\n")
        header = [int(v) for v in lines[0].split()[:6]]
        self.h1, self.h2, self.h3, self.h4, self.count_values, count = header
        self.count = count or 128
        body = lines[1 : 1 + self.count]
        self.chars = []
        for line in body:
            self.chars.append((int(line[0:4]), int(line[4:6]), int(line[6:8])))
        stream = "\n".join(body)
        pos = 0
        self.scanned = []
        for _ in range(self.count):
            f, pos = scan_int(stream, pos, 4)
            left, pos = scan_int(stream, pos, 2)
            right, pos = scan_int(stream, pos, 2)
            self.scanned.append((f, left, right))
        rest = lines[1 + self.count :]
        self.values = []
        self.line_lengths = []
        for line in rest:
            fields = line.split()
            if not fields:
                continue
            self.line_lengths.append(len(fields) - 1)
            self.values.extend(int(v) for v in fields[1:])
        tokens = [int(v) for line in rest for v in line.split()]
        self.streamed = []
        k = 0
        while len(self.streamed) < self.count_values and k < len(tokens):
            k += 1  # the skipped integer
            take = min(12, self.count_values - len(self.streamed))
            self.streamed.extend(tokens[k : k + take])
            k += take
        self.trailing_tokens = len(tokens) - k

    def strokes(self, code):
        """The stroke values (op, x, y) of character code `code`, up to the
        end op; None when the walk runs off the values."""
        first = self.chars[code - 1][0]
        out = []
        for v in self.values[first - 1 :]:
            op, x, y = v >> 12, (v >> 6) & 63, v & 63
            out.append((op, x, y))
            if op in (2, 3):
                return out
        return None

    def points(self, code):
        return [(x, y) for op, x, y in self.strokes(code)]

    def drawn_points(self, code):
        """Points that a line is drawn to or from."""
        s = self.strokes(code)
        pts = set()
        for k, (op, x, y) in enumerate(s):
            if op % 2 == 1:
                pts.add((x, y))
                pts.add((s[k - 1][1], s[k - 1][2]))
        return pts

    def ops(self, code):
        return {op for op, _, _ in self.strokes(code)}


def check_text_layout(font, f):
    n = font.name
    f.check(
        font.count_values == len(font.values),
        f"{n}: header says {font.count_values} stroke values, "
        f"the lines hold {len(font.values)}",
    )
    f.check(
        font.streamed == font.values and font.trailing_tokens == 0,
        f"{n}: stroke lines do not hold twelve values after each skipped integer",
    )
    f.check(
        all(k <= 12 for k in font.line_lengths), f"{n}: a stroke line holds more than 12 values"
    )
    f.check(
        font.chars == font.scanned,
        f"{n}: character lines read differently as columns and as fields",
    )
    for code in range(1, font.count + 1):
        first, left, right = font.chars[code - 1]
        if not f.check(1 <= first <= font.count_values, f"{n}: character {code} starts at {first}"):
            continue
        f.check(
            0 <= left <= right <= 99 and left <= 63, f"{n}: character {code} extent {left}..{right}"
        )
        strokes = font.strokes(code)
        if not f.check(strokes is not None, f"{n}: character {code} has no end op"):
            continue
        end = first - 1 + len(strokes)
        if code < font.count:
            f.check(
                end + 1 == font.chars[code][0],
                f"{n}: character {code} does not end where character {code + 1} begins",
            )
        for k, (op, x, y) in enumerate(strokes):
            f.check(op in (0, 1, 2, 3, 4, 6), f"{n}: character {code} uses op {op}")
            if op in (4, 6):
                run = 0
                for op2, _, _ in strokes[k + 1 :]:
                    if op2 % 2 == 0:
                        break
                    run += 1
                f.check(run >= 2, f"{n}: character {code} has a region of {run + 1} vertices")
    f.check(all(0 <= v < 8 << 12 for v in font.values), f"{n}: stroke value out of range")


def advance(font, code, w):
    _, left, right = font.chars[code - 1]
    return ((right - left) * w // font.h2) * 95 // 100


def check_letters(font, f):
    n = font.name
    f.check(
        (font.h1, font.h2, font.h3, font.h4) == (32, 22, 16, 32), f"{n}: letter metrics changed"
    )
    for c in range(1, 32):
        _, left, right = font.chars[c - 1]
        f.check(left == right, f"{n}: control character {c} advances")
    _, sl, sr = font.chars[31]
    f.check(sr > sl and font.drawn_points(32) == set(), f"{n}: the space is not an empty advance")
    for c in range(33, 127):
        f.check(font.drawn_points(c), f"{n}: character {c} is empty")
        _, left, right = font.chars[c - 1]
        f.check(right > left, f"{n}: character {c} does not advance")
    if n not in LATIN_FONTS:
        return
    # Capitals stand on the baseline row and reach about two thirds of the
    # character height above it (the most frequent bottom and top rows, as
    # some capitals have tails).
    capitals = [font.drawn_points(c) for c in range(ord("A"), ord("Z") + 1)]
    bottom = max_count([min(y for _, y in p) for p in capitals])
    top = max_count([max(y for _, y in p) for p in capitals])
    f.check(bottom == font.h3, f"{n}: capitals stand on row {bottom}, not on the baseline")
    cap = (top - bottom) / font.h4
    f.check(0.55 < cap < 0.75, f"{n}: capitals are {cap:.2f} of the character height")
    # At the text layer's width of 8/10 of the height the letters keep the
    # shape they were drawn with: the O of simplex is 16 wide and 21 high.
    if n == "simplex.fnt":
        pts = font.drawn_points(ord("O"))
        width = (max(x for x, _ in pts) - min(x for x, _ in pts)) * 0.8 / font.h2
        height = (max(y for _, y in pts) - min(y for _, y in pts)) / font.h4
        f.check(0.72 < width / height < 0.80, f"{n}: O has the proportions {width / height:.2f}")


def max_count(values):
    return max(sorted(set(values)), key=values.count)


def check_swedish(font, f):
    n = font.name
    f.check(font.count == 256, f"{n}: {font.count} characters, not 256")
    for code, base in SWEDISH.items():
        letter = font.drawn_points(code)
        plain = font.drawn_points(ord(base))
        f.check(plain < letter, f"{n}: character {code:#x} is not {base} with a mark")
        f.check(
            max(y for _, y in letter) > max(y for _, y in plain) + 2,
            f"{n}: the mark of {code:#x} is not above {base}",
        )
        f.check(
            font.chars[code - 1][2] - font.chars[code - 1][1]
            == font.chars[ord(base) - 1][2] - font.chars[ord(base) - 1][1],
            f"{n}: {code:#x} advances differently from {base}",
        )
    for code in (0xC9, 0xFC, 0xFF):
        f.check(
            not font.drawn_points(code) and font.chars[code - 1][2] > font.chars[code - 1][1],
            f"{n}: character {code:#x} should be an empty advance",
        )


def check_symbols1(font, f):
    n = font.name
    f.check((font.h1, font.h2, font.h3, font.h4) == (32, 64, 0, 64), f"{n}: symbol metrics changed")
    f.check(font.count > 128, f"{n}: {font.count} characters leave symbol 128 undrawn")
    for code in range(1, 129):
        pts = font.points(code)
        drawn = font.drawn_points(code)
        if not f.check(drawn, f"{n}: symbol {code} is empty"):
            continue
        ops = font.ops(code)
        if code in TWO_COLOUR:
            f.check({4, 6} <= ops, f"{n}: symbol {code} lacks a region of either colour")
        elif code in FILLED_FIRST:
            f.check(6 in ops, f"{n}: symbol {code} is not filled")
        else:
            f.check(not ({4, 6} & ops), f"{n}: symbol {code} has a filled region")
        xs = [x for x, _ in pts]
        ys = [y for _, y in pts]
        if code < 31:
            f.check(
                min(xs) == 0 and min(ys) == 0 and max(xs) >= 60 and max(ys) >= 60,
                f"{n}: box symbol {code} does not fill its box from the lower-left corner",
            )
        else:
            cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
            f.check(
                abs(cx - SYMBOL_CENTRE[0]) <= 1.5 and abs(cy - SYMBOL_CENTRE[1]) <= 1.5,
                f"{n}: symbol {code} is centred on ({cx}, {cy})",
            )
            f.check(max(max(xs) - min(xs), max(ys) - min(ys)) >= 20, f"{n}: symbol {code} is tiny")
        # The centre the text layer finds for a centred one-character text.
        f.check(
            font.chars[code - 1][1] == 0 and font.chars[code - 1][2] == 63,
            f"{n}: symbol {code} extent is not the full grid",
        )


def check_symbols2(font, f):
    n = font.name
    f.check((font.h2, font.h3, font.h4) == (22, 16, 32), f"{n}: metrics changed")
    for code in range(33, 110):
        f.check(font.drawn_points(code), f"{n}: sign {code} is empty")


# ---------------------------------------------------------- outline fonts


class OutlineFont:
    def __init__(self, name, data):
        self.name = name
        self.data = data
        words = struct.unpack_from("<10H", data, 0)
        self.real_glyphs, self.glyph_count, self.kern_count, self.item_record = words[0:4]
        self.height_unit = words[6]
        self.descent = struct.unpack_from("<h", data, 16)[0]
        self.width_unit = words[9]
        self.kern_records = 1 + max(0, math.ceil((self.kern_count - 36) / 40))
        self.first_item_record = self.kern_records + math.ceil(self.glyph_count / 8) + 1
        self.kerning = []
        for k in range(self.kern_count):
            offset = 20 + 6 * k if k < 36 else RECORD * (1 + (k - 36) // 40) + 6 * ((k - 36) % 40)
            self.kerning.append(struct.unpack_from("<HHh", data, offset))
        glyph_base = RECORD * self.kern_records
        self.glyphs = []
        for k in range(self.glyph_count):
            offset = glyph_base + RECORD * (k // 8) + 30 * (k % 8)
            self.glyphs.append(struct.unpack_from("<15H", data, offset))
        self.table = {}
        for k, g in enumerate(self.glyphs):
            if 1 <= g[0] <= 256:
                self.table[g[0]] = k

    def item(self, position):
        record = self.first_item_record + (position - 1) // 20
        offset = RECORD * (record - 1) + 12 * ((position - 1) % 20)
        return struct.unpack_from("<iii", self.data, offset)

    def contours(self, code):
        g = self.glyphs[self.table[code]]
        out = []
        position = g[9]
        for count in g[10 : 10 + g[1]]:
            out.append([self.item(position + k) for k in range(count)])
            position += count
        return out

    def advance(self, code):
        return self.glyphs[self.table[code]][4]

    def kern(self, a, b):
        index = self.glyphs[self.table[a]][7] if a in self.table else 0
        while index and index <= len(self.kerning) and self.kerning[index - 1][0] == a:
            if self.kerning[index - 1][1] == b:
                return self.kerning[index - 1][2]
            index += 1
        return 0


def polygon_of(contour):
    return [(x, y) for _, x, y in contour]


def drawn_lines(contour):
    """The outline as the reader draws it: lines broken at pen lifts."""
    lines = []
    for code, x, y in contour:
        if code % 10 == 9 or not lines:
            lines.append([])
        if code % 10 != 9 or not lines[-1]:
            lines[-1].append((x, y))
    return [line for line in lines if line]


class Raster:
    """Fills polygons sampled at the centres of a grid of square cells."""

    def __init__(self, x0, y0, cell, columns, rows):
        self.x0, self.y0, self.cell = x0, y0, cell
        self.columns, self.rows = columns, rows

    def crossings(self, edges):
        rows = [[] for _ in range(self.rows)]
        for (ax, ay), (bx, by) in edges:
            if ay == by:
                continue
            direction = 1 if by > ay else -1
            lo, hi = min(ay, by), max(ay, by)
            first = max(0, math.ceil((lo - self.y0) / self.cell - 0.5))
            last = min(self.rows - 1, math.ceil((hi - self.y0) / self.cell - 0.5) - 1)
            for r in range(first, last + 1):
                yc = self.y0 + (r + 0.5) * self.cell
                rows[r].append((ax + (yc - ay) * (bx - ax) / (by - ay), direction))
        return rows

    def fill(self, edges, rule):
        """Set of (column, row) cells inside by the even-odd or winding rule."""
        cells = set()
        for r, row in enumerate(self.crossings(edges)):
            row.sort()
            winding = 0
            for k, (x, d) in enumerate(row[:-1]):
                winding += d
                inside = winding != 0 if rule == "winding" else (k + 1) % 2 == 1
                if not inside:
                    continue
                start = max(0, math.ceil((x - self.x0) / self.cell - 0.5))
                end = min(
                    self.columns - 1, math.ceil((row[k + 1][0] - self.x0) / self.cell - 0.5) - 1
                )
                cells.update((c, r) for c in range(start, end + 1))
        return cells


def winding(edges, point):
    """Winding number of the directed edges around a point."""
    px, py = point
    total = 0
    for (ax, ay), (bx, by) in edges:
        if (ay <= py) != (by <= py):
            cross = (bx - ax) * (py - ay) - (px - ax) * (by - ay)
            if by > ay and cross > 0:
                total += 1
            elif by <= ay and cross < 0:
                total -= 1
    return total


def closed_edges(points):
    return [(points[k], points[(k + 1) % len(points)]) for k in range(len(points))]


def open_edges(points):
    return list(zip(points, points[1:]))


def glyph_raster(contours, cells=96):
    pts = [(x, y) for c in contours for _, x, y in c]
    x0, y0 = min(x for x, _ in pts), min(y for _, y in pts)
    size = max(max(x for x, _ in pts) - x0, max(y for _, y in pts) - y0, 1)
    # An odd offset keeps sample points off vertices and bridges.
    cell = size / cells
    return Raster(x0 - cell * 0.4137, y0 - cell * 0.3719, cell, cells + 2, cells + 2)


def check_outline(font, f):
    n = font.name
    data = font.data
    f.check(len(data) % RECORD == 0, f"{n}: size {len(data)} is not a whole number of records")
    f.check(
        font.item_record == font.first_item_record,
        f"{n}: header word 3 is {font.item_record}, "
        f"the items begin in record {font.first_item_record}",
    )
    f.check(
        font.width_unit > 0 and font.height_unit > 0 and font.descent <= 0,
        f"{n}: units {font.width_unit}, {font.height_unit}, descent {font.descent}",
    )
    f.check(
        2 * abs(font.descent) + font.height_unit == font.width_unit,
        f"{n}: vertical and horizontal scales differ",
    )
    f.check(
        font.kerning[:2] == [(0, 0, 0), (0, 0, 0)], f"{n}: kerning entries 1 and 2 are not neutral"
    )
    keys = [(a, b) for a, b, _ in font.kerning[2:]]
    f.check(keys == sorted(set(keys)), f"{n}: kerning entries are not sorted by pair")
    total_items = (len(data) // RECORD - font.first_item_record + 1) * 20
    real = [g for g in font.glyphs if g[0] != 256]
    f.check(
        len(real) == font.real_glyphs,
        f"{n}: {len(real)} glyphs, header word 0 says {font.real_glyphs}",
    )
    smallest = next(
        c for c in range(font.real_glyphs, font.real_glyphs + 257) if c % 256 in (ord("Z"), 189)
    )
    f.check(
        font.glyph_count == smallest,
        f"{n}: {font.glyph_count} glyph records, the signature needs only {smallest}",
    )
    codes = [g[0] for g in real]
    f.check(
        len(codes) == len(set(codes)) and all(1 <= c <= 255 for c in codes),
        f"{n}: glyph codes repeat or lie outside 1..255",
    )
    for g in real:
        code, contours, advance_width, kern_index, items, position = (
            g[0],
            g[1],
            g[4],
            g[7],
            g[8],
            g[9],
        )
        counts = g[10:15]
        f.check(contours <= 5, f"{n}: glyph {code} has {contours} contours")
        f.check(
            sum(counts[:contours]) == items and not any(counts[contours:]),
            f"{n}: glyph {code} item counts do not add up",
        )
        f.check(
            items == 0 or position + items - 1 <= total_items,
            f"{n}: glyph {code} items run off the file",
        )
        block = [k + 1 for k, (a, _, _) in enumerate(font.kerning) if a == code]
        f.check(
            kern_index == (block[0] if block else 0),
            f"{n}: glyph {code} kerning index {kern_index}",
        )
        f.check(advance_width < 4 * font.width_unit, f"{n}: glyph {code} advance {advance_width}")
    for code in [ord(c) for c in "AHOabgo8"]:
        if not f.check(code in font.table, f"{n}: no glyph for {chr(code)}"):
            return
    check_outline_shapes(font, f)


def check_outline_shapes(font, f):
    n = font.name
    for code in sorted(font.table):
        if code == 256:
            continue
        contours = font.contours(code)
        for k, contour in enumerate(contours):
            types = {c % 10 for c, _, _ in contour}
            f.check(types <= {1, 9}, f"{n}: glyph {code} uses item types {sorted(types)}")
            f.check(all(c // 10 <= 7 for c, _, _ in contour), f"{n}: glyph {code} detail above 7")
            f.check(len(contour) <= 600, f"{n}: glyph {code} contour of {len(contour)} items")
            f.check(
                contour[0][0] % 10 == 9,
                f"{n}: glyph {code} contour {k + 1} starts without a pen lift",
            )
            f.check(
                len(set(polygon_of(contour))) >= 3,
                f"{n}: glyph {code} contour {k + 1} is degenerate",
            )
        if not contours:
            continue
        # Every drawn segment once: a bridge drawn as a line shows as a segment
        # run in both directions.
        segments = {}
        for contour in contours:
            for line in drawn_lines(contour):
                for a, b in open_edges(line):
                    if a != b:
                        key = (min(a, b), max(a, b))
                        segments[key] = segments.get(key, 0) + 1
        f.check(
            all(v == 1 for v in segments.values()),
            f"{n}: glyph {code} draws a bridge or an edge twice",
        )
        # A bridge is an edge of the filled polygon that the outline skips. The
        # kernel outlines filled polygons in the fill colour, so a bridge must
        # run through the ink, where that line does not show.
        outlines = [e for c in contours for line in drawn_lines(c) for e in open_edges(line)]
        for contour in contours:
            for k, (code_k, x, y) in enumerate(contour[1:], 1):
                if code_k % 10 == 9 and (contour[k - 1][1], contour[k - 1][2]) != (x, y):
                    mid = ((contour[k - 1][1] + x) / 2, (contour[k - 1][2] + y) / 2)
                    f.check(
                        winding(outlines, mid) != 0,
                        f"{n}: glyph {code} has a bridge outside the ink at {mid}",
                    )
        # Pieces may overlap, as in the source fonts, which fill by the winding
        # rule: the outline as a whole is filled by that rule too.
        raster = glyph_raster(contours)
        outlines = [e for c in contours for line in drawn_lines(c) for e in open_edges(line)]
        whole = raster.fill(outlines, "winding")
        pieces = set()
        for contour in contours:
            edges = closed_edges(polygon_of(contour))
            even_odd = raster.fill(edges, "even-odd")
            f.check(
                even_odd == raster.fill(edges, "winding"),
                f"{n}: glyph {code} fills differently by the winding rule "
                "(a hole turning the wrong way)",
            )
            pieces |= even_odd
        f.check(
            len(pieces ^ whole) <= 2,
            f"{n}: glyph {code} filled contour by contour differs from its outline in "
            f"{len(pieces ^ whole)} cells (a hole not bridged into its piece)",
        )


def enclosed_cells(contours):
    """Empty cells of the glyph that no path of empty cells joins to the
    border: the inside of a closed counter."""
    raster = glyph_raster(contours)
    ink = set()
    for contour in contours:
        ink |= raster.fill(closed_edges(polygon_of(contour)), "even-odd")
    columns, rows = raster.columns, raster.rows
    seen = {
        (c, r)
        for c in range(columns)
        for r in range(rows)
        if (c in (0, columns - 1) or r in (0, rows - 1)) and (c, r) not in ink
    }
    pending = list(seen)
    while pending:
        c, r = pending.pop()
        # Eight neighbours: the tip of a narrow notch is a diagonal run of cells.
        for cell in ((c + dc, r + dr) for dc in (-1, 0, 1) for dr in (-1, 0, 1)):
            if (
                0 <= cell[0] < columns
                and 0 <= cell[1] < rows
                and cell not in ink
                and cell not in seen
            ):
                seen.add(cell)
                pending.append(cell)
    return columns * rows - len(ink) - len(seen)


def check_outline_metrics(font, f):
    n = font.name
    pts = [(x, y) for c in font.contours(ord("H")) for _, x, y in c]
    em = font.width_unit
    f.check(abs(min(y for _, y in pts)) <= em // 100, f"{n}: H does not stand on the baseline")
    cap = max(y for _, y in pts) / em
    f.check(0.55 < cap < 0.8, f"{n}: capitals are {cap:.2f} em high")
    if n != "ocr.fnt":
        pairs = ["AV", "AT", "To", "Te", "LT", "Ty", "VA", "Wa", "Yo", "P."]
        f.check(any(font.kern(ord(a), ord(b)) < 0 for a, b in pairs), f"{n}: no kerning of {pairs}")
    if n == "stncil.fnt":
        for code in sorted(font.table):
            if code != 256 and font.contours(code):
                # A few cells may be cut off where the tip of a narrow notch
                # falls between sample points; a counter has hundreds.
                f.check(
                    enclosed_cells(font.contours(code)) < 10,
                    f"{n}: glyph {code} keeps a closed counter",
                )
        f.check(len(font.contours(ord("O"))) >= 2, f"{n}: O is not cut")
    else:
        lifts = sum(1 for c, _, _ in font.contours(ord("o"))[0] if c % 10 == 9)
        f.check(
            len(font.contours(ord("o"))) == 1 and lifts == 3, f"{n}: o is not one bridged piece"
        )


# ----------------------------------------------------------------- pictures


def draw_pictures(texts, outlines, out_dir):
    from PIL import Image, ImageDraw

    out_dir.mkdir(parents=True, exist_ok=True)
    black, first, second = (0, 0, 0), (220, 40, 40), (40, 90, 220)

    def stroke_text(draw, font, text, x, y, h):
        w = h * 8 // 10
        for ch in text:
            code = ord(ch)
            if not 1 <= code < font.count:
                continue
            stroke_glyph(draw, font, code, x, y, w, h)
            x += advance(font, code, w)

    def stroke_glyph(draw, font, code, x, y, w, h, colours=(first, second)):
        def at(gx, gy):
            return (
                x + (gx - font.chars[code - 1][1]) * w / font.h2,
                y - (gy - font.h3) * h / font.h4,
            )

        strokes = font.strokes(code)
        region, fill, last = None, None, None
        for op, gx, gy in strokes:
            p = at(gx, gy)
            if op % 2 == 0:
                if region and len(region) > 2:
                    draw.polygon(region, fill=fill)
                region = [p] if op in (4, 6) else None
                fill = colours[0] if op == 6 else colours[1]
            elif region is not None:
                region.append(p)
            last = p
        if region and len(region) > 2:
            draw.polygon(region, fill=fill)
        last = None
        for op, gx, gy in strokes:
            p = at(gx, gy)
            if op % 2 == 1 and last is not None:
                draw.line([last, p], fill=black, width=2)
            last = p

    sample = {
        "greek.fnt": "Hello abgd",
        "cyrillic": "Hello ABVG",
        "swedish": "Hello \xc5\xc4\xd6 \xe5\xe4\xf6",
        "symbols2": "!\"#$%&'()*+,-./0123456789:;<=>?@",
        "symbols1": "".join(map(chr, range(31, 49))),
    }
    h = 64
    image = Image.new("RGB", (1400, 90 * len(texts)), "white")
    draw = ImageDraw.Draw(image)
    for row, font in enumerate(texts):
        draw.text((8, 90 * row + 4), font.name, fill=(90, 90, 90))
        stroke_text(draw, font, sample.get(font.name, "Hello World 0123"), 140, 90 * row + 70, h)
    image.save(out_dir / "text_fonts.png")

    symbols = next(t for t in texts if t.name == "symbols1")
    size, columns = 80, 16
    image = Image.new("RGB", (columns * size, 8 * (size + 14)), "white")
    draw = ImageDraw.Draw(image)
    for code in range(1, 129):
        c, r = (code - 1) % columns, (code - 1) // columns
        x0, y0 = c * size, r * (size + 14)
        draw.rectangle([x0, y0 + 14, x0 + size - 1, y0 + 14 + size - 1], outline=(210, 210, 210))
        draw.text((x0 + 3, y0 + 1), str(code), fill=(90, 90, 90))
        s = size - 16
        colours = (second, first) if code in TWO_COLOUR else (first, second)
        if code < 31:
            stroke_glyph(draw, symbols, code, x0 + 8, y0 + 14 + size - 8, s, s, colours)
        else:
            cx, cy = x0 + size / 2, y0 + 14 + size / 2
            stroke_glyph(
                draw, symbols, code, cx - advance(symbols, code, s) / 2, cy + s / 2, s, s, colours
            )
    image.save(out_dir / "symbols1.png")

    em = 110
    image = Image.new("RGB", (1900, 140 * len(outlines)), "white")
    draw = ImageDraw.Draw(image)
    for row, font in enumerate(outlines):
        draw.text((8, 140 * row + 4), font.name, fill=(90, 90, 90))
        x, base = 130.0, 140 * row + 105
        scale = em / font.width_unit
        previous = None
        for ch in "abgo8 AVATAR \xc5\xd8\xe6&@%\x89":
            code = ord(ch)
            if previous is not None:
                x += font.kern(previous, code) * scale
            previous = code
            if code not in font.table:
                continue
            for contour in font.contours(code):
                poly = [(x + px * scale, base - py * scale) for _, px, py in contour]
                draw.polygon(poly, fill=(200, 200, 230))
            for contour in font.contours(code):
                for line in drawn_lines(contour):
                    draw.line([(x + px * scale, base - py * scale) for px, py in line], fill=black)
            x += font.advance(code) * scale
    image.save(out_dir / "outline_fonts.png")


def main():
    parser = argparse.ArgumentParser(description="Checks the generated font files.")
    parser.add_argument("font_dir", type=Path)
    parser.add_argument("--pictures", type=Path, help="directory for PNG pictures of the fonts")
    args = parser.parse_args()
    faults = Faults()
    texts, outlines = [], []
    for name in TEXT_FONTS + OUTLINE_FONTS:
        path = args.font_dir / name
        if not faults.check(path.is_file(), f"{name}: missing"):
            continue
        data = path.read_bytes()
        if not faults.check(accepted(data), f"{name}: fails the signature test"):
            continue
        try:
            if name in TEXT_FONTS:
                font = TextFont(name, data)
                check_text_layout(font, faults)
                if name in LETTER_FONTS:
                    check_letters(font, faults)
                if name == "swedish":
                    check_swedish(font, faults)
                if name == "symbols1":
                    check_symbols1(font, faults)
                if name == "symbols2":
                    check_symbols2(font, faults)
                texts.append(font)
            else:
                font = OutlineFont(name, data)
                check_outline(font, faults)
                check_outline_metrics(font, faults)
                outlines.append(font)
        except (ValueError, IndexError, struct.error, TypeError, KeyError) as e:
            faults.check(False, f"{name}: unreadable: {e!r}")
    if args.pictures and texts and outlines:
        draw_pictures(texts, outlines, args.pictures)
    for text in faults.items[:200]:
        print("FAULT", text)
    checked = len(texts) + len(outlines)
    print(f"check_fonts: {checked} files read, {len(faults.items)} faults")
    return 1 if faults.items else 0


if __name__ == "__main__":
    sys.exit(main())
