#pragma once
// Plain 2D geometry shared by the display tree, the display list, the drawers and the hit test.
#include <cstdint>

namespace platform {

// A point in some coordinate space (design units, pixels, ...).
struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle; w and h are never negative for a valid rectangle.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    // True when (px, py) lies inside; the left and top edges are inside, the right and bottom are not.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool isEmpty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// A whole-pixel rectangle (pixel buffers, changed areas, clip rectangles).
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool isEmpty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    // Pixels covered (0 when empty).
    int64_t area() const { return isEmpty() ? 0 : int64_t{w} * h; }
    // The smallest rectangle holding both; an empty side is ignored.
    IntRect united(const IntRect& o) const;
    // The pixels inside both (empty when they do not meet).
    IntRect intersected(const IntRect& o) const;
    // True when the two share a pixel.
    bool overlaps(const IntRect& o) const;
    // True when every pixel of inner lies in this rectangle, which is not empty.
    bool holds(const IntRect& inner) const;
    // n pixels wider on every side (narrower for a negative n); an empty rectangle stays as it is.
    IntRect grown(int n) const;
    bool operator==(const IntRect&) const = default;
};

// The whole pixels of a rectangle of pixel coordinates: every pixel it touches; those whose centres
// lie inside it; its edges rounded to the nearest pixel edges (a clip rectangle).
IntRect outerPixels(const Rect& r);
IntRect centresInside(const Rect& r);
IntRect nearestPixels(const Rect& r);

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: first o, then this.
    Matrix multiplied(const Matrix& o) const;
    // The inverse; the identity when the matrix cannot be inverted (a zero scale).
    Matrix inverted() const;
    // The transform of a display object: scale, then rotation (degrees, clockwise on screen), then move.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg);
    // Bounds of a transformed rectangle.
    Rect mapRect(const Rect& r) const;
    // A move alone (no scale, turn or skew, within rounding): drawn as a copy of whole pixels.
    bool isTranslation() const;
    // Axes kept upright (scaled or mirrored at most): a rectangle maps to a rectangle.
    bool isUpright() const;
    bool operator==(const Matrix&) const = default;
};

} // namespace platform
