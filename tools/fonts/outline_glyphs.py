"""Glyph outlines of a TrueType or OpenType font turned into the contours of
an outline-font glyph.

The reader fills a glyph contour by contour, each as one polygon, and draws
the outline as lines broken at pen-lift items. So every outer ring of a glyph
becomes one contour, its holes joined to it by bridges: a cut of no width
from a vertex of the piece to a vertex of the hole, travelled once in each
direction. The filled polygon then runs around the outer ring and around each
hole the other way, which leaves the hole open under both the even-odd and
the winding rule; pen lifts at the two ends of a bridge keep it out of the
drawn outline. A glyph has at most five contours, so at most five pieces.

Curves are flattened by halving: the end points of the font's own segments
have detail level 0 and the points found at the k-th halving level k, so a
reader that skips fine detail still draws a closed, coarser outline.
"""

from fontTools.pens.basePen import BasePen

from outline_geometry import (
    Vertex,
    area,
    bounds,
    contains,
    reversed_ring,
    ring_edges,
    same_point,
    segments_meet,
)
from stencil import cut_ties, open_counters

MAX_CONTOURS = 5
MAX_CONTOUR_ITEMS = 600
MAX_DETAIL = 7

TYPE_POINT = 1
TYPE_PEN_LIFT = 9


class FlatteningPen(BasePen):
    """Collects a glyph's contours as rings of Vertex in item units."""

    def __init__(self, glyph_set, scale, tolerance):
        super().__init__(glyph_set)
        self.scale = scale
        self.tolerance = tolerance
        self.rings = []
        self._ring = None

    def _pt(self, p):
        return (p[0] * self.scale, p[1] * self.scale)

    def _moveTo(self, p):
        self._ring = [Vertex(*self._pt(p))]

    def _lineTo(self, p):
        self._ring.append(Vertex(*self._pt(p)))

    def _flatten(self, control, level):
        if level >= MAX_DETAIL or _flatness(control) <= self.tolerance:
            return
        left, right = _halve(control)
        self._flatten(left, level + 1)
        self._ring.append(Vertex(*left[-1], level + 1))
        self._flatten(right, level + 1)

    def _curve(self, points):
        start = self._ring[-1]
        control = [(start.x, start.y)] + [self._pt(p) for p in points]
        self._flatten(control, 0)
        self._ring.append(Vertex(*control[-1]))

    def _curveToOne(self, p1, p2, p3):
        self._curve([p1, p2, p3])

    def _qCurveToOne(self, p1, p2):
        self._curve([p1, p2])

    def _closePath(self):
        ring = self._ring
        if len(ring) > 1 and same_point(ring[0], ring[-1]):
            ring.pop()
        cleaned = [v for i, v in enumerate(ring) if i == 0 or not same_point(v, ring[i - 1])]
        if len(cleaned) >= 3:
            self.rings.append(cleaned)
        self._ring = None

    _endPath = _closePath


def _halve(control):
    """de Casteljau at t = 1/2: the control points of both halves."""
    left, right = [control[0]], [control[-1]]
    points = control
    while len(points) > 1:
        points = [((a[0] + b[0]) / 2, (a[1] + b[1]) / 2) for a, b in zip(points, points[1:])]
        left.append(points[0])
        right.append(points[-1])
    return left, right[::-1]


def _flatness(control):
    """Largest distance of the control points from the chord."""
    (x0, y0), (x1, y1) = control[0], control[-1]
    dx, dy = x1 - x0, y1 - y0
    length = (dx * dx + dy * dy) ** 0.5
    if length == 0:
        return max(((x - x0) ** 2 + (y - y0) ** 2) ** 0.5 for x, y in control)
    return max(abs((x - x0) * dy - (y - y0) * dx) / length for x, y in control[1:-1])


# ------------------------------------------------------------ pieces


def pieces_of(rings):
    """(outer, holes) pairs: a ring turning the other way from the glyph's
    largest ring is a hole and belongs to the smallest outer ring around it.
    Rings come back counter-clockwise for outers, clockwise for holes."""
    rings = [r for r in rings if abs(area(r)) > 0]
    if not rings:
        return []
    sign = 1 if area(max(rings, key=lambda r: abs(area(r)))) > 0 else -1
    outers = [r if sign > 0 else reversed_ring(r) for r in rings if area(r) * sign > 0]
    holes = [r if sign > 0 else reversed_ring(r) for r in rings if area(r) * sign < 0]
    pieces = {id(o): (o, []) for o in outers}
    for h in holes:
        # Outer rings may overlap, so a hole belongs to the ring around most of
        # its vertices, the smallest of those around all.
        share = [(sum(contains(o, v.x, v.y) for v in h), -area(o), id(o)) for o in outers]
        best = max(share, default=(0, 0, None))
        if best[0] == 0:
            raise ValueError("a hole lies outside every outer ring")
        pieces[best[2]][1].append(h)
    return list(pieces.values())


def _clear(a, b, edges):
    """Whether segment ab crosses no edge other than at its own end points."""
    for p, q in edges:
        if same_point(p, a) or same_point(q, a) or same_point(p, b) or same_point(q, b):
            continue
        if segments_meet(a, b, p, q):
            return False
    return True


def _bridge_candidates(polygon, ring):
    """Pairs (polygon index, ring index), nearest first; the outline's own
    points before refinement points."""

    def pairs(level):
        return [
            (i, j)
            for i, p in enumerate(polygon)
            if p.detail <= level
            for j, h in enumerate(ring)
            if h.detail <= level
        ]

    for level in (0, MAX_DETAIL):
        found = pairs(level)
        found.sort(
            key=lambda ij: (polygon[ij[0]].x - ring[ij[1]].x) ** 2
            + (polygon[ij[0]].y - ring[ij[1]].y) ** 2
        )
        yield from found


def _join(polygon, ring, inside, others):
    """The polygon with `ring` spliced in through a bridge that stays inside
    the region (inside(x, y)) and clear of every edge."""
    edges = ring_edges(polygon) + ring_edges(ring) + [e for r in others for e in ring_edges(r)]
    for i, j in _bridge_candidates(polygon, ring):
        p, h = polygon[i], ring[j]
        if same_point(p, h) or not _clear(p, h, edges):
            continue
        if not inside((p.x + h.x) / 2, (p.y + h.y) / 2):
            continue
        # The anchor and the bridged vertex keep their own pen lifts, so that a
        # bridge made earlier stays out of the drawn outline.
        loop = ring[j:] + ring[:j]
        spliced = (
            [Vertex(p.x, p.y, 0, p.lift), Vertex(h.x, h.y, 0, True)]
            + loop[1:]
            + [Vertex(h.x, h.y, 0, h.lift), Vertex(p.x, p.y, 0, True)]
        )
        return polygon[:i] + spliced + polygon[i + 1 :]
    raise ValueError("no bridge found")


def bridge_holes(outer, holes):
    """One polygon for a piece: the outer ring with every hole joined to it."""

    def inside(x, y):
        return contains(outer, x, y) and not any(contains(h, x, y) for h in holes)

    polygon = list(outer)
    # Rightmost holes first, as in ear-clipping triangulators: their bridges
    # are short and leave room for the others.
    pending = sorted(holes, key=lambda h: -bounds(h)[2])
    while pending:
        hole = pending.pop(0)
        polygon = _join(polygon, hole, inside, pending)
    return polygon


# ------------------------------------------------------------ items


def contour_items(polygon):
    """Items (code, x, y) of one contour: a pen lift and a point at every start
    of a drawn line, then the points, and the first point again to close the
    outline. Coordinates are rounded to item units."""
    items = []
    for k, v in enumerate(polygon):
        x, y = round(v.x), round(v.y)
        if k == 0 or v.lift:
            items.append((TYPE_PEN_LIFT, x, y))
            items.append((TYPE_POINT, x, y))
        elif (items[-1][1], items[-1][2]) != (x, y):
            items.append((v.detail * 10 + TYPE_POINT, x, y))
    x, y = round(polygon[0].x), round(polygon[0].y)
    items.append((TYPE_POINT, x, y))
    return items


def glyph_contours(rings, tie_width=None):
    """The contours (lists of items) of a glyph from its flattened rings; with
    a tie width, holes are cut open as in a stencil instead of bridged."""
    pieces = pieces_of(rings)
    if tie_width:
        polygons = _stencil_pieces(pieces, tie_width)
    else:
        polygons = [bridge_holes(outer, holes) for outer, holes in pieces]
    if len(polygons) > MAX_CONTOURS:
        # Joining pieces would draw the bridge between them as a hairline in
        # the fill colour (the kernel outlines every polygon it fills).
        raise ValueError(f"a glyph of {len(polygons)} pieces exceeds {MAX_CONTOURS} contours")
    return [contour_items(p) for p in polygons]


def _stencil_pieces(pieces, tie_width):
    """Stencil pieces: counters parted by a tie above and below; where that
    would make more pieces than a glyph may have, opened by one tie each."""
    parted = [p for outer, holes in pieces for p in cut_ties(outer, holes, tie_width)]
    if len(parted) <= MAX_CONTOURS:
        return parted
    opened = []
    for outer, holes in pieces:
        ring = open_counters(outer, holes, tie_width) if holes else outer
        opened.extend([ring] if ring is not None else cut_ties(outer, holes, tie_width))
    return opened
