#include "support/StrokeFixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fixtures {

namespace {

constexpr double STEP = 5;        // pixels between interpolated stamps
constexpr int BRUSH_RADIUS = 9;   // the stamp is 2 * 9 + 1 pixels square
constexpr int BRUSH_SIZE = 19;

// The board places a stamp on the whole pixel nearest to its centre.
bool stampFits(double x, double y)
{
    const int left = static_cast<int>(std::floor(x + 0.5)) - BRUSH_RADIUS;
    const int top = static_cast<int>(std::floor(y + 0.5)) - BRUSH_RADIUS;
    return left >= 0 && top >= 0 && left + BRUSH_SIZE <= BOARD_WIDTH && top + BRUSH_SIZE <= BOARD_HEIGHT;
}

void stamp(Stroke& s, double x, double y)
{
    if (stampFits(x, y)) {
        s.push_back(x);
        s.push_back(y);
    }
}

} // namespace

Stroke boardStroke(const Polyline& pointer)
{
    Stroke s;
    if (pointer.empty()) return s;
    double lastX = pointer[0].x;
    double lastY = pointer[0].y;
    stamp(s, lastX, lastY);
    s.push_back(lastX);
    s.push_back(lastY);
    for (std::size_t i = 1; i < pointer.size(); ++i) {
        const double px = pointer[i].x;
        const double py = pointer[i].y;
        if (px == lastX && py == lastY) continue;
        const double dx = px - lastX;
        const double dy = py - lastY;
        if (std::abs(dx) > std::abs(dy) && std::abs(dx) > STEP) {
            const double yStep = dy * STEP / std::abs(dx);
            while (std::abs(px - lastX) > STEP) {
                lastX += px > lastX ? STEP : -STEP;
                lastY += yStep;
                stamp(s, lastX, lastY);
            }
        } else if (std::abs(dy) > STEP) {
            const double xStep = dx * STEP / std::abs(dy);
            while (std::abs(py - lastY) > STEP) {
                lastY += py > lastY ? STEP : -STEP;
                lastX += xStep;
                stamp(s, lastX, lastY);
            }
        }
        lastX = px;
        lastY = py;
        stamp(s, px, py);
        s.push_back(px);
        s.push_back(py);
    }
    return s;
}

Polyline arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg, int moves)
{
    Polyline out;
    for (int i = 0; i <= moves; ++i) {
        const double deg = fromDeg + (toDeg - fromDeg) * i / moves;
        const double rad = deg * std::numbers::pi / 180;
        // Whole pixels, as pointer events report them.
        out.push_back({std::round(cx + rx * std::cos(rad)), std::round(cy + ry * std::sin(rad))});
    }
    return out;
}

Polyline path(std::initializer_list<Polyline> pieces)
{
    Polyline out;
    for (const Polyline& piece : pieces) {
        for (const Point& p : piece) {
            if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
            out.push_back(p);
        }
    }
    return out;
}

Polyline frames(const Polyline& pointer, double maxStep)
{
    Polyline out;
    for (std::size_t i = 0; i < pointer.size(); ++i) {
        if (i > 0) {
            const Point a = pointer[i - 1];
            const Point b = pointer[i];
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            const int parts = static_cast<int>(std::ceil(length / maxStep));
            for (int k = 1; k < parts; ++k)
                out.push_back({std::round(a.x + (b.x - a.x) * k / parts), std::round(a.y + (b.y - a.y) * k / parts)});
        }
        out.push_back(pointer[i]);
    }
    return out;
}

Area areaOfStrokes(std::vector<Stroke> strokes)
{
    Area a;
    for (const Stroke& s : strokes) {
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            a.left = std::min(a.left, s[i]);
            a.right = std::max(a.right, s[i]);
            a.top = std::min(a.top, s[i + 1]);
            a.bottom = std::max(a.bottom, s[i + 1]);
        }
    }
    a.strokes = std::move(strokes);
    return a;
}

Area area(std::initializer_list<Polyline> pointerStrokes)
{
    std::vector<Stroke> strokes;
    for (const Polyline& p : pointerStrokes) strokes.push_back(boardStroke(p));
    return areaOfStrokes(std::move(strokes));
}

} // namespace fixtures
