"""Plane geometry on the rings of a glyph outline.

A ring is a closed list of Vertex, its last vertex joined to its first. With
y pointing up, outer rings run counter-clockwise (positive area) and holes
clockwise once a glyph has been put in order.
"""

from dataclasses import dataclass


@dataclass
class Vertex:
    x: float
    y: float
    detail: int = 0  # 0 for the outline's own points, higher for points that
    # only refine a curve
    lift: bool = False  # the outline is not drawn from the previous vertex here


def area(ring):
    s = 0.0
    n = len(ring)
    for i in range(n):
        p, q = ring[i], ring[(i + 1) % n]
        s += p.x * q.y - q.x * p.y
    return s / 2


def bounds(ring):
    xs = [v.x for v in ring]
    ys = [v.y for v in ring]
    return min(xs), min(ys), max(xs), max(ys)


def contains(ring, x, y):
    """Even-odd test of the point (x, y) against the ring."""
    inside = False
    n = len(ring)
    for i in range(n):
        p, q = ring[i], ring[(i + 1) % n]
        if (p.y > y) != (q.y > y):
            cx = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)
            if cx > x:
                inside = not inside
    return inside


def _orient(ax, ay, bx, by, cx, cy):
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)


def segments_meet(a, b, c, d):
    """Whether the closed segments ab and cd have a point in common."""
    d1 = _orient(c.x, c.y, d.x, d.y, a.x, a.y)
    d2 = _orient(c.x, c.y, d.x, d.y, b.x, b.y)
    d3 = _orient(a.x, a.y, b.x, b.y, c.x, c.y)
    d4 = _orient(a.x, a.y, b.x, b.y, d.x, d.y)
    if ((d1 > 0 and d2 < 0) or (d1 < 0 and d2 > 0)) and (
        (d3 > 0 and d4 < 0) or (d3 < 0 and d4 > 0)
    ):
        return True

    def on(p, q, r):  # r on segment pq, given collinear
        return min(p.x, q.x) <= r.x <= max(p.x, q.x) and min(p.y, q.y) <= r.y <= max(p.y, q.y)

    return (
        (d1 == 0 and on(c, d, a))
        or (d2 == 0 and on(c, d, b))
        or (d3 == 0 and on(a, b, c))
        or (d4 == 0 and on(a, b, d))
    )


def ring_edges(ring):
    n = len(ring)
    return [(ring[i], ring[(i + 1) % n]) for i in range(n)]


def reversed_ring(ring):
    return [ring[0]] + ring[:0:-1]


def same_point(p, q):
    return p.x == q.x and p.y == q.y
