// The classifier for five: a wide top and bottom, a pocket open to the right in the upper part,
// one open to the left in the lower part, and nothing enclosed high up. When the area's own
// lists lack the right or right-bottom pocket it looks again on the 3-cell raster, where a
// stroke that does not quite close its bowl has been thickened into one.
#include "utils/VectorCollector.h"

namespace vcrules {
namespace {

using enum List;

constexpr CountRule kFiveCounts[] = {
    bothEmpty(L, LT),
    bothAbove(1, B, RB),
    allAbove(1, L, R, T),
    allAbove(1, L, R, RT),
    allAbove(1, L, B, LT),
    allAbove(1, L, B, RT),
    allAbove(1, L, RB, RT),
    allAbove(1, R, T, B),
    allAbove(1, R, T, LT),
    allAbove(1, R, T, RB),
    allAbove(1, R, T, RT),
    allAbove(1, R, B, LT),
    allAbove(1, R, B, RT),
    allAbove(1, R, LT, RT),
    allAbove(1, R, RB, RT),
    allAbove(1, R, RT, LB),
    allAbove(1, T, B, LT),
    allAbove(1, T, B, RT),
    allAbove(1, T, B, LB),
    allAbove(1, T, LT, RB),
    allAbove(1, T, LT, LB),
    allAbove(1, T, RB, RT),
    allAbove(1, T, RB, LB),
    allAbove(1, B, LT, RT),
    allAbove(1, B, LT, LB),
    allAbove(1, B, RT, LB),
    allAbove(1, LT, RB, LB),
    allAbove(1, LT, RT, LB),
    allAbove(1, RB, RT, LB),
};

constexpr WindowRule kFiveWindows[] = {
    allInside(L, {0, 0.968, 0.034, 0.952}),
    noneInside(L, {0.548, 1, 0.106, 0.383}),
    allInside(R, {0.031, 0.762, 0.039, 0.815}),
    noneInside(R, {0.71, 1, 0.106, 1}),
    noneInside(R, {0, 1, 0.83, 1}),
    noneInside(R, {0.516, 1, 0.66, 1}),
    noneInside(R, {0, 0.387, 0.681, 1}),
    allInside(T, {0.04, 0.904, 0, 0.98}),
    noneInside(T, {0.645, 1, 0.34, 0.851}),
    allInsideOneOf(B, {0.051, 0.945, 0.02, 0.738}, {0.128, 0.291, 0.974, 1}),
    noneInside(B, {0, 1, 0.745, 0.936}),
    allInside(LT, {0.069, 0.947, 0.037, 0.971}),
    noneInside(LT, {0.516, 1, 0.234, 0.532}),
    noneInside(LT, {0.323, 1, 0.383, 0.532}),
    allInside(RB, {0.038, 0.843, 0.031, 0.947}),
    noneInside(RB, {0.742, 1, 0.213, 1}),
    noneInside(RB, {0.516, 1, 0.362, 0.574}),
    noneInside(RB, {0.548, 1, 0.745, 0.915}),
    noneInside(RB, {0, 0.323, 0.702, 0.915}),
    allInside(RT, {0.044, 0.85, 0.033, 0.933}),
    noneInside(RT, {0.742, 1, 0.511, 1}),
    noneInside(RT, {0.484, 1, 0.766, 1}),
    allInside(LB, {0.051, 0.954, 0.028999999999999998, 0.887}),
    noneInside(LB, {0.516, 1, 0, 0.277}),
    noneInside(LB, {0, 0.29, 0.766, 1}),
    allInside(Loops1, {0.215, 0.676, 0.587, 0.808}),
    noneInside(Loops1, {0, 1, 0, 0.553}),
    noneInside(Loops1, {0.419, 1, 0, 0.681}),
    noneInside(Loops1, {0.677, 1, 0, 1}),
    noneInside(Loops1, {0, 1, 0.809, 1}),
    noneInside(Loops1, {0, 0.194, 0.681, 1}),
    allInside(Loops3, {0.136, 0.775, 0.403, 0.914}),
    noneInside(Loops3, {0, 1, 0, 0.383}),
    noneInside(Loops3, {0.516, 1, 0, 0.617}),
    noneInside(Loops3, {0.742, 1, 0, 0.787}),
    allInside(Loops4, {0.16, 0.759, 0.403, 0.873}),
    noneInside(Loops4, {0, 1, 0, 0.383}),
    noneInside(Loops4, {0.419, 1, 0, 0.574}),
    noneInside(Loops4, {0.774, 1, 0, 1}),
};

} // namespace

const Filter kFiveFilter{
    kFiveCounts,
    PatternMask("aefeaaaaaaeeaaaaceaa888aaaaaa82accee808ac8ff00aaecee888ac0ef000a"),
    kFiveWindows,
};

} // namespace vcrules

namespace {

// Loop detection leaves exterior (2) and loop-interior (3) marks in the raster, which a trap
// scan would take for walls; only the thickened ink may stay.
void keepOnlyInk(VectorCollector::Grid& raster)
{
    for (auto& column : raster)
        for (int& cell : column)
            if (cell != 1) cell = 0;
}

} // namespace

bool VectorCollector::isStrictFive(int /*numOfVectors*/, int area, bool skipFalsePositive)
{
    using vcrules::Stage;
    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kFiveFilter);
        if (!filter.passed()) return VC_VERDICT(5, false, filter.stage, filter.row, "");
    }

    // Centre of an entry in a window of the plotted box.
    const auto count = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                           double maxY) { return numOfTrapsInArea(area, list, true, false, minX, maxX, minY, maxY); };

    if (count(mGrL, 0.7, 1, 0, 0.4) > 0 || count(mGrLB, 0.5, 1, 0, 0.3) > 0 || count(mGrR, 0.85, 1, 0, 1) > 0 ||
        count(mGrRB, 0.85, 1, 0, 1) > 0 || count(mGrRT, 0.85, 1, 0, 1) > 0)
        return VC_VERDICT(5, false, Stage::Shape, 1, "trap at the far side");
    if (!isTopFlat(area, 10, 0.4, false)) return VC_VERDICT(5, false, Stage::Shape, 2, "top not flat");
    if (!isBottomFlat(area, 7, 0.33, false)) return VC_VERDICT(5, false, Stage::Shape, 3, "bottom not flat");
    if (count(mLoops1pix, 0, 1, 0, 0.4) > 0 || count(mLoops3pix, 0, 1, 0, 0.4) > 0 ||
        count(mLoops4pix, 0, 1, 0, 0.4) > 0)
        return VC_VERDICT(5, false, Stage::Shape, 4, "loop high up");

    const unsigned lw = count(mGrL, 0.4, 1, 0.5, 1);
    const unsigned rw = count(mGrR, 0, 0.7, 0, 0.55);
    const unsigned ltw = count(mGrLT, 0.2, 0.8, 0.7, 1);
    const unsigned rbw = count(mGrRB, 0, 1, 0, 0.7);
    if (lw == 0 && ltw == 0) return VC_VERDICT(5, false, Stage::Shape, 5, "no lower pocket");

    // The second looks share one cleaning of the raster; the scans leave it clean behind them.
    bool auxReady = false;
    if (rw == 0) {
        mGrAuxiliary.clear();
        keepOnlyInk(mTempArray3pix);
        auxReady = true;
        gravityMethodR(AREA_3PIX, mGrAuxiliary);
        if (count(mGrAuxiliary, 0, 0.8, 0, 0.55) == 0)
            return VC_VERDICT(5, false, Stage::Shape, 6, "no right pocket on the thick raster");
    } else if (rw > 2) {
        return VC_VERDICT(5, false, Stage::Shape, 6, "too many right pockets");
    }
    if (rbw == 0) {
        mGrAuxiliary.clear();
        if (!auxReady) keepOnlyInk(mTempArray3pix);
        gravityMethodRB(AREA_3PIX, mGrAuxiliary);
        if (count(mGrAuxiliary, 0, 1, 0, 0.7) == 0)
            return VC_VERDICT(5, false, Stage::Shape, 7, "no right-bottom pocket on the thick raster");
    }
    return VC_VERDICT(5, true, Stage::Shape, 8, "accepted");
}
