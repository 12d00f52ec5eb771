// The capability codes of a device entry: 92 numeric and 104 string
// capabilities, each a two-character, case-sensitive code. Each set is one
// list, X(name, meaning), from which the enumerators, the code texts and the
// meanings are made, so a code is written down once. The enumerators are the
// indexes into the capability set; their order is the sort order of the codes
// compared as unsigned bytes (upper case before lower case), so the code
// tables can be searched by binary search.
#pragma once

#include <cstdint>
#include <string_view>

// A name is its code, except or_ for the code "or", which C++ reserves; the
// code is the first two characters of the name.
// clang-format off
#define QOR_NUMERIC_CAPABILITIES(X)                                                               \
    X(CT, "true colour: colours go out as index, red, green, blue")                               \
    X(IL, "interlace setting a driver library gets by default")                                   \
    X(IT, "image type for a driver library; 2 to 4 make an image device")                         \
    X(PX, "pixel aspect x a driver library gets by default")                                      \
    X(PY, "pixel aspect y a driver library gets by default")                                      \
    X(SP, "sorted-palette setting a driver library gets by default")                              \
    X(TC, "transparent colour a driver library gets by default")                                  \
    X(TM, "hardware-text variant of the renderer's text path")                                    \
    X(bb, "stored, read by nothing")                                                              \
    X(bc, "rows of the picture: image height, built-in window height")                            \
    X(bd, "bottom limit of the device")                                                           \
    X(bg, "background colour index when bk is absent")                                            \
    X(bm, "stored, read by nothing")                                                              \
    X(bu, "stored, read by nothing")                                                              \
    X(bv, "bottom of the viewport (default: bd)")                                                 \
    X(c1, "stored, read by nothing")                                                              \
    X(c2, "stored, read by nothing")                                                              \
    X(c3, "stored, read by nothing")                                                              \
    X(c4, "stored, read by nothing")                                                              \
    X(c5, "stored, read by nothing")                                                              \
    X(c6, "stored, read by nothing")                                                              \
    X(c7, "stored, read by nothing")                                                              \
    X(c8, "stored, read by nothing")                                                              \
    X(c9, "stored, read by nothing")                                                              \
    X(ch, "stored, read by nothing")                                                              \
    X(cl, "close the output at the end of the picture")                                           \
    X(co, "number of device colours")                                                             \
    X(cs, "number of hardware character sizes in hx and hy")                                      \
    X(da, "stored, read by nothing")                                                              \
    X(dl, "download the colour table at open and close")                                          \
    X(dt, "condition for boxes in polygon mode 3")                                                \
    X(dz, "character size mode: 1 width, 2 height, 3 both, 4 any")                                \
    X(ef, "stored, read by nothing")                                                              \
    X(fd, "line spacing of software solid fill")                                                  \
    X(fn, "stored, read by nothing")                                                              \
    X(hd, "2: dashed lines drawn in software")                                                    \
    X(hl, "stored, read by nothing")                                                              \
    X(hs, "colour table entries go out as hue, lightness, saturation")                            \
    X(ic, "built-in window takes the icon \"graf\"")                                              \
    X(in, "stored, read by nothing")                                                              \
    X(it, "stored, read by nothing")                                                              \
    X(jf, "stored, read by nothing")                                                              \
    X(jl, "stored, read by nothing")                                                              \
    X(ky, "stored, read by nothing")                                                              \
    X(lb, "stored, read by nothing")                                                              \
    X(lc, "left of the built-in window")                                                          \
    X(ld, "left limit of the device")                                                             \
    X(lf, "stored, read by nothing")                                                              \
    X(lm, "stored, read by nothing")                                                              \
    X(lo, "stored, read by nothing")                                                              \
    X(ls, "number of hardware line styles (1: dashes in software)")                               \
    X(lv, "left of the viewport (default: ld)")                                                   \
    X(lw, "number of hardware line widths")                                                       \
    X(lx, "stored, read by nothing; 0 with dz 4")                                                 \
    X(ly, "stored, read by nothing; 0 with dz 4")                                                 \
    X(mp, "points per polyline batch")                                                            \
    X(mr, "stored, read by nothing")                                                              \
    X(nb, "0: character-cell device; with nv, boxes in polygon mode 2")                           \
    X(nd, "stored, read by nothing")                                                              \
    X(nv, "condition for boxes in polygon mode 2")                                                \
    X(or_, "page orientation: 0 landscape (10:7), 1 portrait (7:10)")                             \
    X(pf, "fill in polygon mode 3: 3 always solid, 4 boxes recognised")                           \
    X(pg, "number of fill patterns")                                                              \
    X(pi, "stored, read by nothing")                                                              \
    X(pk, "stored, read by nothing")                                                              \
    X(pl, "polygon mode 1, 2 or 3")                                                               \
    X(pn, "no line-colour change while attribute 5 is not 0")                                     \
    X(pw, "batch polylines in pb, ps, pe instead of segments")                                    \
    X(rb, "stored, read by nothing")                                                              \
    X(rc, "columns of the picture: image width, built-in window width")                           \
    X(rd, "right limit of the device")                                                            \
    X(rm, "stored, read by nothing")                                                              \
    X(rv, "right of the viewport (default: rd)")                                                  \
    X(sc, "remember colours sent: 1 line and fill, 2 background")                                 \
    X(se, "stored, read by nothing")                                                              \
    X(si, "stored, read by nothing")                                                              \
    X(sl, "stored, read by nothing")                                                              \
    X(sq, "stored, read by nothing")                                                              \
    X(st, "stored, read by nothing")                                                              \
    X(sx, "stored, read by nothing; 0 with dz 4")                                                 \
    X(sy, "stored, read by nothing; 0 with dz 4")                                                 \
    X(tb, "stored, read by nothing")                                                              \
    X(tc, "top of the built-in window")                                                           \
    X(td, "top limit of the device")                                                              \
    X(th, "emulated line thickness in device units (above 1)")                                    \
    X(tm, "stored, read by nothing")                                                              \
    X(tv, "top of the viewport (default: td)")                                                    \
    X(uh, "upper-case the letters a to f of formatted output")                                    \
    X(va, "stored, read by nothing")                                                              \
    X(vs, "1: keep the picture's aspect ratio in the viewport")                                   \
    X(xs, "stored, read by nothing")                                                              \
    X(ys, "stored, read by nothing")

// An entry's place in this list is its index, so a new code has to go where its bytes sort: digits
// come before letters, which puts l0 to l9 ahead of lp, and upper case comes before lower case,
// which puts ME ahead of ac. An entry out of order could be missed by the binary search in
// search(). Case keeps codes apart: GE has index 2 and ge has index 41. The styles l0 to l9 take
// the consecutive indexes 51 to 60, and m1 to m9 take 62 to 70. No code stands in both this list
// and the numeric one.
#define QOR_STRING_CAPABILITIES(X)                                                                \
    X(AM, "escape operation that nothing issues")                                                 \
    X(EG, "escape operation that nothing issues")                                                 \
    X(GE, "escape operation that nothing issues")                                                 \
    X(GM, "escape operation that nothing issues")                                                 \
    X(GO, "escape operation that nothing issues")                                                 \
    X(MB, "begin a hot region: URL, region-only flag")                                            \
    X(ME, "end a hot region")                                                                     \
    X(ac, "one text character listed in at")                                                      \
    X(at, "the characters that go out through ac")                                                \
    X(bk, "background list: index/red/green/blue")                                                \
    X(bp, "stored, read by nothing")                                                              \
    X(bs, "begin a text at x, y")                                                                 \
    X(bx, "axis-parallel rectangle by two opposite corners")                                      \
    X(ca, "attribute 10")                                                                         \
    X(cc, "line colour")                                                                          \
    X(ce, "attribute 6: outline flag")                                                            \
    X(cf, "fill colour")                                                                          \
    X(cg, "stored, read by nothing")                                                              \
    X(ci, "attribute 2")                                                                          \
    X(ck, "attribute 11")                                                                         \
    X(cm, "colour map list")                                                                      \
    X(cn, "attribute 9: fill pattern")                                                            \
    X(cp, "attribute 5")                                                                          \
    X(cr, "stored, read by nothing")                                                              \
    X(ct, "attribute 7: fill type")                                                               \
    X(cw, "attribute 4: line width")                                                              \
    X(db, "begin the colour table")                                                               \
    X(dc, "one colour table entry")                                                               \
    X(de, "end the colour table")                                                                 \
    X(dm, "stored, read by nothing")                                                              \
    X(ds, "line segment x0, y0, x1, y1")                                                          \
    X(dx, "list of 20 integers, read by nothing")                                                 \
    X(dy, "list of 20 integers, read by nothing")                                                 \
    X(ek, "stored, read by nothing")                                                              \
    X(el, "stored, read by nothing")                                                              \
    X(ep, "stored, read by nothing")                                                              \
    X(es, "stored, read by nothing")                                                              \
    X(et, "end of the picture")                                                                   \
    X(ev, "stored, read by nothing")                                                              \
    X(fi, "output destination, or @ and a driver library name")                                   \
    X(gb, "begin a polygon: number of vertices - 1")                                              \
    X(ge, "last vertex, end of the polygon")                                                      \
    X(gi, "graphics initialisation with the viewport")                                            \
    X(gm, "first vertex of a filled polygon")                                                     \
    X(gs, "one polygon vertex")                                                                   \
    X(gt, "graphics termination")                                                                 \
    X(hr, "stored, read by nothing")                                                              \
    X(hx, "hardware character widths list")                                                       \
    X(hy, "hardware character heights list")                                                      \
    X(ih, "icon title (default as wh), read by nothing")                                          \
    X(kp, "stored, read by nothing")                                                              \
    X(l0, "line style 0; also for l1 to l9 when absent")                                          \
    X(l1, "line style 1")                                                                         \
    X(l2, "line style 2")                                                                         \
    X(l3, "line style 3")                                                                         \
    X(l4, "line style 4")                                                                         \
    X(l5, "line style 5")                                                                         \
    X(l6, "line style 6")                                                                         \
    X(l7, "line style 7")                                                                         \
    X(l8, "line style 8")                                                                         \
    X(l9, "line style 9")                                                                         \
    X(lp, "stored, read by nothing")                                                              \
    X(m1, "read by nothing; also for m2 to m9 when absent")                                       \
    X(m2, "read by nothing (default: m1)")                                                        \
    X(m3, "read by nothing (default: m1)")                                                        \
    X(m4, "read by nothing (default: m1)")                                                        \
    X(m5, "read by nothing (default: m1)")                                                        \
    X(m6, "read by nothing (default: m1)")                                                        \
    X(m7, "read by nothing (default: m1)")                                                        \
    X(m8, "read by nothing (default: m1)")                                                        \
    X(m9, "read by nothing (default: m1)")                                                        \
    X(ma, "marker characters list")                                                               \
    X(mi, "mode initialisation with the viewport")                                                \
    X(ms, "move to x, y")                                                                         \
    X(mt, "mode termination")                                                                     \
    X(np, "stored, read by nothing")                                                              \
    X(ot, "one text character (built-in driver: the whole text)")                                 \
    X(pa, "pause prompt at the end of the picture")                                               \
    X(pb, "begin a polyline: x0, y0, number of points")                                           \
    X(pd, "pen down")                                                                             \
    X(pe, "end a polyline at its last point")                                                     \
    X(pp, "stored, read by nothing")                                                              \
    X(ps, "one polyline point")                                                                   \
    X(pt, "stored, read by nothing")                                                              \
    X(pu, "pen up")                                                                               \
    X(ra, "pixel aspect ratio, a real number")                                                    \
    X(sb, "background colour")                                                                    \
    X(sp, "stored, read by nothing")                                                              \
    X(tf, "text font: name and two integers")                                                     \
    X(tg, "text angle")                                                                           \
    X(tj, "text justification: horizontal, vertical")                                             \
    X(tl, "stored, read by nothing")                                                              \
    X(tp, "stored, read by nothing")                                                              \
    X(tq, "text quality")                                                                         \
    X(tr, "cleared at every device open, read by nothing")                                        \
    X(ts, "text size: width, height")                                                             \
    X(tt, "end of a text")                                                                        \
    X(vp, "stored, read by nothing")                                                              \
    X(wh, "window title of the built-in driver")                                                  \
    X(xp, "list of 9 integers, read by nothing")                                                  \
    X(yp, "list of 9 integers, read by nothing")                                                  \
    X(zh, "hue list of the colour table")                                                         \
    X(zl, "lightness list of the colour table")                                                   \
    X(zs, "saturation list of the colour table")
// clang-format on

namespace qor::device {

// Keeps the name and drops the meaning. The comma belongs to the macro, so each entry ends with
// one and Count can follow the last entry directly. The lists above expand X only where they are
// used, which is why this macro may be defined after them. It is needed for the two enumerations
// only and is undefined behind them; the source file with the tables passes its own macros to the
// same lists.
#define QOR_CAPABILITY_ENUMERATOR(name, meaning) name,

namespace NumCap {
// The values count up from 0 in list order: CT is 0, IL is 1, IT is 2, and Count, behind the last
// entry, is the number of codes. Inserting a code shifts the value of every later one, so code
// that uses the enumerators has to be rebuilt, and an index kept as a plain number would then mean
// another capability. The enumeration is unscoped, so its values convert to int without a cast and
// can index the tables, while the namespace keeps short names such as in, pi and st from spreading
// into qor::device.
enum Code : int { QOR_NUMERIC_CAPABILITIES(QOR_CAPABILITY_ENUMERATOR) Count };
}  // namespace NumCap

namespace StrCap {
// A separate namespace is needed because both enumerations define Count. It also keeps the sets
// apart for the reader, as the same number means different things in each: 2 is IT among the
// numeric codes but GE here. An index is therefore only meaningful together with its set, and
// since both kinds convert to int, the compiler does not object when a value of one is used on a
// table of the other. JimBeg and JimEnd send MB and ME, which are 5 and 6.
enum Code : int { QOR_STRING_CAPABILITIES(QOR_CAPABILITY_ENUMERATOR) Count };
}  // namespace StrCap

#undef QOR_CAPABILITY_ENUMERATOR

// Taken from the enumeration instead of being written as a number, so the dimensions of the
// numeric code and meaning tables follow the list. Valid indexes run from 0 to kNumericCount - 1,
// that is 0 to 91. It is a compile-time constant, as an array bound requires, and inline makes it
// one and the same object in every source file that includes this header.
inline constexpr int kNumericCount = NumCap::Count;
// The same for the string codes: valid indexes run from 0 to 103, the last being zs. Count itself
// is no capability, so a loop over the set has to stop before it.
inline constexpr int kStringCount = StrCap::Count;
// Adding or removing a code stops the build here until the expected number is changed as well,
// which makes a change in the size of a set a deliberate step. Only the sizes are compared: two
// entries that trade places leave both counts as they are and still compile, so the sort order has
// to be checked by hand whenever a list is edited.
static_assert(kNumericCount == 92 && kStringCount == 104);

// The two-character code of each capability, NUL-terminated, in enumerator
// order.
extern const char kNumericCodes[kNumericCount][3];
// Each row holds three bytes, the two characters of the code and the NUL, so a row can be used as
// an ordinary C string; the search reads only the first two bytes. Row 5 holds "MB", the code of
// StrCap::MB. The extern matters: a const array at namespace scope would otherwise be local to its
// source file, and the definitions get external linkage because their file includes this header
// first.
extern const char kStringCodes[kStringCount][3];

// What each capability is for, in enumerator order.
extern const std::string_view kNumericMeanings[kNumericCount];
// Runs parallel to kStringCodes, so one index gives both the code and its description: index 6 is
// "ME" with "end a hot region". The views refer to string literals, which live as long as the
// program, so a view may be kept or copied without caring about ownership. The texts are for
// people to read; neither search looks at them.
extern const std::string_view kStringMeanings[kStringCount];

// Index of a code in its set, or -1 when the code does not belong to it.
int findNumericCode(std::uint8_t first, std::uint8_t second);
// The result can be used as a StrCap value, but -1 has to be ruled out before it serves as an
// index. Bytes are taken unsigned, so one above 127 sorts behind the letters instead of turning
// negative. For 'M', 'E' the search looks at indexes 51 (l0), 25 (cw), 12 (bx), 5 (MB), 8 (at) and
// then 6, where it finds ME. With 'm', 'e' it ends at -1, as case counts. A caller that does not
// know which kind a code is can try both functions, since at most one of them finds it.
int findStringCode(std::uint8_t first, std::uint8_t second);

}  // namespace qor::device
