#include "utils/VectorCollector.h"

#include <algorithm>
#include <cmath>

#include "utils/VectorCollectorClip.h"

namespace {

// How far from the box's top-left corner, in cells on either axis, a point may lie for the line walk
// to take its segments as they are: there its steps are whole and its slopes exact enough. No real
// stroke comes near, its points lying within their box, at most 48 cells across. A segment with an
// end beyond is first cut to the area's box on its true line.
constexpr double FAR_CELLS = 1048576;  // 2^20

inline bool isFar(double u, double v)
{
    return !(std::fabs(u) <= FAR_CELLS && std::fabs(v) <= FAR_CELLS);
}

// Cell of a scaled position. A point that a rounding error puts just outside its box
// would give -1 here; it is taken to the box's edge, and every cell is kept in the grid
// (clamped before the conversion, so that no position can overflow it).
inline int cellOf(double scaled, int offset, int last)
{
    if (!(scaled >= 0))
        return offset;
    if (scaled >= last)
        return last;
    return std::min(static_cast<int>(std::floor(scaled)) + offset, last);
}

// The whole part of a centring offset; a value that rounding makes negative counts as 0.
inline int offsetOf(double free)
{
    const int whole = static_cast<int>(std::floor(free / 2));
    return whole < 0 ? 0 : whole;
}

} // namespace

void VectorCollector::scaleVectors()
{
    for (int area = 1; area <= 3; ++area) {
        AreaMeasures m = measuresOf(area);
        m.pixelCount = 0;
        m.minX = 100;
        m.maxX = 0;
        m.minY = 100;
        m.maxY = 0;
        m.maxXTop = 0;
        m.minXBottom = 100;
        m.maxXBottom = 0;
    }
    scaleArea(1, mVectors1, mTopLeftX1, mTopLeftY1, mBottomRightX1, mBottomRightY1);
    scaleArea(2, mVectors2, mTopLeftX2, mTopLeftY2, mBottomRightX2, mBottomRightY2);
    scaleArea(3, mVectors3, mTopLeftX3, mTopLeftY3, mBottomRightX3, mBottomRightY3);
    for (int area = 1; area <= 3; ++area) {
        AreaMeasures m = measuresOf(area);
        int count = 0;
        for (const auto& column : m.grid)
            count += static_cast<int>(std::count(column.begin(), column.end(), 1));
        m.pixelCount = count;
    }
}

bool VectorCollector::isScalableBox(double topLeftX, double topLeftY, double bottomRightX, double bottomRightY)
{
    return std::isfinite(topLeftX) && std::isfinite(topLeftY) && std::isfinite(bottomRightX) &&
           std::isfinite(bottomRightY) && std::isfinite(bottomRightX - topLeftX) &&
           std::isfinite(bottomRightY - topLeftY);
}

std::array<double, 4> VectorCollector::boxOf(int area) const
{
    switch (area) {
    case 1: return {mTopLeftX1, mTopLeftY1, mBottomRightX1, mBottomRightY1};
    case 2: return {mTopLeftX2, mTopLeftY2, mBottomRightX2, mBottomRightY2};
    default: return {mTopLeftX3, mTopLeftY3, mBottomRightX3, mBottomRightY3};
    }
}

void VectorCollector::scaleArea(int area, const std::vector<Stroke>& vectors, double topLeftX, double topLeftY,
                                double bottomRightX, double bottomRightY)
{
    // Without a finite box there is no scale: a scale of 0 against an infinite width is no number,
    // and the cells of such positions could not be told.
    if (vectors.empty() || !isScalableBox(topLeftX, topLeftY, bottomRightX, bottomRightY))
        return;
    AreaMeasures m = measuresOf(area);
    Grid& grid = m.grid;

    // A box that misses its points by a rounding error can come out a hair negative.
    double w = bottomRightX - topLeftX;
    double h = bottomRightY - topLeftY;
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;

    // Every point at one position: no usable scale, the point goes to cell (0, 0).
    const bool singlePosition = w == 0 && h == 0;
    double s = 0;
    int xoff = 0;
    int yoff = 0;
    if (singlePosition) {
        // s, xoff and yoff stay 0: every scaled position is (0, 0).
    } else if (w == 0) {
        s = 47 / h;
        xoff = offsetOf(31 - s * w);
    } else if (h == 0) {
        s = 31 / w;
        yoff = offsetOf(47 - s * h);
    } else {
        const double sx = 31 / w;
        const double sy = 47 / h;
        if (sx < sy) {
            s = sx;
            yoff = offsetOf(47 - s * h);
        } else {
            s = sy;
            xoff = offsetOf(31 - s * w);
        }
    }

    auto setCell = [&](double u, double v) -> void {
        grid[cellOf(u, xoff, 31)][cellOf(v, yoff, 47)] = 1;
    };
    auto plot = [&](double u, double v) -> void {
        const int cx = cellOf(u, xoff, 31);
        const int cy = cellOf(v, yoff, 47);
        grid[cx][cy] = 1;
        m.minX = std::min(m.minX, cx);
        m.maxX = std::max(m.maxX, cx);
        m.minY = std::min(m.minY, cy);
        m.maxY = std::max(m.maxY, cy);
        if (cy <= mVMiddle && cx > m.maxXTop)
            m.maxXTop = cx;
        if (cy > mVMiddle) {
            m.minXBottom = std::min(m.minXBottom, cx);
            m.maxXBottom = std::max(m.maxXBottom, cx);
        }
    };
    // One cell wide along the major axis; the end point's own cell is left to its plot.
    //
    // A segment within the grid on its major axis, as every segment within its box is, is walked one
    // unit at a time. Beyond the grid on the major axis every step lands in that axis's edge cell
    // and only the minor coordinate moves, by at most a unit a step, so such a stretch is taken in
    // one go: it marks the edge cells from where the minor coordinate starts to where it ends. Both
    // ends lie within FAR_CELLS of the grid; a segment reaching farther is cut to its box first.
    auto drawLine = [&](double uS, double vS, double uE, double vE) -> void {
        const double du = uE - uS;
        const double dv = vE - vS;
        double u = uS;
        double v = vS;
        // Whole steps along the major axis, major and minor being u and v in either order.
        auto walk = [&](double& major, double& minor, double majorEnd, double dMajor, double dMinor, bool majorIsU) {
            const double step = dMinor / std::fabs(dMajor);
            const double dir = dMajor > 0 ? 1 : -1;
            const int majorLast = majorIsU ? 31 : 47;
            auto unitStep = [&] {
                major += dir;
                minor += step;
                setCell(u, v);
            };
            if (major >= 0 && major <= majorLast && majorEnd >= 0 && majorEnd <= majorLast) {
                while (std::fabs(majorEnd - major) > 1)
                    unitStep();
                return;
            }
            // From or to infinity there is no whole step to count.
            if (!std::isfinite(major) || !std::isfinite(majorEnd))
                return;
            const int majorOffset = majorIsU ? xoff : yoff;
            const int minorLast = majorIsU ? 47 : 31;
            const int minorOffset = majorIsU ? yoff : xoff;
            // Takes `steps` steps at once where they all land in the edge cell of the major axis.
            auto edgeRun = [&](double steps) {
                const int edge = cellOf(major, majorOffset, majorLast);
                const int first = cellOf(minor + step, minorOffset, minorLast);
                minor += step == 0 ? 0 : steps * step;  // 0 also over endless steps, never no number
                major += dir * steps;
                const int last = cellOf(minor, minorOffset, minorLast);
                for (int c = std::min(first, last); c <= std::max(first, last); ++c) {
                    if (majorIsU)
                        grid[edge][c] = 1;
                    else
                        grid[c][edge] = 1;
                }
            };
            while (std::fabs(majorEnd - major) > 1) {
                const double remaining = std::fabs(majorEnd - major);
                const bool below = major < 0;
                if (below || major >= majorLast) {
                    if (below ? majorEnd < 0 : majorEnd >= majorLast) {
                        // What is left lies beyond this edge (leaving the grid, or never reaching
                        // it): every step left lands on the edge.
                        edgeRun(std::ceil(remaining) - 1);
                        return;
                    }
                    // Coming in from afar: up to the grid's edge at once, the last steps one by one.
                    const double toGrid = below ? -major : major - majorLast;
                    const double steps = std::min(std::floor(toGrid), std::floor(remaining) - 2);
                    if (steps >= 1) {
                        edgeRun(steps);
                        // Far out a double holds no unit steps; the run ends at the edge all the same.
                        major = below ? std::min(major, 0.0) : std::max(major, static_cast<double>(majorLast));
                        continue;
                    }
                }
                unitStep();
            }
        };
        if (std::fabs(du) > std::fabs(dv) && std::fabs(du) > 1)
            walk(u, v, uE, du, dv, true);
        else if (std::fabs(dv) > 1)
            walk(v, u, vE, dv, du, false);
    };

    // The part within the box of the segment from point j - 1 to point j of a stroke, scaled; found in
    // board pixels on the segment's true line, to a millionth of a cell.
    struct BoxPart {
        bool found = false;
        double uS = 0, vS = 0, uE = 0, vE = 0;
    };
    const double cellTolerance = 1 / s / FAR_CELLS;
    auto boxPart = [&](const Stroke& stroke, std::size_t j) -> BoxPart {
        vcclip::Point start{};
        vcclip::Point end{};
        BoxPart part;
        part.found = vcclip::clipToBox({stroke[2 * j - 2], stroke[2 * j - 1]}, {stroke[2 * j], stroke[2 * j + 1]},
                                       topLeftX, topLeftY, std::max(topLeftX, bottomRightX),
                                       std::max(topLeftY, bottomRightY), cellTolerance, start, end);
        part.uS = (start.x - topLeftX) * s;
        part.vS = (start.y - topLeftY) * s;
        part.uE = (end.x - topLeftX) * s;
        part.vE = (end.y - topLeftY) * s;
        return part;
    };

    for (const Stroke& stroke : vectors) {
        const std::size_t points = stroke.size() / 2;
        if (points == 0)
            continue;
        if (singlePosition) {
            plot(0, 0);
            continue;
        }
        // Curvature state: the two previous positions, the previous segment length and
        // the last four deviations from a straight continuation.
        double prevU = (stroke[0] - topLeftX) * s;
        double prevV = (stroke[1] - topLeftY) * s;
        bool prevFar = isFar(prevU, prevV);
        // A far point is plotted where a segment of it meets the box (the one that comes to it, else
        // the one that leaves it), and where no segment does, at the edge as any point beyond its box.
        // The part of the next segment, when finding where to plot a point needed it already.
        BoxPart next;
        bool nextKnown = false;
        if (prevFar && points > 1) {
            next = boxPart(stroke, 1);
            nextKnown = true;
        }
        if (nextKnown && next.found)
            plot(next.uS, next.vS);
        else
            plot(prevU, prevV);
        double prev2U = 0;
        double prev2V = 0;
        double prevLength = 0;
        double devX[4] = {0, 0, 0, 0};
        double devY[4] = {0, 0, 0, 0};
        for (std::size_t j = 1; j < points; ++j) {
            const double u = (stroke[2 * j] - topLeftX) * s;
            const double v = (stroke[2 * j + 1] - topLeftY) * s;
            const bool far = isFar(u, v);
            if (prevFar || far) {
                const BoxPart part = nextKnown ? next : boxPart(stroke, j);
                nextKnown = false;
                if (part.found)
                    drawLine(part.uS, part.vS, part.uE, part.vE);
                if (far && !part.found && j + 1 < points) {
                    next = boxPart(stroke, j + 1);
                    nextKnown = true;
                }
                if (far && part.found)
                    plot(part.uE, part.vE);
                else if (far && nextKnown && next.found)
                    plot(next.uS, next.vS);
                else
                    plot(u, v);
            } else {
                drawLine(prevU, prevV, u, v);
                plot(u, v);
            }
            prevFar = far;

            const double segX = u - prevU;
            const double segY = v - prevV;
            const double length = std::sqrt(segX * segX + segY * segY);
            // The previous segment as a vector; (0, 0) before the second point.
            const double dX = j >= 2 ? prevU - prev2U : 0;
            const double dY = j >= 2 ? prevV - prev2V : 0;
            const double k = prevLength != 0 ? length / prevLength : 0;
            const double qX = prevU + dX * k;
            const double qY = prevV + dY * k;
            devX[j % 4] = qX - u;
            devY[j % 4] = qY - v;
            if (j >= 5) {
                const double meanX = (devX[(j - 3) % 4] + devX[(j - 2) % 4] + devX[(j - 1) % 4] + devX[j % 4]) / 4;
                const double meanY = (devY[(j - 3) % 4] + devY[(j - 2) % 4] + devY[(j - 1) % 4] + devY[j % 4]) / 4;
                const double mean = std::sqrt(meanX * meanX + meanY * meanY);
                if (mean > 0.01)
                    m.curvature += mean;
            }
            prev2U = prevU;
            prev2V = prevV;
            prevU = u;
            prevV = v;
            prevLength = length;
        }
    }
}
