// The classifier for nine: one closed loop in the upper part, a pocket open towards the lower
// left under it, nothing enclosed low down. Three of its tests keep a four with a closed top
// out (curvature floor, wide top, top pockets at low curvature); the classifier for four turns
// them off when it asks whether its glyph looks like a nine.
#include "utils/VectorCollector.h"

namespace vcrules {
namespace {

using enum List;

constexpr CountRule kNineCounts[] = {
    bothAbove(1, L, LB),
    bothAbove(1, R, RT),
    bothAbove(1, T, B),
    bothAbove(1, T, RT),
    bothAbove(1, T, LB),
    bothAbove(1, B, LT),
    bothAbove(1, B, RT),
    bothEmpty(L, LB),
    bothEmpty(LT, LB),
    allAbove(1, L, R, T),
    allAbove(1, L, R, B),
    allAbove(1, L, R, LT),
    allAbove(1, L, R, RB),
    allAbove(1, L, T, RB),
    allAbove(1, L, B, RB),
    allAbove(1, L, LT, RB),
    allAbove(1, L, LT, RT),
    allAbove(1, L, RB, RT),
    allAbove(1, R, T, RB),
    allAbove(1, R, B, RB),
    allAbove(1, R, B, LB),
    allAbove(1, R, LT, RB),
    allAbove(1, R, LT, LB),
    allAbove(1, R, RB, LB),
    allAbove(1, T, LT, RB),
    allAbove(1, B, RB, LB),
    allAbove(1, LT, RB, RT),
    allAbove(1, LT, RB, LB),
    allAbove(1, LT, RT, LB),
    allAbove(1, RB, RT, LB),
};

constexpr WindowRule kNineWindows[] = {
    allInside(L, {0.109, 0.969, 0.02, 0.937}),
    noneInside(L, {0, 0.194, 0.17, 0.511}),
    allInside(R, {0.031, 1, 0.045, 0.94}),
    noneInside(R, {0.161, 0.452, 0.489, 0.766}),
    allInside(T, {0.076, 0.953, 0, 0.98}),
    noneInside(T, {0.774, 1, 0.638, 1}),
    allInside(B, {0.068, 0.962, 0.02, 1}),
    noneInside(B, {0, 0.323, 0.128, 0.681}),
    allInside(LT, {0.09, 0.953, 0.033, 0.966}),
    noneInside(LT, {0, 0.194, 0.064, 0.447}),
    allInside(RB, {0.051, 0.951, 0.024999999999999998, 0.948}),
    allInside(RT, {0.044, 0.954, 0.063, 0.701}),
    noneInside(RT, {0, 1, 0.702, 1}),
    allInside(LB, {0.075, 0.961, 0.028999999999999998, 0.948}),
    noneInside(LB, {0, 0.194, 0, 0.511}),
    noneInside(LB, {0.452, 1, 0.851, 1}),
    allInside(Loops1, {0.154, 0.866, 0.084, 0.447}),
    noneInside(Loops1, {0, 1, 0.447, 1}),
    noneInside(Loops1, {0.742, 1, 0.319, 1}),
    allInside(Loops3, {0.144, 0.868, 0.088, 0.853}),
    noneInside(Loops3, {0.419, 1, 0.851, 1}),
    noneInside(Loops3, {0.774, 1, 0.681, 1}),
    allInside(Loops4, {0.176, 0.829, 0.105, 0.862}),
    noneInside(Loops4, {0.774, 1, 0.574, 1}),
    noneInside(Loops4, {0.419, 1, 0.851, 1}),
};

} // namespace

const Filter kNineFilter{
    kNineCounts,
    PatternMask("fbefffffffaffffffbaaffefffffffffa8aa0000aaaa0000aaaa0000aaaa0000"),
    kNineWindows,
};

} // namespace vcrules

bool VectorCollector::isStrictNine(int /*numOfVectors*/, int area, bool skipFalsePositive, bool skipProbably4Check)
{
    using vcrules::List;
    using vcrules::Stage;
    const vcrules::Counts n = featureCounts();
    const double curvature = measuresOf(area).curvature;

    if (!skipProbably4Check && curvature < 1.3) return VC_VERDICT(9, false, Stage::Check, 1, "curvature below 1.3");

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kNineFilter);
        if (!filter.passed()) return VC_VERDICT(9, false, filter.stage, filter.row, "");
    }

    // Centre (or, for the box tests, the whole box) of an entry in a window of the plotted box.
    const auto centreIn = [&](const TrapRecord& entry, double minX, double maxX, double minY, double maxY) {
        return isTrapInArea(area, entry, true, false, minX, maxX, minY, maxY);
    };
    const auto count = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                           double maxY) { return numOfTrapsInArea(area, list, true, false, minX, maxX, minY, maxY); };
    const auto boxCount = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                              double maxY) { return numOfTrapsInArea(area, list, false, false, minX, maxX, minY, maxY); };

    // A narrow R pocket in the lower middle is the gap between a stem and its loop; a wider one
    // or a short one is not. The two bounds on the centre are in cells, like the spans: an entry
    // whose centre lies in this window of a rasterized glyph's box never comes near them.
    for (const TrapRecord& right : mGrR) {
        if (!centreIn(right, 0.3, 0.6, 0.6, 1)) continue;
        const int columns = right[4] - right[3];
        const int rows = right[6] - right[5];
        if (columns > 1 || (columns == 1 && rows < 12))
            return VC_VERDICT(9, false, Stage::Shape, 1, "wide or short R pocket in the lower middle");
        if (static_cast<double>(right[1]) / right[0] < 0.51 || static_cast<double>(right[2]) / right[0] < 0.7)
            return VC_VERDICT(9, false, Stage::Shape, 1, "R pocket at the grid corner");
    }
    if (count(mGrL, 0, 1, 0, 1) > 1 && count(mGrLB, 0, 1, 0, 1) > 1)
        return VC_VERDICT(9, false, Stage::Shape, 2, "several L and LB pockets");
    if (count(mLoops1pix, 0, 1, 0.6, 1) > 0 || n[List::Loops3] > 2 || n[List::Loops4] > 2)
        return VC_VERDICT(9, false, Stage::Shape, 3, "loop low down or too many loops");
    if (count(mGrRT, 0.3, 1, 0.6, 1) > 0) return VC_VERDICT(9, false, Stage::Shape, 4, "RT pocket low on the right");
    if (count(mGrRT, 0, 0.6, 0.7, 1) > 0) return VC_VERDICT(9, false, Stage::Shape, 5, "RT pocket low on the left");
    if (count(mGrRB, 0.6, 1, 0, 1) > 1) return VC_VERDICT(9, false, Stage::Shape, 6, "several RB pockets on the right");
    if (!skipProbably4Check && !isTopFlat(area, 10, 0.485, false))
        return VC_VERDICT(9, false, Stage::Shape, 7, "top not wide");
    if (count(mGrR, 0, 1, 0, 0.6) > 1 && count(mGrRT, 0, 1, 0, 0.6) > 1)
        return VC_VERDICT(9, false, Stage::Shape, 8, "several R and RT pockets high up");
    if (boxCount(mLoops3pix, 0, 1, 0.65, 1) > 0 && boxCount(mLoops4pix, 0, 1, 0.65, 1) > 0)
        return VC_VERDICT(9, false, Stage::Shape, 9, "thick loops low down");
    if (count(mGrRB, 0, 1, 0, 0.61) > 0 && count(mGrLB, 0, 1, 0, 0.61) > 1 && count(mGrRT, 0, 1, 0, 0.6) > 0 &&
        curvature < 3)
        return VC_VERDICT(9, false, Stage::Shape, 10, "open top of a four");
    if (!skipProbably4Check && curvature < mCurvature4to9Border &&
        count(mGrT, 0, 1, 0, 0.7) + count(mGrLT, 0, 1, 0, 0.7) + count(mGrRT, 0, 1, 0, 0.7) > 2)
        return VC_VERDICT(9, false, Stage::Shape, 11, "top pockets of a weakly curved glyph");

    // The top loop: a list's only entry, above the grid's middle row, its box in the upper part.
    const auto topLoop = [&](const std::vector<TrapRecord>& loops, double maxY) {
        if (loops.size() != 1) return false;
        const TrapRecord& loop = loops.front();
        return static_cast<double>(loop[2]) / loop[0] < mVMiddle && isTrapInArea(area, loop, false, false, 0, 1, 0, maxY);
    };
    bool hasTopLoop = topLoop(mLoops1pix, 0.66) || topLoop(mLoops3pix, 0.66);
    for (const TrapRecord& small : mLoops1pixBelowThreshold) {
        if (!centreIn(small, 0.1, 0.9, 0.7, 1)) continue;
        const int columns = small[4] - small[3];
        const int rows = small[6] - small[5];
        if (rows >= 10 || (columns >= 10 && rows >= 7) || (columns >= 9 && rows >= 8))
            return VC_VERDICT(9, false, Stage::Shape, 13, "small loop in the bottom band");
    }
    hasTopLoop = hasTopLoop || topLoop(mLoops4pix, 0.64);
    if (!hasTopLoop) return VC_VERDICT(9, false, Stage::Shape, 15, "no top loop");

    const bool accept = n[List::L] == 0 ? n[List::LB] == 1 : (n[List::LT] > 0 || n[List::LB] > 0);
    return VC_VERDICT(9, accept, Stage::Shape, 16, accept ? "lower-left pocket under the loop" : "no lower-left pocket");
}
