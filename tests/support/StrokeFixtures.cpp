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

const std::vector<DigitFixture>& handDrawnDigits()
{
    // Pointer paths in board pixels, reported every 20 to 25 pixels as a steady finger is.
    static const std::vector<DigitFixture> digits{
        // Zeros: an oval begun at the top; one closed with an overlap, one left open by a finger's
        // width at the top, one drawn clockwise and narrower.
        {"zero closed", 0, area({frames(arc(400, 350, 70, 110, 270, -100, 24), 25)})},
        {"zero slightly open", 0, area({frames(arc(400, 350, 70, 110, 265, -80, 24), 25)})},
        {"zero clockwise narrow", 0, area({frames(arc(700, 350, 50, 120, 250, 620, 26), 25)})},
        // Ones: a plain stem, a slanted one, with a flag in one stroke and in two, with a foot.
        {"one plain", 1, area({frames({{400, 200}, {405, 450}}, 20)})},
        {"one slanted", 1, area({frames({{430, 200}, {390, 450}}, 20)})},
        {"one flag", 1, area({frames({{365, 250}, {402, 200}, {400, 450}}, 20)})},
        {"one flag in two strokes", 1,
         area({frames({{365, 250}, {402, 200}}, 20), frames({{402, 200}, {398, 450}}, 20)})},
        {"one foot", 1, area({frames({{400, 200}, {398, 450}}, 20), frames({{365, 452}, {435, 452}}, 20)})},
        {"one flag and foot", 1,
         area({frames({{365, 250}, {402, 200}, {400, 450}}, 20), frames({{355, 452}, {445, 450}}, 20)})},
        // Twos: the bow, the diagonal and the base meeting in a sharp corner, in a round one, and
        // in a corner that curls.
        {"two sharp base", 2, area({frames(path({arc(400, 270, 65, 60, 200, 400, 12), {{340, 450}, {470, 450}}}), 20)})},
        {"two round base", 2,
         area({frames(path({arc(400, 270, 65, 60, 200, 400, 12), arc(375, 430, 30, 20, 205, 90, 5), {{470, 450}}}), 20)})},
        {"two curled base", 2,
         area({frames(path({arc(400, 270, 65, 60, 200, 390, 12), {{380, 370}}, arc(380, 420, 40, 30, 210, 90, 4),
                             {{470, 450}}}),
                       20)})},
        // Threes: two round bows in one stroke and in two, and bows meeting in a point.
        {"three", 3, area({frames(path({arc(400, 270, 60, 55, 210, 450, 12), arc(400, 390, 70, 65, 270, 510, 12)}), 20)})},
        {"three in two strokes", 3,
         area({frames(arc(400, 270, 60, 55, 210, 450, 12), 20), frames(arc(400, 390, 70, 65, 270, 510, 12), 20)})},
        {"three pointed middle", 3,
         area({frames(path({arc(400, 270, 60, 55, 220, 440, 11), {{390, 328}}, arc(400, 395, 70, 65, 290, 500, 12)}), 20)})},
        // Sevens: bar and stem in one stroke, in two, and with a short slanted bar.
        {"seven one stroke", 7, area({frames({{330, 220}, {470, 220}, {380, 470}}, 20)})},
        {"seven two strokes", 7, area({frames({{330, 220}, {470, 220}}, 20), frames({{470, 222}, {380, 470}}, 20)})},
        {"seven short bar", 7, area({frames({{350, 225}, {460, 215}, {395, 470}}, 20)})},
    };
    return digits;
}

} // namespace fixtures
