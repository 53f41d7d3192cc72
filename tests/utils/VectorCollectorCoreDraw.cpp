/*
 * Computes three digit-like drawings from fixed formulas, so every call yields the same points,
 * stored as alternating x and y with y growing downwards.
 */
#include "VectorCollectorCoreDraw.h"

#include <cmath>

namespace coretest {

std::vector<Stroke> zeroStrokes()
{
    Stroke s;
    // The angle ends at 46 * 0.14 = 6.44, just past a full turn of 6.28, so the ends overlap
    // slightly.
    for (int i = 0; i <= 46; ++i) {
        const double a = i * 0.14;
        s.push_back(300 + 60 * std::sin(a) + 3 * std::sin(5 * a));
        s.push_back(400 - 95 * std::cos(a));
    }
    return {s};
}

std::vector<Stroke> twoStrokes()
{
    Stroke s;
    for (int i = 0; i <= 20; ++i) {
        const double a = -2.6 + i * 0.16;
        s.push_back(200 + 50 * std::cos(a + 1.57) * -1);
        s.push_back(150 + 45 * std::sin(a + 1.57) * -1);
    }
    // Copied before the loop appends to s; starting at i = 1 avoids repeating this point.
    const double endX = s[s.size() - 2];
    const double endY = s[s.size() - 1];
    for (int i = 1; i <= 12; ++i) {
        s.push_back(endX + (150 - endX) * i / 12.0);
        s.push_back(endY + (300 - endY) * i / 12.0);
    }
    for (int i = 1; i <= 10; ++i) {
        s.push_back(150 + 11.0 * i);
        s.push_back(300 + 0.5 * i);
    }
    return {s};
}

std::vector<Stroke> fourStrokes()
{
    Stroke down;
    for (int i = 0; i <= 12; ++i) {
        down.push_back(520 - 4.0 * i);
        down.push_back(100 + 10.0 * i);
    }
    // Continues from the slant's end, (520 - 48, 100 + 120) = (472, 220), and runs to x = 580,
    // crossing the bar near x = 565.
    for (int i = 1; i <= 12; ++i) {
        down.push_back(472 + 9.0 * i);
        down.push_back(220 + 0.3 * i);
    }
    Stroke bar;
    for (int i = 0; i <= 16; ++i) {
        bar.push_back(560 + 0.5 * i);
        bar.push_back(110 + 12.0 * i);
    }
    return {down, bar};
}

} // namespace coretest
