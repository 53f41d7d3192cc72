// The classifier for four: a pocket open upwards or to the upper right between the left arm
// and the stem, one pocket open to the lower left under the crossbar, no loop low down, no
// flat top or bottom. A weakly curved glyph that has the closed top of a nine (asked of the
// classifier for nine without its four-excluding tests) may have a flat top and needs no
// upper pocket. When the lower-left pocket is not found once, the 3-cell raster gets a look.
#include "utils/VectorCollector.h"

namespace vcrules {
namespace {

using enum List;

constexpr CountRule kFourCounts[] = {
    bothAbove(1, L, LB),
    bothAbove(1, LT, LB),
    bothAbove(1, RB, LB),
    allAbove(1, L, B, LT),
    allAbove(1, L, B, RB),
    allAbove(1, R, T, LB),
    allAbove(1, R, B, LB),
    allAbove(1, R, RT, LB),
    allAbove(1, T, B, LT),
    allAbove(1, T, B, RB),
    allAbove(1, T, B, LB),
    allAbove(1, B, LT, RB),
    allAbove(1, B, RT, LB),
    allEmpty(T, RT, LB),
};

constexpr WindowRule kFourWindows[] = {
    allInside(L, {0, 0.969, 0.059, 0.937}),
    allInside(R, {0.031, 1, 0.054, 0.961}),
    allInside(T, {0.044, 0.943, 0.124, 0.811}),
    noneInside(T, {0, 1, 0.83, 1}),
    noneInside(T, {0, 0.452, 0, 0.255}),
    allInside(B, {0.096, 0.937, 0.301, 0.851}),
    noneInside(B, {0, 1, 0, 0.277}),
    noneInside(B, {0, 1, 0.851, 1}),
    allInside(LT, {0.044, 0.943, 0.063, 0.799}),
    noneInside(LT, {0, 1, 0.809, 1}),
    noneInside(LT, {0.774, 1, 0.681, 1}),
    allInside(RB, {0.057, 0.949, 0.037, 0.937}),
    allInside(RT, {0.041999999999999996, 0.949, 0.102, 0.811}),
    noneInside(RT, {0, 1, 0.83, 1}),
    allInside(LB, {0.076, 0.922, 0.20299999999999999, 0.898}),
    noneInside(LB, {0, 1, 0, 0.17}),
    noneInside(LB, {0, 0.226, 0.489, 1}),
    noneInside(LB, {0.161, 0.355, 0, 0.298}),
    allInside(Loops1, {0.141, 0.694, 0.223, 0.501}),
    noneInside(Loops1, {0, 1, 0.511, 1}),
    noneInside(Loops1, {0.71, 1, 0, 1}),
    noneInside(Loops1, {0, 1, 0, 0.191}),
    allInside(Loops3, {0.128, 0.794, 0.095, 0.498}),
    noneInside(Loops3, {0, 1, 0.511, 1}),
    noneInside(Loops3, {0.677, 1, 0.362, 1}),
    noneInside(Loops3, {0.774, 1, 0.17, 1}),
    allInside(Loops4, {0.16, 0.811, 0.116, 0.621}),
    noneInside(Loops4, {0, 1, 0.638, 1}),
    noneInside(Loops4, {0.548, 1, 0.511, 1}),
    noneInside(Loops4, {0.71, 1, 0.34, 1}),
    noneInside(Loops4, {0.774, 1, 0.213, 1}),
};

} // namespace

const Filter kFourFilter{
    kFourCounts,
    PatternMask("fffffffffffffffffbfc8f8effffffbf800431f505157fff20000070003000f0"),
    kFourWindows,
};

} // namespace vcrules

bool VectorCollector::isStrictFour(int numOfVectors, int area, bool skipFalsePositive)
{
    using vcrules::List;
    using vcrules::Stage;
    const vcrules::Counts n = featureCounts();
    const double curvature = measuresOf(area).curvature;

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kFourFilter);
        if (!filter.passed()) return VC_VERDICT(4, false, filter.stage, filter.row, "");
    }

    // Centre of an entry in a window of the plotted box.
    const auto count = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                           double maxY) { return numOfTrapsInArea(area, list, true, false, minX, maxX, minY, maxY); };

    if (count(mGrT, 0, 1, 0.81, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 1, "T trap at the bottom");
    if (count(mGrB, 0, 1, 0.85, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 2, "B trap at the bottom");
    if (count(mGrB, 0, 1, 0, 0.3) > 0) return VC_VERDICT(4, false, Stage::Shape, 3, "B trap at the top");
    if (count(mGrLT, 0, 1, 0.8, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 4, "LT trap at the bottom");
    if (count(mGrRT, 0, 1, 0.81, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 5, "RT trap at the bottom");
    if (count(mGrLB, 0, 1, 0.9, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 6, "LB trap at the bottom");
    if (count(mGrLB, 0, 1, 0, 0.2) > 0) return VC_VERDICT(4, false, Stage::Shape, 7, "LB trap at the top");
    if (count(mLoops1pix, 0, 1, 0.5, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 8, "loop in the lower half");
    if (count(mLoops3pix, 0, 1, 0.5, 1) > 0) return VC_VERDICT(4, false, Stage::Shape, 9, "3-cell loop in the lower half");
    if (count(mLoops4pix, 0, 1, 0.5, 1) > 0 && count(mGrRT, 0, 0.3, 0.3, 0.8) == 0)
        return VC_VERDICT(4, false, Stage::Shape, 10, "4-cell loop in the lower half");

    // A weakly curved glyph may be a four whose top was drawn closed, like a nine's loop.
    bool nineLike = false;
    if (curvature < mCurvature4to9Border) {
        nineLike = isStrictNine(numOfVectors, area, true, true);
        if (!nineLike && isTopFlat(area, 8, 0.485, false)) return VC_VERDICT(4, false, Stage::Shape, 11, "flat top");
        if (n[List::L] > 1 && n[List::LB] > 1) return VC_VERDICT(4, false, Stage::Shape, 11, "several L and LB traps");
    } else if (isTopFlat(area, 10, 0.485, false)) {
        return VC_VERDICT(4, false, Stage::Shape, 11, "flat top");
    }
    if (isBottomFlat(area, 5, 0.2, false)) return VC_VERDICT(4, false, Stage::Shape, 12, "flat bottom");

    if (count(mGrLB, 0.3, 1, 0.3, 0.9) != 1) {
        // Loop detection leaves exterior and loop marks in the raster, which the scan would
        // take for walls; only the thickened ink may stay.
        mGrAuxiliary.clear();
        for (auto& column : mTempArray3pix)
            for (int& cell : column)
                if (cell != 1) cell = 0;
        gravityMethodLB(AREA_3PIX, mGrAuxiliary);
        if (count(mGrAuxiliary, 0.3, 1, 0.3, 0.9) != 1)
            return VC_VERDICT(4, false, Stage::Shape, 13, "not one lower-left pocket on the thick raster");
    }
    if (count(mGrT, 0, 1, 0.285, 0.81) == 0 && count(mGrRT, 0, 1, 0.285, 0.81) == 0 && !nineLike)
        return VC_VERDICT(4, false, Stage::Shape, 14, "no upper pocket");
    if (isTopLTtoRB_For4(area)) return VC_VERDICT(4, false, Stage::Shape, 15, "top descends to the right");
    return VC_VERDICT(4, true, Stage::Shape, 16, "accepted");
}
