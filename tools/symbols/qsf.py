"""Symbol-library files (".qsf"): writing elements and files, reading them back.

A library file is a header line, a directory and the symbols' data:

  "QSF1\\n"
  per symbol: 0x12, then six fields each followed by "\\n": name, a second
              word, data offset, data length, two integers
  0x00        ends the directory; data offsets count from the byte after it
  data        per symbol a stream of binary metafile elements (a subset of
              ISO/IEC 8632-3) with 16-bit big-endian integer parameters

An element starts with a header word: class in bits 15..12, element id in
bits 10..5, parameter length in bytes in bits 4..0. Length 31 announces the
long form: the next word holds the length in its low 15 bits. An odd
parameter list is followed by one pad byte, so every element starts at an
even offset from the start of its symbol's data.

The colour rules of the drawer are kept here too, since both the generator
(to choose components that come out in the intended document colour) and the
checker (to draw the contact sheet) need them.
"""

import struct
from dataclasses import dataclass

HEADER = b"QSF1\n"
HEADER_LIMIT = 7  # longest header line the reader takes, line end included
ENTRY_MARK = 0x12
DIRECTORY_END = 0x00
SECOND_WORD = "qor"
MAX_NAME = 255
LONG_FORM = 31
MAX_PARAMETER_LENGTH = 0x7FFF

# Elements by (class, id).
BEGIN_METAFILE = (0, 1)
END_METAFILE = (0, 2)
BEGIN_PICTURE = (0, 3)
BEGIN_PICTURE_BODY = (0, 4)
END_PICTURE = (0, 5)
COLOUR_VALUE_EXTENT = (1, 10)
COLOUR_SELECTION_MODE = (2, 2)
VDC_EXTENT = (2, 6)
POLYLINE = (4, 1)
UNSETTLED_POLYGON = (4, 4)  # read as a polygon by the drawer; libraries never use it
POLYGON = (4, 7)
RECTANGLE = (4, 11)
CIRCLE = (4, 12)
LINE_TYPE = (5, 2)
LINE_WIDTH = (5, 3)
LINE_COLOUR = (5, 4)
TEXT_FONT_INDEX = (5, 10)
TEXT_COLOUR = (5, 14)
CHARACTER_HEIGHT = (5, 15)
CHARACTER_ORIENTATION = (5, 16)
TEXT_ALIGNMENT = (5, 18)
INTERIOR_STYLE = (5, 22)
FILL_COLOUR = (5, 23)
HATCH_INDEX = (5, 24)
EDGE_TYPE = (5, 27)
EDGE_WIDTH = (5, 28)
EDGE_COLOUR = (5, 29)
EDGE_VISIBILITY = (5, 30)
COLOUR_TABLE = (5, 34)

DELIMITERS = {BEGIN_METAFILE, END_METAFILE, BEGIN_PICTURE, BEGIN_PICTURE_BODY, END_PICTURE}
# Everything the drawer interprets; all other elements it skips by their length.
INTERPRETED = {
    COLOUR_VALUE_EXTENT,
    COLOUR_SELECTION_MODE,
    VDC_EXTENT,
    POLYLINE,
    UNSETTLED_POLYGON,
    POLYGON,
    RECTANGLE,
    CIRCLE,
    LINE_TYPE,
    LINE_WIDTH,
    LINE_COLOUR,
    TEXT_FONT_INDEX,
    TEXT_COLOUR,
    CHARACTER_HEIGHT,
    CHARACTER_ORIENTATION,
    TEXT_ALIGNMENT,
    INTERIOR_STYLE,
    FILL_COLOUR,
    HATCH_INDEX,
    EDGE_TYPE,
    EDGE_WIDTH,
    EDGE_COLOUR,
    EDGE_VISIBILITY,
    COLOUR_TABLE,
}

INDEXED = 0
DIRECT = 1
HOLLOW = 0
SOLID = 1
EMPTY = 4
SOLID_LINE = 1
DASHED_LINE = 2
EDGE_OFF = 0
EDGE_ON = 1

# ------------------------------------------------------------------ colours

# The document's built-in palette: number -> (name, red, green, blue).
PALETTE = {
    0: ("Normal", 0, 0, 0),
    1: ("Red", 255, 0, 0),
    2: ("Green", 0, 255, 0),
    3: ("Yellow", 255, 255, 0),
    4: ("Blue", 0, 0, 255),
    5: ("Magenta", 255, 0, 255),
    6: ("Cyan", 0, 255, 255),
    7: ("White", 255, 255, 255),
    8: ("Black", 0, 0, 0),
    9: ("Complement", 0, 0, 0),
    10: ("Pink", 255, 0, 128),
    11: ("LightGreen", 128, 255, 128),
    12: ("Brown", 128, 64, 0),
    13: ("LightBlue", 0, 128, 255),
    14: ("LightMagenta", 255, 128, 255),
    15: ("LightCyan", 128, 255, 255),
    16: ("Gray", 191, 191, 191),
    17: ("DarkGray", 127, 127, 127),
}
COLOUR_NUMBER = {name: number for number, (name, *_) in PALETTE.items()}

# Document colour of each of the 16 symbol colour-table entries as the
# drawer starts out.
DEFAULT_TABLE = (0, 7, 4, 2, 4, 1, 3, 5, 6, 3, 2, 4, 8, 13, 14, 6)
TABLE_SIZE = 16

# Document colour for the component levels (red, green, blue), each 0..3.
LEVEL_TABLE = (
    ((8, 4, 4, 13), (2, 6, 4, 13), (2, 6, 6, 15), (11, 11, 6, 6)),
    ((1, 14, 4, 13), (3, 17, 4, 13), (2, 2, 6, 13), (11, 11, 6, 6)),
    ((1, 10, 14, 14), (12, 10, 14, 14), (3, 3, 16, 15), (11, 11, 6, 13)),
    ((1, 1, 10, 5), (12, 10, 14, 5), (3, 7, 10, 14), (3, 3, 3, 7)),
)


def level(component, maximum):
    """The level 0..3 of one direct colour component."""
    return min(3, 4 * component // maximum)


def direct_colour_number(rgb, maximum):
    """The document colour number a direct colour (or colour-table triple)
    comes out as under the colour value maximum."""
    r, g, b = (level(c, maximum) for c in rgb)
    return LEVEL_TABLE[r][g][b]


# ------------------------------------------------------------------ writing


def words(*values):
    """16-bit big-endian words; negative values in two's complement (VDC)."""
    for v in values:
        if not -0x8000 <= v <= 0xFFFF:
            raise ValueError(f"{v} does not fit a 16-bit word")
    return b"".join(struct.pack(">H", v & 0xFFFF) for v in values)


def string(text):
    """A metafile string: its length in one byte, then its characters."""
    data = text.encode("ascii")
    if len(data) > 254:
        raise ValueError(f"string of {len(data)} bytes is too long for the short form")
    return bytes([len(data)]) + data


def element(kind, parameters=b""):
    """One element: header word (long form from 31 bytes on), parameters,
    and a pad byte after an odd parameter list."""
    cls, eid = kind
    n = len(parameters)
    if n > MAX_PARAMETER_LENGTH:
        raise ValueError(f"element {cls}/{eid}: {n} parameter bytes are more than one partition")
    head = (cls << 12) | (eid << 5)
    if n < LONG_FORM:
        out = words(head | n)
    else:
        out = words(head | LONG_FORM, n)
    return out + parameters + (b"\0" if n % 2 else b"")


def points(pts):
    return words(*(c for p in pts for c in p))


def colour(value):
    """A colour parameter: an index (indexed mode) or an (r, g, b) triple
    (direct mode)."""
    return words(*value) if isinstance(value, tuple) else words(value)


def library(symbols):
    """The bytes of a library file from (name, data) pairs, in order."""
    offsets = []
    at = 0
    for name, data in symbols:
        if not name or len(name) > MAX_NAME or any(c.isspace() for c in name):
            raise ValueError(f"symbol name {name!r} is not one word of at most {MAX_NAME}")
        offsets.append(at)
        at += len(data) + len(data) % 2
    directory = b"".join(
        bytes([ENTRY_MARK])
        + f"{name}\n{SECOND_WORD}\n{offset}\n{len(data)}\n0\n0\n".encode("ascii")
        for (name, data), offset in zip(symbols, offsets)
    )
    body = b"".join(data + b"\0" * (len(data) % 2) for _, data in symbols)
    return HEADER + directory + bytes([DIRECTORY_END]) + body


# ------------------------------------------------------------------ reading


class FormatError(Exception):
    pass


WHITE_SPACE = b" \t\n\v\f\r"


@dataclass
class DirectoryEntry:
    name: str
    second: str
    offset: int  # from the byte that ended the directory
    length: int
    third: int
    fourth: int


class Scanner:
    """Reads directory fields the way scanf's %s, %ld and %d do."""

    def __init__(self, data, pos):
        self.data = data
        self.pos = pos

    def skip_blanks(self):
        while self.pos < len(self.data) and self.data[self.pos] in WHITE_SPACE:
            self.pos += 1

    def word(self, what):
        self.skip_blanks()
        start = self.pos
        while self.pos < len(self.data) and self.data[self.pos] not in WHITE_SPACE:
            self.pos += 1
        if self.pos == start:
            raise FormatError(f"directory entry at byte {start}: no {what}")
        return self.data[start : self.pos].decode("latin-1")

    def integer(self, what):
        self.skip_blanks()
        start = self.pos
        if self.pos < len(self.data) and self.data[self.pos] in b"+-":
            self.pos += 1
        digits = self.pos
        while self.pos < len(self.data) and chr(self.data[self.pos]).isdigit():
            self.pos += 1
        if self.pos == digits:
            raise FormatError(f"directory entry at byte {start}: {what} is not a number")
        return int(self.data[start : self.pos])


def read_header(data):
    """The position after the header line: the reader takes at most 7
    characters through the first line end and wants them to begin "QSF"."""
    end = data.find(b"\n", 0, HEADER_LIMIT)
    if end < 0:
        raise FormatError(f"no line end within the first {HEADER_LIMIT} bytes of the header")
    if not data.startswith(b"QSF"):
        raise FormatError(f"header {data[:end]!r} does not begin with QSF")
    return end + 1


def read_directory(data, pos):
    """The directory entries and the position where data offsets count from
    (after the byte that ended the directory)."""
    entries = []
    while True:
        if pos >= len(data):
            raise FormatError("the file ends inside the directory")
        if data[pos] != ENTRY_MARK:
            return entries, pos + 1
        scan = Scanner(data, pos + 1)
        name = scan.word("symbol name")
        second = scan.word("second word")
        offset = scan.integer("data offset")
        length = scan.integer("data length")
        third = scan.integer("third integer")
        fourth = scan.integer("fourth integer")
        scan.skip_blanks()
        entries.append(DirectoryEntry(name, second, offset, length, third, fourth))
        pos = scan.pos


@dataclass
class Element:
    kind: tuple
    parameters: bytes
    offset: int  # from the start of the symbol's data

    def word(self, k, signed=False):
        return struct.unpack_from(">h" if signed else ">H", self.parameters, 2 * k)[0]

    def word_count(self):
        return len(self.parameters) // 2


def read_elements(data):
    """The elements of one symbol's data; every element, its long-form word,
    its parameters and its pad byte must lie within the data."""
    elements = []
    pos = 0
    while pos < len(data):
        if pos + 2 > len(data):
            raise FormatError(f"byte {pos}: an element header runs past the end of the data")
        (head,) = struct.unpack_from(">H", data, pos)
        cls, eid, n = head >> 12, (head >> 5) & 0x3F, head & 0x1F
        start = pos + 2
        if n == LONG_FORM:
            if start + 2 > len(data):
                raise FormatError(
                    f"byte {pos}: element {cls}/{eid}: long-form length word "
                    "runs past the end of the data"
                )
            (long_word,) = struct.unpack_from(">H", data, start)
            if long_word & 0x8000:
                raise FormatError(f"byte {pos}: element {cls}/{eid} is split into partitions")
            n = long_word & 0x7FFF
            start += 2
        end = start + n + n % 2
        if end > len(data):
            raise FormatError(
                f"byte {pos}: element {cls}/{eid} with {n} parameter bytes "
                f"runs past the end of the {len(data)}-byte data"
            )
        elements.append(Element((cls, eid), data[start : start + n], pos))
        pos = end
    return elements
