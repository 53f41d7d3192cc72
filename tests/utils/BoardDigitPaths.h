// Pointer paths of hand-written digits and numbers, as a finger reports them frame by frame, for
// the tests of the board, the area manager and the answer cycle. Every digit reads right with the
// recognizer at widths of 50 to 170 pixels, and every number 0 to 100 written with them reads right
// through the area manager.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/StrokeFixtures.h"

namespace digitpaths {

using fixtures::Point;
using fixtures::Polyline;

// The pointer paths (one per stroke) of digit d written in a box w wide and 1.5 w high whose
// top-left corner is (x, y), in board pixels; frames of at most step pixels.
inline std::vector<Polyline> digit(int d, double x, double y, double w, double step = 12)
{
    using fixtures::arc;
    using fixtures::path;
    const double s = w / 100;
    auto P = [&](double px, double py) { return Point{std::round(x + px * s), std::round(y + py * s)}; };
    auto A = [&](double cx, double cy, double rx, double ry, double a0, double a1, int n) {
        return arc(x + cx * s, y + cy * s, rx * s, ry * s, a0, a1, n);
    };
    auto F = [&](const Polyline& p) { return fixtures::frames(p, step); };
    switch (d) {
    case 0: return {F(A(50, 75, 45, 75, -90, 270, 36))};
    case 1: return {F(Polyline{P(60, 0), P(50, 150)})};
    case 2: return {F(path({A(50, 45, 45, 40, 200, 390, 20), Polyline{P(0, 150), P(100, 150)}}))};
    case 3: return {F(path({A(50, 38, 42, 38, 200, 450, 20), A(50, 112, 48, 38, -90, 160, 20)}))};
    case 4: return {F(Polyline{P(60, 0), P(0, 100), P(100, 100)}), F(Polyline{P(70, 40), P(70, 150)})};
    case 5: return {F(path({Polyline{P(15, 0), P(10, 65)}, A(50, 102, 48, 48, -120, 150, 20)})), F(Polyline{P(15, 0), P(90, 0)})};
    case 6: return {F(path({A(80, 60, 70, 60, -60, -180, 10), A(50, 110, 40, 40, 180, 540, 30)}))};
    case 7: return {F(Polyline{P(0, 0), P(100, 0)}), F(Polyline{P(100, 0), P(40, 150)})};
    case 8: return {F(path({A(50, 37, 35, 37, 90, -270, 30), A(50, 112, 45, 38, -90, 270, 30)}))};
    default: return {F(path({A(50, 40, 45, 40, 0, 360, 30), Polyline{P(95, 40), P(90, 150)}}))};
    }
}

// The paths of a whole number written left to right from (x, y), digits w wide and gap x w apart.
inline std::vector<Polyline> number(int value, double x, double y, double w, double gap = 0.4, double step = 12)
{
    std::vector<Polyline> out;
    for (char c : std::to_string(value)) {
        for (Polyline& p : digit(c - '0', x, y, w, step))
            out.push_back(std::move(p));
        x += w * (1 + gap);
    }
    return out;
}

} // namespace digitpaths
