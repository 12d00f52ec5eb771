// The capability codes of a device entry: 92 numeric and 104 string
// capabilities, each a two-character, case-sensitive code. The enumerators are
// the indexes into the capability set; their order is the sort order of the
// codes compared as unsigned bytes (upper case before lower case), so the code
// tables can be searched by binary search.
#pragma once

#include <cstdint>

namespace qor::device {

// clang-format off
namespace NumCap {
enum Code : int {
    CT, IL, IT, PX, PY, SP, TC, TM, bb, bc, bd, bg, bm, bu, bv, c1, c2, c3, c4, c5, c6, c7, c8,
    c9, ch, cl, co, cs, da, dl, dt, dz, ef, fd, fn, hd, hl, hs, ic, in, it, jf, jl, ky, lb, lc,
    ld, lf, lm, lo, ls, lv, lw, lx, ly, mp, mr, nb, nd, nv, or_, pf, pg, pi, pk, pl, pn, pw, rb,
    rc, rd, rm, rv, sc, se, si, sl, sq, st, sx, sy, tb, tc, td, th, tm, tv, uh, va, vs, xs, ys,
    Count
};
}  // namespace NumCap

namespace StrCap {
enum Code : int {
    AM, EG, GE, GM, GO, MB, ME, ac, at, bk, bp, bs, bx, ca, cc, ce, cf, cg, ci, ck, cm, cn, cp,
    cr, ct, cw, db, dc, de, dm, ds, dx, dy, ek, el, ep, es, et, ev, fi, gb, ge, gi, gm, gs, gt,
    hr, hx, hy, ih, kp, l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, lp, m1, m2, m3, m4, m5, m6, m7,
    m8, m9, ma, mi, ms, mt, np, ot, pa, pb, pd, pe, pp, ps, pt, pu, ra, sb, sp, tf, tg, tj, tl,
    tp, tq, tr, ts, tt, vp, wh, xp, yp, zh, zl, zs,
    Count
};
}  // namespace StrCap
// clang-format on

inline constexpr int kNumericCount = NumCap::Count;
inline constexpr int kStringCount = StrCap::Count;
static_assert(kNumericCount == 92 && kStringCount == 104);

// The two-character code of each capability, in enumerator order.
extern const char *const kNumericCodes[kNumericCount];
extern const char *const kStringCodes[kStringCount];

// Index of a code in its set, or -1 when the code does not belong to it.
int findNumericCode(std::uint8_t first, std::uint8_t second);
int findStringCode(std::uint8_t first, std::uint8_t second);

}  // namespace qor::device
