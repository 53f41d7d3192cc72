#include "utils/VectorCollectorClip.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace vcclip {

namespace {

// A finite double as a whole number times a power of two: |x| = mantissa x 2^exponent.
struct Exact {
    uint64_t mantissa = 0;  // below 2^53; 0 for zero
    int exponent = 0;
    bool negative = false;
};

Exact exactOf(double x)
{
    Exact e;
    if (x == 0)
        return e;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1), subnormals too
    e.mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    e.exponent = exponent - 53;
    e.negative = x < 0;
    return e;
}

// The whole 128-bit product of two 64-bit numbers.
struct Wide {
    uint64_t hi;
    uint64_t lo;
};

Wide multiply(uint64_t a, uint64_t b)
{
    const uint64_t aLo = a & 0xFFFFFFFFu;
    const uint64_t aHi = a >> 32;
    const uint64_t bLo = b & 0xFFFFFFFFu;
    const uint64_t bHi = b >> 32;
    const uint64_t ll = aLo * bLo;
    const uint64_t lh = aLo * bHi;
    const uint64_t hl = aHi * bLo;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    return {aHi * bHi + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xFFFFFFFFu)};
}

// A whole number wide enough for a sum of a few products of any two finite doubles, each shifted
// to a common lowest power of two: the exponents of such products span some 4,100 bits.
constexpr int LIMBS = 70;
using Big = std::array<uint64_t, LIMBS>;

void addShifted(Big& sum, Wide value, int shift)
{
    const int word = shift / 64;
    const int bit = shift % 64;
    const uint64_t parts[3] = {value.lo << bit, bit ? (value.hi << bit) | (value.lo >> (64 - bit)) : value.hi,
                               bit ? value.hi >> (64 - bit) : 0};
    uint64_t carry = 0;
    for (int i = word; i < LIMBS; ++i) {
        const uint64_t add = i - word < 3 ? parts[i - word] : 0;
        if (i - word >= 3 && carry == 0)
            break;
        const uint64_t once = sum[i] + add;
        const uint64_t twice = once + carry;
        carry = static_cast<uint64_t>(once < add) + static_cast<uint64_t>(twice < carry);
        sum[i] = twice;
    }
}

int compare(const Big& a, const Big& b)
{
    for (int i = LIMBS - 1; i >= 0; --i) {
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

int signOf(double d)
{
    return (d > 0) - (d < 0);
}

// Where the segment crosses into or out of one slab of the box (an edge's line), or one of its ends.
struct Event {
    enum Kind { Start, End, XEdge, YEdge };
    Kind kind;
    double at;  // the edge's x (XEdge) or y (YEdge)
};

// The segment from a to b against the box [left, right] x [top, bottom].
struct Clipper {
    Point a, b;
    double left, top, right, bottom, tolerance;
    int dx, dy;  // the signs of b - a

    static bool isEnd(Event e) { return e.kind == Event::Start || e.kind == Event::End; }

    // The order of two events along the segment: negative when e comes first. An event at the
    // edge x = X lies at t = (X - ax) / (bx - ax), and likewise in y; two edges of different axes
    // are ordered by the side of the line their corner lies on.
    int order(Event e, Event f) const
    {
        if (isEnd(e) && isEnd(f))
            return (e.kind == Event::End) - (f.kind == Event::End);
        if (isEnd(e) || (e.kind == Event::YEdge && f.kind == Event::XEdge))
            return -order(f, e);
        const bool onX = e.kind == Event::XEdge;
        const int d = onX ? dx : dy;
        if (isEnd(f)) {
            const Point end = f.kind == Event::Start ? a : b;
            return signOf(e.at - (onX ? end.x : end.y)) * d;
        }
        if (e.kind == f.kind)
            return signOf(e.at - f.at) * d;
        return -orientation(a, b, {e.at, f.at}) * dx * dy;  // e at x = X, f at y = Y
    }

    // Where the line crosses the edge x = at (or y = at) between lo and hi: the sign of orientation
    // along the edge changes there, rising with the coordinate as the line's side turns.
    double crossing(bool onX, double at, double lo, double hi) const
    {
        const int rising = onX ? dx : -dy;
        auto side = [&](double along) {
            return (onX ? orientation(a, b, {at, along}) : orientation(a, b, {along, at})) * rising;
        };
        if (side(lo) >= 0)
            return lo;
        if (side(hi) <= 0)
            return hi;
        for (int i = 0; i < 2200 && !(hi - lo <= tolerance); ++i) {
            const double mid = lo / 2 + hi / 2;
            if (!(mid > lo && mid < hi))
                break;
            const int s = side(mid);
            if (s == 0)
                return mid;
            (s < 0 ? lo : hi) = mid;
        }
        return lo / 2 + hi / 2;
    }

    Point pointOf(Event e) const
    {
        switch (e.kind) {
        case Event::Start: return a;
        case Event::End: return b;
        case Event::XEdge: return {e.at, crossing(true, e.at, top, bottom)};
        default: return {crossing(false, e.at, left, right), e.at};
        }
    }
};

} // namespace

int orientation(Point a, Point b, Point c)
{
    // (b - a) x (c - a) = bx cy - bx ay - ax cy - by cx + by ax + ay cx, each product whole.
    const Exact ax = exactOf(a.x), ay = exactOf(a.y), bx = exactOf(b.x), by = exactOf(b.y);
    const Exact cx = exactOf(c.x), cy = exactOf(c.y);
    struct Term {
        const Exact& f;
        const Exact& g;
        bool subtracted;
    };
    const Term terms[6] = {{bx, cy, false}, {bx, ay, true}, {ax, cy, true},
                           {by, cx, true},  {by, ax, false}, {ay, cx, false}};
    bool any = false;
    int lowest = 0;
    for (const Term& t : terms) {
        if (t.f.mantissa == 0 || t.g.mantissa == 0)
            continue;
        const int e = t.f.exponent + t.g.exponent;
        lowest = any ? std::min(lowest, e) : e;
        any = true;
    }
    if (!any)
        return 0;
    Big plus{};
    Big minus{};
    for (const Term& t : terms) {
        if (t.f.mantissa == 0 || t.g.mantissa == 0)
            continue;
        const bool negative = t.f.negative != t.g.negative ? !t.subtracted : t.subtracted;
        addShifted(negative ? minus : plus, multiply(t.f.mantissa, t.g.mantissa),
                   t.f.exponent + t.g.exponent - lowest);
    }
    return compare(plus, minus);
}

bool clipToBox(Point a, Point b, double left, double top, double right, double bottom, double tolerance,
               Point& start, Point& end)
{
    for (double v : {a.x, a.y, b.x, b.y, left, top, right, bottom}) {
        if (!std::isfinite(v))
            return false;
    }
    const Clipper c{a, b, left, top, right, bottom, tolerance, signOf(b.x - a.x), signOf(b.y - a.y)};
    // Parallel to an axis: the segment lies within that slab or misses the box.
    if (c.dx == 0 && (a.x < left || a.x > right))
        return false;
    if (c.dy == 0 && (a.y < top || a.y > bottom))
        return false;
    // The latest entry and the earliest exit, the ends themselves included.
    Event first{Event::Start, 0};
    Event last{Event::End, 0};
    if (c.dx != 0) {
        const Event in{Event::XEdge, c.dx > 0 ? left : right};
        const Event out{Event::XEdge, c.dx > 0 ? right : left};
        if (c.order(first, in) < 0)
            first = in;
        if (c.order(out, last) < 0)
            last = out;
    }
    if (c.dy != 0) {
        const Event in{Event::YEdge, c.dy > 0 ? top : bottom};
        const Event out{Event::YEdge, c.dy > 0 ? bottom : top};
        if (c.order(first, in) < 0)
            first = in;
        if (c.order(out, last) < 0)
            last = out;
    }
    if (c.order(first, last) > 0)
        return false;
    start = c.pointOf(first);
    end = c.pointOf(last);
    return true;
}

} // namespace vcclip
