/*
 * Does the rectangle and matrix arithmetic that placement, clipping and hit testing rest on.
 * Integer rectangles are half-open, with the right and bottom edges outside, and count as empty
 * without a positive size. Matrices take a point to (a*x + c*y + tx, b*x + d*y + ty); mapRect
 * carries a rectangle through one, and the rounding functions then choose its whole pixels.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

IntRect IntRect::united(const IntRect& o) const
{
    if (o.isEmpty())
        return *this;
    if (isEmpty())
        return o;
    int l = std::min(x, o.x);
    int t = std::min(y, o.y);
    int r = std::max(x + w, o.x + o.w);
    int b = std::max(y + h, o.y + o.h);
    return {l, t, r - l, b - t};
}

// Rectangles that do not meet give a zero size, not a negative one: columns 0 to 10 and 20 to 30
// give x 20 and width 0.
IntRect IntRect::intersected(const IntRect& o) const
{
    const int l = std::max(x, o.x);
    const int t = std::max(y, o.y);
    const int r = std::min(right(), o.right());
    const int b = std::min(bottom(), o.bottom());
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

// The strict comparisons leave touching rectangles apart: 0 to 10 and 10 to 20 share no pixel.
bool IntRect::overlaps(const IntRect& o) const
{
    return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool IntRect::holds(const IntRect& inner) const
{
    return !isEmpty() && inner.x >= x && inner.y >= y && inner.right() <= right() && inner.bottom() <= bottom();
}

// A negative n shrinks, down to a size of zero at the least.
IntRect IntRect::grown(int n) const
{
    if (isEmpty())
        return *this;
    return {x - n, y - n, std::max(0, w + 2 * n), std::max(0, h + 2 * n)};
}

namespace {

// The whole pixels between the rectangle's edges: the left and top ones taken to a pixel edge by
// first, the right and bottom ones by last.
template <typename First, typename Last>
IntRect pixelsBetween(const Rect& r, First first, Last last)
{
    const int x0 = static_cast<int>(first(r.x));
    const int y0 = static_cast<int>(first(r.y));
    const int x1 = static_cast<int>(last(r.right()));
    const int y1 = static_cast<int>(last(r.bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

constexpr double EPSILON = 1e-9;

} // namespace

IntRect outerPixels(const Rect& r)
{
    return pixelsBetween(r, [](double v) { return std::floor(v); }, [](double v) { return std::ceil(v); });
}

IntRect centresInside(const Rect& r)
{
    // Pixel i counts when its centre i + 0.5 is at or past the left edge and before the right one.
    // Edges 0.5 and 2.5 give pixels 0 and 1, so rectangles sharing an edge never claim the same
    // pixel.
    const auto centre = [](double v) { return std::ceil(v - 0.5); };
    return pixelsBetween(r, centre, centre);
}

IntRect nearestPixels(const Rect& r)
{
    // Edges are rounded, not the size: from 0.4 to 1.6 gives 0 to 2, two pixels for a width of
    // 1.2. Halves go away from zero.
    const auto nearest = [](double v) { return std::lround(v); };
    return pixelsBetween(r, nearest, nearest);
}

bool Matrix::isTranslation() const
{
    return std::abs(a - 1) < EPSILON && std::abs(b) < EPSILON && std::abs(c) < EPSILON && std::abs(d - 1) < EPSILON;
}

bool Matrix::isUpright() const
{
    return std::abs(b) < EPSILON && std::abs(c) < EPSILON;
}

// The result applies o first and this matrix second, so the parent's goes on the left. A parent
// with scale 2 and tx 10 puts a child's tx of 5 at 2 * 5 + 10 = 20.
Matrix Matrix::multiplied(const Matrix& o) const
{
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Matrix Matrix::inverted() const
{
    double det = a * d - b * c;
    // A scale of 0 lands here: such a matrix has no inverse, and the caller gets a default Matrix
    // with no sign of failure.
    if (det == 0 || !std::isfinite(det))
        return {};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted entries set just above, so the order matters.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Matrix Matrix::fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg)
{
    // Quarter turns are exact so that a rotated picture lands on whole pixels.
    double cs = 1;
    double sn = 0;
    if (rotationDeg != 0) {
        // fmod keeps the sign, so -90 is brought to 270 below, and 450 becomes 90; both then take
        // the exact branches.
        double r = std::fmod(rotationDeg, 360.0);
        if (r < 0)
            r += 360;
        if (r == 90) {
            cs = 0;
            sn = 1;
        } else if (r == 180) {
            cs = -1;
            sn = 0;
        } else if (r == 270) {
            cs = 0;
            sn = -1;
        } else if (r != 0) {
            double rad = r * M_PI / 180.0;
            cs = std::cos(rad);
            sn = std::sin(rad);
        }
    }
    // y points down on the screen, so this rotation turns clockwise as seen.
    Matrix m;
    m.a = cs * scaleX;
    m.b = sn * scaleX;
    m.c = -sn * scaleY;
    m.d = cs * scaleY;
    m.tx = x;
    m.ty = y;
    return m;
}

Rect Matrix::mapRect(const Rect& r) const
{
    // All four corners are needed, as a turn or a negative scale can make any of them the
    // outermost. A 10 x 4 rectangle at the origin turned by 90 degrees spans x -4 to 0 and y 0 to
    // 10.
    Point p[4] = {apply({r.x, r.y}), apply({r.x + r.w, r.y}), apply({r.x, r.y + r.h}), apply({r.x + r.w, r.y + r.h})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        b = std::max(b, q.y);
    }
    return {l, t, rr - l, b - t};
}

} // namespace platform
