"""Stencil cuts: a stencil letter has no closed counters, so every hole of a
piece is opened by a vertical tie, a band with no ink, through its middle
(cut_ties, which parts the piece in two), or where a glyph would then have
too many pieces, by a single tie below or above the hole (open_counters,
which keeps the piece whole).

The band is taken out of the piece by keeping the parts of the piece on
either side of it, each found by splitting the piece's rings at a vertical
line: the parts of the rings on the kept side become chains from the point
where a ring enters that side to the point where it leaves it, and the chains
are joined along the line. Rings must be in order (outer rings
counter-clockwise, holes clockwise) and must not cross each other.
"""

from outline_geometry import Vertex, area, bounds, contains

# Rings this small (in square item units) left over by a cut are dropped.
_SLIVER_AREA = 4.0


def _mirror(rings, a):
    """Rings reflected at x = a, their order reversed so that outer rings stay
    counter-clockwise."""
    return [[Vertex(2 * a - v.x, v.y, v.detail) for v in reversed(r)] for r in rings]


def _keep_left(rings, a):
    """The parts of the region bounded by `rings` that lie left of x = a."""
    kept = []
    chains = []
    for ring in rings:
        n = len(ring)
        side = [v.x < a for v in ring]
        if all(side):
            kept.append(ring)
            continue
        if not any(side):
            continue
        # Start the walk at a vertex that begins the right-hand part, so that
        # every chain is met whole.
        start = next(i for i in range(n) if not side[i] and side[i - 1])
        chain = None
        for k in range(n):
            i = (start + k) % n
            p, q = ring[i], ring[(i + 1) % n]
            if side[i]:
                chain.append(p)
            if side[i] != side[(i + 1) % n]:
                t = (a - p.x) / (q.x - p.x)
                c = Vertex(a, p.y + t * (q.y - p.y))
                if side[i]:
                    chain.append(c)
                    chains.append(chain)
                    chain = None
                else:
                    chain = [c]
    # Along the line the region lies above each point where a chain leaves the
    # left side (the interior is left of the direction of travel), up to the
    # next point where a chain enters it.
    ends = sorted(
        [(c[-1].y, 1, k) for k, c in enumerate(chains)]
        + [(c[0].y, 0, k) for k, c in enumerate(chains)]
    )
    next_chain = {}
    for (y, kind, k), (y2, kind2, k2) in zip(ends, ends[1:]):
        if kind == 1:
            if kind2 != 0:
                raise ValueError("rings out of order at a stencil cut")
            next_chain[k] = k2
    used = set()
    for k in range(len(chains)):
        if k in used:
            continue
        ring = []
        j = k
        while j not in used:
            used.add(j)
            ring.extend(chains[j])
            j = next_chain[j]
        kept.append(ring)
    return kept


def _off_vertices(rings, a):
    """Moves a cut line off the rings' vertices."""
    while any(abs(v.x - a) < 1e-6 for r in rings for v in r):
        a += 1e-3
    return a


def split_band(rings, x0, x1):
    """The rings of the region with the band x0 < x < x1 taken out."""
    a = _off_vertices(rings, x0)
    left = _keep_left(rings, a)
    b = _off_vertices(rings, x1)
    right = _mirror(_keep_left(_mirror(rings, b), b), b)
    return [r for r in left + right if len(r) >= 3 and abs(area(r)) > _SLIVER_AREA]


def group_pieces(rings):
    """(outer, holes) pairs of rings in order: each hole goes to the smallest
    outer ring around it."""
    outers = [r for r in rings if area(r) > 0]
    holes = [r for r in rings if area(r) < 0]
    pieces = {id(o): (o, []) for o in outers}
    for h in holes:
        around = [o for o in outers if contains(o, h[0].x, h[0].y)]
        if around:
            pieces[id(min(around, key=area))][1].append(h)
    return list(pieces.values())


def _crossings(rings, x):
    """(y, ring index, edge index, crossing vertex) where the rings cross the
    vertical line x, bottom to top."""
    out = []
    for r, ring in enumerate(rings):
        n = len(ring)
        for i in range(n):
            p, q = ring[i], ring[(i + 1) % n]
            if (p.x < x) != (q.x < x):
                y = p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x)
                out.append((y, r, i, Vertex(x, y)))
    return sorted(out, key=lambda c: c[0])


def _open_downward(outer, hole, x0, x1):
    """The outer ring with the hole opened through the stroke below it by a
    channel between x0 and x1, or None when the stroke below the hole is not
    a single band of ink reaching the outer ring on both sides."""
    rings = [outer, hole]
    sides = []
    for x in (x0, x1):
        found = _crossings(rings, x)
        holes_at = [k for k, c in enumerate(found) if c[1] == 1]
        if not holes_at or holes_at[0] == 0 or found[holes_at[0] - 1][1] != 0:
            return None
        sides.append((found[holes_at[0] - 1], found[holes_at[0]]))
    (a0, b0), (a1, b1) = sides
    n, m = len(outer), len(hole)
    # Walking the outer ring (counter-clockwise) the bottom stroke passes x0
    # before x1, and walking the hole (clockwise) its bottom passes x1 before
    # x0; the parts between lie inside the channel and are dropped.
    cut_outer = (a1[2] - a0[2]) % n
    cut_hole = (b0[2] - b1[2]) % m
    if any(not x0 < outer[(a0[2] + k) % n].x < x1 for k in range(1, cut_outer + 1)):
        return None
    if any(not x0 < hole[(b1[2] + k) % m].x < x1 for k in range(1, cut_hole + 1)):
        return None
    ring = [a0[3], b0[3]]
    ring += [hole[(b0[2] + k) % m] for k in range(1, m - cut_hole + 1)]
    ring += [b1[3], a1[3]]
    ring += [outer[(a1[2] + k) % n] for k in range(1, n - cut_outer + 1)]
    return ring


def _flipped(ring):
    return [Vertex(v.x, -v.y, v.detail) for v in reversed(ring)]


def open_counters(outer, holes, width):
    """One piece without holes: every hole opened to the outside by a single
    tie of the given width, below the hole or else above it. None when a hole
    cannot be opened that way."""
    for hole in sorted(holes, key=lambda h: -bounds(h)[2]):
        xmin, _, xmax, _ = bounds(hole)
        centre = (xmin + xmax) / 2
        x0 = _off_vertices([outer, hole], centre - width / 2)
        x1 = _off_vertices([outer, hole], centre + width / 2)
        opened = _open_downward(outer, hole, x0, x1)
        if opened is None:
            opened = _open_downward(_flipped(outer), _flipped(hole), x0, x1)
            opened = _flipped(opened) if opened is not None else None
        if opened is None:
            return None
        outer = opened
    return outer


def cut_ties(outer, holes, width):
    """Pieces without holes covering the piece (outer, holes) less a tie of
    the given width through every hole."""
    pending = [(outer, holes)]
    done = []
    while pending:
        o, hs = pending.pop()
        if not hs:
            done.append(o)
            continue
        xmin, _, xmax, _ = bounds(max(hs, key=lambda h: -area(h)))
        centre = (xmin + xmax) / 2
        pending.extend(group_pieces(split_band([o] + hs, centre - width / 2, centre + width / 2)))
    return done
