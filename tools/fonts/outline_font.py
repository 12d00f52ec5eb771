"""Outline fonts: filled glyph outlines in the library's binary record format.

The file is a sequence of 240-byte records of little-endian words:

  record 1      ten header words, then kerning entries 1 to 36
  records 2..   further kerning entries, 40 to a record
  then          glyph records, 8 to a record, 15 words each
  then          glyph items, 20 to a record, three 32-bit integers each

Header words: 0 the number of glyphs this file really holds (not read for
drawing), 1 the number of glyph records, 2 the number of kerning entries,
3 the number of the record where the items begin (counting record 1 as 1;
the reader computes it itself), 6 the height unit, 8 the descent, 9 the width
unit. The reader accepts a font file whose third byte, the low byte of word 1,
is 90 ("Z") or 189, so the glyph table is filled up to the smallest such
count at or above the real glyphs (189 or 346 = 0x15A for the fonts made
here); the records after the real glyphs stand for character code 256, which
no byte of a text reaches, and hold nothing.

Glyph record words: 0 the character code, 1 the number of contours, 4 the
advance width, 7 the index of the glyph's first kerning entry (0 for none),
8 the number of items, 9 the position of the first item (1-based), 10 to 14
the items of each contour. Kerning entries (first code, second code, amount)
run sorted by first and second code, so the entries of one first character
follow each other from the index in its glyph record; entries 1 and 2 are
(0, 0, 0) and match no pair.

Item code = detail level x 10 + type: type 9 lifts the pen and starts a new
line at its point, type 1 is a point of the outline.

Units: the em of the source font is 1000 units. The width unit is 1000 and
the height unit 1000 less twice the descent, so that 2 x |descent| + height
unit is the em too: a character height of h draws the em h high, and a
character width equal to the height keeps the font's proportions.
"""

import math
import struct
from dataclasses import dataclass, field

from fontTools.ttLib import TTFont

from kerning import kerning_pairs
from outline_glyphs import MAX_CONTOUR_ITEMS, MAX_CONTOURS, FlatteningPen, glyph_contours

RECORD_SIZE = 240
HEADER_WORDS = 10
KERNING_IN_FIRST_RECORD = 36
KERNING_PER_RECORD = 40
GLYPHS_PER_RECORD = 8
GLYPH_WORDS = 15
ITEMS_PER_RECORD = 20

EM = 1000
# Low bytes of the glyph-record count that make the file signature.
SIGNATURE_LOW_BYTES = (ord("Z"), 189)
UNREACHABLE_CODE = 256
NEUTRAL_KERNING = [(0, 0, 0), (0, 0, 0)]
MAX_WORD = 0xFFFF

# Curves are flattened until no point lies further than this from the
# outline (item units); a glyph whose contours grow too long is flattened
# again more coarsely.
FLATTENING_TOLERANCE = 1.0


def character_of_code(code):
    """The character a byte of the library's texts stands for: ISO 8859-1,
    with the printable characters of Windows code page 1252 at 0x80..0x9F."""
    if 32 <= code < 127 or 160 <= code <= 255:
        return chr(code)
    if 128 <= code < 160:
        try:
            return bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            return None
    return None


@dataclass
class OutlineGlyph:
    code: int
    advance: int
    contours: list = field(default_factory=list)  # each a list of (code, x, y)
    kerning_index: int = 0


@dataclass
class OutlineFont:
    glyphs: list
    kerning: list
    descent: int
    height_unit: int
    width_unit: int = EM


def _glyph_of_code(font):
    cmap = font.getBestCmap()
    out = {}
    for code in range(1, 256):
        ch = character_of_code(code)
        if ch is not None and ord(ch) in cmap and cmap[ord(ch)] != ".notdef":
            out[code] = cmap[ord(ch)]
    return out


def _contours(glyph_set, name, scale, tie_width):
    tolerance = FLATTENING_TOLERANCE
    while True:
        pen = FlatteningPen(glyph_set, scale, tolerance)
        glyph_set[name].draw(pen)
        contours = glyph_contours(pen.rings, tie_width)
        if all(len(c) <= MAX_CONTOUR_ITEMS for c in contours):
            return contours
        tolerance *= 2


def build_outline_font(path, tie_width=None):
    """Reads a TrueType/OpenType font; with tie_width, as a stencil face."""
    font = TTFont(path)
    scale = EM / font["head"].unitsPerEm
    glyph_set = font.getGlyphSet()
    hmtx = font["hmtx"]
    codes = _glyph_of_code(font)
    descent = round(font["OS/2"].sTypoDescender * scale)
    if not -EM / 2 < descent <= 0:
        raise ValueError(f"{path}: descent {descent} out of range")
    glyphs = [
        OutlineGlyph(
            code, round(hmtx[name][0] * scale), _contours(glyph_set, name, scale, tie_width)
        )
        for code, name in sorted(codes.items())
    ]
    pairs = kerning_pairs(font, codes)
    kerning = NEUTRAL_KERNING + sorted(
        (a, b, round(v * scale)) for (a, b), v in pairs.items() if round(v * scale)
    )
    first_entry = {}
    for k, (a, _, _) in enumerate(kerning):
        if a and a not in first_entry:
            first_entry[a] = k + 1
    for g in glyphs:
        g.kerning_index = first_entry.get(g.code, 0)
    return OutlineFont(glyphs, kerning, descent, EM + 2 * descent)


def glyph_record_count(glyphs):
    """The smallest count of glyph records at or above `glyphs` whose low byte
    is one of the signature bytes."""
    count = glyphs
    while count & 0xFF not in SIGNATURE_LOW_BYTES:
        count += 1
    return count


def _records(data):
    return -(-len(data) // RECORD_SIZE)


def _pad(data):
    return data + bytes(_records(data) * RECORD_SIZE - len(data))


def format_outline_font(font):
    if len(font.kerning) > MAX_WORD:
        raise ValueError("too many kerning entries")
    kerning_records = 1 + math.ceil(
        max(0, len(font.kerning) - KERNING_IN_FIRST_RECORD) / KERNING_PER_RECORD
    )
    record_count = glyph_record_count(len(font.glyphs))
    if record_count > MAX_WORD:
        raise ValueError("too many glyphs")
    glyph_records = math.ceil(record_count / GLYPHS_PER_RECORD)
    first_item_record = kerning_records + glyph_records + 1

    items = bytearray()
    glyph_words = []
    position = 1
    for g in font.glyphs:
        if len(g.contours) > MAX_CONTOURS:
            raise ValueError(f"glyph {g.code} has {len(g.contours)} contours")
        counts = [len(c) for c in g.contours]
        total = sum(counts)
        if position + total - 1 > MAX_WORD:
            raise ValueError("too many glyph items")
        glyph_words.append(
            [
                g.code,
                len(g.contours),
                0,
                0,
                g.advance,
                0,
                0,
                g.kerning_index,
                total,
                position if total else 1,
            ]
            + counts
            + [0] * (MAX_CONTOURS - len(counts))
        )
        for contour in g.contours:
            for code, x, y in contour:
                items += struct.pack("<iii", code, x, y)
        position += total
    padding = [UNREACHABLE_CODE, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0]
    glyph_words += [padding] * (record_count - len(font.glyphs))

    header = struct.pack(
        "<10H",
        len(font.glyphs),
        record_count,
        len(font.kerning),
        first_item_record,
        0,
        0,
        font.height_unit,
        0,
        font.descent & MAX_WORD,
        font.width_unit,
    )
    kern = b"".join(struct.pack("<HHh", a, b, v) for a, b, v in font.kerning)
    split = KERNING_IN_FIRST_RECORD * 6
    out = bytearray(_pad(header + kern[:split]))
    if kern[split:]:
        out += _pad(kern[split:])
    out += _pad(b"".join(struct.pack("<15H", *words) for words in glyph_words))
    out += _pad(bytes(items))
    assert len(out) % RECORD_SIZE == 0
    assert len(out) // RECORD_SIZE == first_item_record - 1 + _records(items)
    return bytes(out)


def write_outline_font(path, font):
    with open(path, "wb") as f:
        f.write(format_outline_font(font))
