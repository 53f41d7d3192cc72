// Classifier for zero: one closed loop centred in the glyph, ink across the top and the bottom,
// and few traps inside.
#include "utils/VectorCollector.h"

namespace {

using vcrules::List;
using vcrules::Stage;
using namespace vcrules;

// A row that matches rejects the glyph. The pair rows need both lists over the bound: L = 2 with R
// = 2 matches the first one, L = 3 with R = 1 does not. The sum rows catch lopsided mixes that the
// pair rows let through, such as T = 2 with B = 1, whose sum of 3 is above 2.
constexpr CountRule ZERO_COUNTS[] = {
    // both of a pair above 1
    bothAbove(1, List::L, List::R), bothAbove(1, List::L, List::T), bothAbove(1, List::L, List::B),
    bothAbove(1, List::L, List::RB), bothAbove(1, List::L, List::RT), bothAbove(1, List::R, List::LT),
    bothAbove(1, List::R, List::LB), bothAbove(1, List::T, List::B), bothAbove(1, List::T, List::LT),
    bothAbove(1, List::T, List::RB), bothAbove(1, List::T, List::LB), bothAbove(1, List::B, List::LT),
    bothAbove(1, List::B, List::RT), bothAbove(1, List::LT, List::RB), bothAbove(1, List::LT, List::RT),
    bothAbove(1, List::LT, List::LB), bothAbove(1, List::RB, List::RT), bothAbove(1, List::RB, List::LB),
    bothAbove(1, List::RT, List::LB),
    // a sum above a bound
    sumAbove(2, List::T, List::B),
    sumAbove(3, List::L, List::RB, List::RT), sumAbove(3, List::R, List::LT, List::LB),
    sumAbove(3, List::T, List::B, List::LT), sumAbove(3, List::T, List::LT, List::RB),
    sumAbove(3, List::B, List::LT, List::RT), sumAbove(3, List::LT, List::RB, List::RT),
    sumAbove(3, List::LT, List::RB, List::LB), sumAbove(3, List::LT, List::RT, List::LB),
    sumAbove(3, List::RB, List::RT, List::LB),
    // all of a triple above 1
    allAbove(1, List::R, List::T, List::RT), allAbove(1, List::R, List::B, List::RB),
};

// Bounds are fractions of the glyph's box in the order min x, max x, min y, max y, with y growing
// downwards. For L, R, T and B the wide window sets the outer limit and the noneInside window cuts
// a hole in its middle: an R trap at x 0.4, y 0.45 is within the first but rejected by the second.
constexpr WindowRule ZERO_WINDOWS[] = {
    allInside(List::L, {0, 0.969, 0.02, 0.979}),
    noneInside(List::L, {0.355, 0.71, 0.362, 0.596}),
    allInside(List::R, {0.031, 1, 0.02, 0.979}),
    noneInside(List::R, {0.258, 0.613, 0.362, 0.574}),
    allInside(List::T, {0.031, 0.969, 0, 0.98}),
    noneInside(List::T, {0.355, 0.581, 0.362, 0.702}),
    allInside(List::B, {0.031, 0.968, 0.02, 1}),
    noneInside(List::B, {0.355, 0.581, 0.277, 0.596}),
    allInside(List::LT, {0.041999999999999996, 0.961, 0.033, 0.976}),
    allInside(List::RB, {0.037, 0.954, 0.024, 0.967}),
    allInside(List::RT, {0.038, 0.957, 0.033, 0.975}),
    allInside(List::LB, {0.051, 0.968, 0.024999999999999998, 0.971}),
    allInside(List::Loops1, {0.359, 0.641, 0.333, 0.658}),
    noneInside(List::Loops1, {0.645, 1, 0, 1}),
    noneInside(List::Loops1, {0, 1, 0.66, 1}),
    noneInside(List::Loops1, {0, 0.323, 0, 1}),
    noneInside(List::Loops1, {0, 1, 0, 0.298}),
    allInside(List::Loops3, {0.128, 0.868, 0.084, 0.914}),
    allInside(List::Loops4, {0.16, 0.834, 0.105, 0.887}),
};

} // namespace

// constinit makes the build fail unless the filter can be initialised at compile time, so it is
// ready before any dynamic initialisation runs.
constinit const vcrules::Filter vcrules::kZeroFilter{
    ZERO_COUNTS, vcrules::PatternMask("00000045020277ff02231fef1bbb3fbf00545ddd0cff5dff77ff5fdf3bff7fff"),
    ZERO_WINDOWS};

// Runs the table filter, then the band tests, then picks one loop and judges its extent and
// centre, and weighs the traps last. The trap and loop lists must already be filled for this area,
// as analyse() does before analyseThis() asks here. skipFalsePositive leaves out the tables alone;
// the shape tests still run.
bool VectorCollector::isStrictZero(int numOfVectors, int area, bool skipFalsePositive)
{
    static_cast<void>(numOfVectors);
    [[maybe_unused]] constexpr int DIGIT = 0;
    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kZeroFilter);
        if (!filter.passed()) return VC_VERDICT(DIGIT, false, filter.stage, filter.row, "");
    }

    const AreaMeasures m = measuresOf(area);
    // Held as doubles so that the divisions below keep their fractions: with h = 47, 2 * h / 5 is
    // 18.8, where integers would give 18.
    const double boxMinX = m.minX;
    const double boxMaxX = m.maxX;
    const double boxMinY = m.minY;
    const double boxMaxY = m.maxY;
    const double w = boxMaxX - boxMinX;
    const double h = boxMaxY - boxMinY;

    // A zero is wide at its bottom and at its top.
    if (!isBottomFlat(area, 10, 0.15)) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "bottom band");
    if (!isTopFlat(area, 10, 0.15)) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "top band");

    // Opposite trap directions inside the glyph.
    auto inner = [&](const std::vector<TrapRecord>& list) {
        // The margin of 0.05 on each side leaves out traps at the rim of the box.
        return numOfTrapsInArea(area, list, true, false, 0.05, 0.95, 0.05, 0.95);
    };
    const unsigned _pair1_sum = inner(mGrL) + inner(mGrR);
    const unsigned _pair2_sum = inner(mGrT) + inner(mGrB);
    const unsigned _pair3_sum = inner(mGrLT) + inner(mGrRB);
    const unsigned _pair4_sum = inner(mGrRT) + inner(mGrLB);

    // The loop: a single loop on the thinnest raster that has exactly one, as long as the
    // thinner rasters show none or two (a gap that only thicker strokes close, or a stroke
    // that crosses itself).
    const std::size_t loops1 = mLoops1pix.size();
    const std::size_t loops3 = mLoops3pix.size();
    const std::size_t loops4 = mLoops4pix.size();
    // Points into a member list, so the loop lists must stay unchanged until the last use of l.
    const TrapRecord* loop = nullptr;
    if (loops1 == 1) {
        loop = &mLoops1pix[0];
    } else if (loops1 == 0 || loops1 == 2) {
        if (loops3 == 1) {
            loop = &mLoops3pix[0];
        } else if ((loops3 == 0 || loops3 == 2) && loops4 == 1) {
            loop = &mLoops4pix[0];
        }
    }
    if (loop == nullptr) return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "loop choice");

    // The vertical centre has a strict range and a looser one. With boxMinY = 1 and h = 45 they
    // are 19 to 28 and 16 to 31.
    const double _v_first_border = boxMinY + 2 * h / 5;
    const double _v_second_border = boxMinY + 3 * h / 5;
    const double _v2_first_border = boxMinY + 1 * h / 3;
    const double _v2_second_border = boxMinY + 2 * h / 3;
    const double _h_first_border = boxMinX + 1.8 * w / 5;
    const double _h_second_border = boxMinX + 3.2 * w / 5;

    // The loop's own box covers the middle fifth of the glyph both ways.
    const TrapRecord& l = *loop;
    // Slots 3 to 6 are the left, right, top and bottom edges. With boxMinX = 0 and w = 30 the left
    // edge may be at most 12 and the right edge at least 18.
    if (l[3] > boxMinX + w / 2.5 || l[4] < boxMaxX - w / 2.5 || l[5] > boxMinY + h / 2.5 ||
        l[6] < boxMaxY - h / 2.5)
        return VC_VERDICT(DIGIT, false, Stage::Shape, 6, "loop extent");

    // Slot 0 is the cell count and slots 1 and 2 are coordinate sums, so the quotients are the
    // mean position: 620 / 40 gives 15.5.
    const double _temp_x = static_cast<double>(l[1]) / static_cast<double>(l[0]);
    const double _temp_y = static_cast<double>(l[2]) / static_cast<double>(l[0]);
    if (_temp_x < _h_first_border || _temp_x > _h_second_border)
        return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "loop centre x");
    // Outside the strict range a loop is still accepted if it stays in the looser one and at most
    // one inner trap exists in all four pairs together.
    if (_temp_y < _v_first_border || _temp_y > _v_second_border) {
        if (_pair1_sum + _pair2_sum + _pair3_sum + _pair4_sum > 1)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "off-centre loop with traps");
        if (_temp_y < _v2_first_border || _temp_y > _v2_second_border)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "loop centre y");
    }

    // Counts the pairs that hold two or more traps, whichever side they come from. Sums of 2, 1,
    // 1, 0 give 1 and pass; 2, 2, 0, 0 give 2 and fail.
    const int _num_of_pair_traps =
        (_pair1_sum > 1 ? 1 : 0) + (_pair2_sum > 1 ? 1 : 0) + (_pair3_sum > 1 ? 1 : 0) + (_pair4_sum > 1 ? 1 : 0);
    if (_num_of_pair_traps > 1) return VC_VERDICT(DIGIT, false, Stage::Shape, 8, "pair traps");

    return VC_VERDICT(DIGIT, true, Stage::Shape, 9, "accept");
}
