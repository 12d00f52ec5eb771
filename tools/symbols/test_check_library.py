#!/usr/bin/env python3
"""Tests of the symbol-library check and of the shipped designs.

Each fault case spoils one thing in a small library and expects the fault
that the check names for it; the designs are drawn from the drawer's
starting state and from a state that every attribute was left odd in, and
must come out the same (needs PIL).
"""

import unittest

import check_library
import make_library
import qsf


def word_element(kind, *values):
    return qsf.element(kind, qsf.words(*values))


VDC = word_element(qsf.VDC_EXTENT, 0, 0, 100, 100)
EXTENT = word_element(qsf.COLOUR_VALUE_EXTENT, 0, 0, 0, 255, 255, 255)
INDEXED = word_element(qsf.COLOUR_SELECTION_MODE, qsf.INDEXED)
DIRECT = word_element(qsf.COLOUR_SELECTION_MODE, qsf.DIRECT)
RED_ENTRY = word_element(qsf.COLOUR_TABLE, 5, 255, 0, 0)
FILL_ATTRIBUTES = (
    word_element(qsf.INTERIOR_STYLE, qsf.SOLID)
    + word_element(qsf.EDGE_VISIBILITY, qsf.EDGE_OFF)
    + word_element(qsf.EDGE_TYPE, qsf.SOLID_LINE)
)
RED_FILL = word_element(qsf.FILL_COLOUR, 5)
TRIANGLE = word_element(qsf.POLYGON, 10, 10, 90, 10, 50, 90)
GOOD = VDC + EXTENT + INDEXED + RED_ENTRY + FILL_ATTRIBUTES + RED_FILL + TRIANGLE


def shipped_library():
    return qsf.library([(s.name, s.data()) for s in (design() for design in make_library.DESIGNS)])


def faults_of(data):
    faults = check_library.Faults()
    check_library.check_file(data, faults)
    return faults.items


def one(data, name="Shape"):
    return qsf.library([(name, data)])


# (what is spoilt, library bytes, a text the fault must hold)
FAULT_CASES = [
    ("header line too long", b"QSF12345\n" + one(GOOD)[5:], "no line end within"),
    ("header word", b"QSX1" + one(GOOD)[4:], "does not begin with QSF"),
    (
        "directory cut short",
        one(GOOD)[: one(GOOD).index(qsf.DIRECTORY_END)],
        "ends inside the directory",
    ),
    ("data past the end", one(GOOD)[:-4], "does not lie within"),
    ("offset not a number", one(GOOD).replace(b"\n0\n", b"\nx\n", 1), "not a number"),
    ("same name twice", qsf.library([("Shape", GOOD), ("Shape", GOOD)]), "named twice"),
    (
        "no VDC extent first",
        one(EXTENT + VDC + INDEXED + RED_ENTRY + FILL_ATTRIBUTES + RED_FILL + TRIANGLE),
        "does not start with the VDC extent",
    ),
    ("element past the data", one(GOOD[:-2]), "runs past the end"),
    ("element not interpreted", one(GOOD + word_element((4, 3), 50, 50)), "does not interpret"),
    (
        "class 4 id 4",
        one(GOOD + word_element(qsf.UNSETTLED_POLYGON, 1, 1, 9, 9)),
        "4/4 is not used",
    ),
    (
        "table entry not loaded",
        one(VDC + EXTENT + INDEXED + FILL_ATTRIBUTES + RED_FILL + TRIANGLE),
        "not loaded here",
    ),
    (
        "edge visibility not set",
        one(
            VDC
            + EXTENT
            + INDEXED
            + RED_ENTRY
            + word_element(qsf.INTERIOR_STYLE, qsf.SOLID)
            + word_element(qsf.EDGE_TYPE, qsf.SOLID_LINE)
            + RED_FILL
            + TRIANGLE
        ),
        "sets its edge visibility",
    ),
    (
        "direct colour without extent",
        one(VDC + DIRECT + FILL_ATTRIBUTES + word_element(qsf.FILL_COLOUR, 255, 0, 0) + TRIANGLE),
        "before the colour value extent",
    ),
    (
        "indexed colour in direct mode",
        one(VDC + EXTENT + DIRECT + FILL_ATTRIBUTES + RED_FILL + TRIANGLE),
        "direct fill colour needs three",
    ),
    (
        "point outside the extent",
        one(GOOD + word_element(qsf.POLYGON, 10, 10, 90, 10, 50, 120)),
        "outside the extent",
    ),
    (
        "circle over the edge",
        one(GOOD + word_element(qsf.CIRCLE, 50, 50, 60)),
        "outside the extent",
    ),
    (
        "table past entry 15",
        one(GOOD + word_element(qsf.COLOUR_TABLE, 15, 0, 0, 0, 9, 9, 9)),
        "the table ends at 15",
    ),
]


class CheckFindsFaults(unittest.TestCase):
    def test_good_library_passes(self):
        self.assertEqual(faults_of(one(GOOD)), [])

    def test_each_spoilt_library_fails(self):
        for what, data, expected in FAULT_CASES:
            with self.subTest(what):
                faults = faults_of(data)
                self.assertTrue(any(expected in f for f in faults), faults)

    def test_shipped_designs_pass(self):
        self.assertEqual(faults_of(shipped_library()), [])


def hostile_state():
    """A drawer state that every attribute was left odd in."""
    state = check_library.DrawState()
    state.line_width = state.edge_width = 90
    state.line_type = state.edge_type = 2
    state.line_colour = state.fill_colour = state.edge_colour = 5
    state.interior = qsf.HOLLOW
    state.edge_visible = qsf.EDGE_ON
    state.mode = qsf.DIRECT
    state.maximum = 1
    state.table = [10] * qsf.TABLE_SIZE
    return state


def picture(entry_elements, state):
    from PIL import Image, ImageDraw

    size = check_library.BOX * check_library.SCALE
    image = Image.new("RGB", (size, size), (255, 255, 255))
    _, elements = entry_elements
    extent = [elements[0].word(k, signed=True) for k in range(4)]
    cell = check_library.SheetCell(ImageDraw.Draw(image), 0, size, extent)
    check_library.draw_symbol(cell, elements, state)
    return image.tobytes()


class DesignsDrawTheSameAfterAnything(unittest.TestCase):
    def test_from_start_and_from_a_hostile_state(self):
        symbols = check_library.check_file(shipped_library(), check_library.Faults())
        self.assertEqual(len(symbols), len(make_library.DESIGNS))
        for symbol in symbols:
            with self.subTest(symbol[0].name):
                self.assertEqual(
                    picture(symbol, check_library.DrawState()), picture(symbol, hostile_state())
                )


if __name__ == "__main__":
    unittest.main()
