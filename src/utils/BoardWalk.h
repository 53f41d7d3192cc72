#pragma once
// The pen's walk that both writing boards share: a long move is filled with stamps every 5 pixels
// along its leading axis, so that a fast finger still draws a closed line, and a stamp at a
// fractional position lands on the nearest whole pixel.
#include <cmath>

namespace boardwalk {

// Distance between the stamps of a filled move, along the leading axis, in pixels.
inline constexpr double STEP = 5;

// Moves (lastX, lastY) towards (px, py) in steps of STEP along the axis on which the move is longer
// (y when both are equal), the other axis in proportion, and calls stamp(lastX, lastY) after each
// step; it stops when the leading axis is within STEP of the end. A move of at most STEP on both
// axes makes no step. The caller stamps the end point itself.
template <class Stamp>
void fillMove(double& lastX, double& lastY, double px, double py, Stamp&& stamp)
{
    const double dx = px - lastX;
    const double dy = py - lastY;
    const bool alongX = std::abs(dx) > std::abs(dy);
    const double lead = alongX ? dx : dy;
    if (std::abs(lead) <= STEP)
        return;
    double& major = alongX ? lastX : lastY;
    double& minor = alongX ? lastY : lastX;
    const double majorEnd = alongX ? px : py;
    const double majorStep = lead > 0 ? STEP : -STEP;
    const double minorStep = (alongX ? dy : dx) * STEP / std::abs(lead);
    while (std::abs(majorEnd - major) > STEP) {
        major += majorStep;
        minor += minorStep;
        stamp(lastX, lastY);
    }
}

// The whole pixel nearest to a fractional position (halves round up).
inline int nearestPixel(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace boardwalk
