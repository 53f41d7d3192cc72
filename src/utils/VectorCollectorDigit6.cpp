// The classifier for six: one enclosed region low in the box with a pocket open to the right,
// or to the right and up, above it; nothing enclosed in the upper third and no tall small
// enclosure near the top, where a closed-up upper curve would make it a different digit.
#include "utils/VectorCollector.h"

namespace vcrules {
namespace {

using enum List;

// A sum row is stricter than the pair row on the same lists: L = 3 with LT = 0 escapes
// bothAbove(1, L, LT) but exceeds the sum of 2, while one of each passes both. The two bothEmpty
// rows agree with the shape tests, where acceptance needs an RT trap, or an R pocket joined by RT
// or RB.
constexpr CountRule kSixCounts[] = {
    bothAbove(1, L, T),
    bothAbove(1, L, LT),
    bothAbove(1, L, RT),
    bothAbove(1, L, LB),
    bothAbove(1, R, T),
    bothAbove(1, R, LT),
    bothAbove(1, R, LB),
    bothAbove(1, T, B),
    bothAbove(1, T, LT),
    bothAbove(1, T, RB),
    bothAbove(1, T, RT),
    bothAbove(1, T, LB),
    bothAbove(1, B, LT),
    bothAbove(1, B, RT),
    bothAbove(1, LT, RB),
    bothAbove(1, LT, RT),
    bothAbove(1, LT, LB),
    bothAbove(1, RB, RT),
    bothAbove(1, RB, LB),
    bothAbove(1, RT, LB),
    sumAbove(2, L, LT),
    sumAbove(2, R, LT),
    sumAbove(2, T, LT),
    sumAbove(2, LT, RT),
    sumAbove(3, L, T, LT),
    sumAbove(3, L, LT, RT),
    sumAbove(3, L, LT, LB),
    sumAbove(3, R, T, LT),
    sumAbove(3, T, LT, RB),
    sumAbove(3, T, LT, RT),
    sumAbove(3, T, LT, LB),
    bothEmpty(R, RT),
    bothEmpty(RB, RT),
    allAbove(1, L, R, B),
    allAbove(1, L, R, RB),
};

// B has two permitted places, lower left or a thin strip near the top: a B at (0.4, 0.6) fits the
// first, one at (0.7, 0.05) the second, and one at (0.7, 0.6) neither. Several noneInside rows
// have counterparts in isStrictSix with slightly different limits, so a changed bound here does
// not move the shape test.
constexpr WindowRule kSixWindows[] = {
    allInside(L, {0, 0.3, 0.063, 0.942}),
    noneInside(L, {0.323, 1, 0, 1}),
    allInside(R, {0.031, 0.649, 0.063, 0.966}),
    noneInside(R, {0.677, 1, 0, 1}),
    noneInside(R, {0.484, 1, 0.574, 0.787}),
    noneInside(R, {0.226, 1, 0, 0.128}),
    allInside(T, {0.034999999999999996, 0.901, 0.206, 0.979}),
    noneInside(T, {0.613, 1, 0, 0.809}),
    noneInside(T, {0.387, 1, 0, 0.383}),
    noneInside(T, {0, 1, 0, 0.17}),
    allInsideOneOf(B, {0.031, 0.499, 0.303, 1}, {0.354, 0.954, 0.02, 0.121}),
    noneInside(B, {0.516, 1, 0.128, 1}),
    noneInside(B, {0.323, 1, 0.128, 0.553}),
    noneInside(B, {0, 1, 0.128, 0.277}),
    noneInside(B, {0, 0.323, 0, 0.277}),
    allInside(LT, {0.057, 0.911, 0.063, 0.801}),
    noneInside(LT, {0, 1, 0.809, 1}),
    noneInside(LT, {0.548, 0.742, 0.383, 1}),
    noneInside(LT, {0.677, 1, 0.255, 0.574}),
    noneInside(LT, {0.484, 1, 0.383, 0.574}),
    allInside(RB, {0.043, 0.937, 0.024999999999999998, 0.967}),
    noneInside(RB, {0.516, 1, 0.489, 1}),
    noneInside(RB, {0.677, 1, 0.362, 1}),
    noneInside(RB, {0.774, 1, 0.213, 1}),
    allInside(RT, {0.039, 0.786, 0.229, 0.971}),
    noneInside(RT, {0.677, 1, 0, 0.766}),
    noneInside(RT, {0, 1, 0, 0.191}),
    allInside(LB, {0.051, 0.496, 0.237, 0.954}),
    noneInside(LB, {0.516, 1, 0, 1}),
    noneInside(LB, {0.323, 1, 0, 0.574}),
    noneInside(LB, {0, 1, 0, 0.213}),
    allInside(Loops1, {0.13999999999999999, 0.839, 0.5, 0.886}),
    noneInside(Loops1, {0, 1, 0, 0.468}),
    allInside(Loops3, {0.128, 0.863, 0.329, 0.907}),
    noneInside(Loops3, {0, 1, 0, 0.298}),
    noneInside(Loops3, {0.613, 1, 0, 0.468}),
    allInside(Loops4, {0.16, 0.829, 0.349, 0.892}),
    noneInside(Loops4, {0, 1, 0, 0.319}),
    noneInside(Loops4, {0.71, 1, 0, 0.447}),
    noneInside(Loops4, {0.774, 1, 0.745, 1}),
};

} // namespace

// A const object at namespace scope has internal linkage by default, so other files reach this
// filter only if an extern declaration comes before the definition.
const Filter kSixFilter{
    kSixCounts,
    PatternMask("0c5cfcdc0c0cfcfccccc8ccc000000000c0cfcfc4c5cfcfd0c0c8c8c00000000"),
    kSixWindows,
};

} // namespace vcrules

// Refusals for misplaced traps and loops come first, then the lower loop is required, and last the
// right side decides. The first argument is unnamed because nothing here depends on it.
bool VectorCollector::isStrictSix(int /*numOfVectors*/, int area, bool skipFalsePositive)
{
    using vcrules::List;
    using vcrules::Stage;
    const vcrules::Counts n = featureCounts();

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kSixFilter);
        if (!filter.passed()) return VC_VERDICT(6, false, filter.stage, filter.row, "");
    }

    // Centre of an entry in a window of the plotted box.
    const auto count = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                           double maxY) { return numOfTrapsInArea(area, list, true, false, minX, maxX, minY, maxY); };

    // One LT trap is allowed, hence the bound of 1 for that list, while a single hit in the other
    // windows is enough to refuse.
    if (count(mGrL, 0.3, 1, 0, 1) > 0 || count(mGrB, 0.5, 1, 0.5, 1) > 0 || count(mGrT, 0, 1, 0, 0.2) > 0 ||
        count(mGrRB, 0.5, 1, 0.7, 1) > 0 || count(mGrRT, 0, 1, 0, 0.2) > 0 || count(mGrLB, 0.5, 1, 0, 1) > 0 ||
        count(mGrLT, 0, 1, 0, 1) > 1 || count(mGrR, 0.65, 1, 0, 1) > 0)
        return VC_VERDICT(6, false, Stage::Shape, 1, "misplaced trap");
    if (count(mGrR, 0, 0.65, 0.15, 0.5) > 1) return VC_VERDICT(6, false, Stage::Shape, 2, "right pockets high up");
    if (count(mGrLT, 0, 1, 0.8, 1) > 0) return VC_VERDICT(6, false, Stage::Shape, 3, "LT trap at the bottom");
    // Each raster is judged separately, so the same loop seen once in all three lists still
    // passes.
    if (n[List::Loops1] > 1 || n[List::Loops3] > 1 || n[List::Loops4F] > 1)
        return VC_VERDICT(6, false, Stage::Shape, 4, "more than one loop");
    if (count(mLoops1pix, 0, 1, 0, 0.329) > 0 || count(mLoops3pix, 0, 1, 0, 0.329) > 0 ||
        count(mLoops4pix, 0, 1, 0, 0.349) > 0)
        return VC_VERDICT(6, false, Stage::Shape, 5, "loop in the upper third");
    for (const TrapRecord& small : mLoops1pixBelowThreshold) {
        if (!isTrapInArea(area, small, true, false, 0.1, 0.9, 0, 0.3)) continue;
        // Entries 3 to 6 are the box edges: left, right, top, bottom. Sizes are plain differences,
        // so edges 10 and 19 give 9.
        const int width = small[4] - small[3];
        const int height = small[6] - small[5];
        if (height >= 9) return VC_VERDICT(6, false, Stage::Shape, 6, "tall small loop near the top");
        // Reached with heights below 9. A loop 10 wide and 7 high is refused; 9 by 8 and 12 by 6
        // both pass.
        if (width >= 10 && height >= 7) return VC_VERDICT(6, false, Stage::Shape, 6, "large small loop near the top");
    }

    // Narrower than the refusal window above: an R trap at x 0.63 is not misplaced, yet it does
    // not count as the pocket either.
    const unsigned rl = count(mGrR, 0, 0.6, 0.15, 1);
    const unsigned tl = count(mGrT, 0, 1, 0.3, 1);
    const unsigned rtl = count(mGrRT, 0, 1, 0.3, 1);

    // The lower loop: a list's only entry, below the grid's middle row, its box in the lower part.
    const auto lowerLoop = [&](const std::vector<TrapRecord>& loops, double minY) {
        if (loops.size() != 1) return false;
        const TrapRecord& loop = loops.front();
        // Entry 2 over entry 0 is the mean row of the loop's cells. The cast keeps the fraction:
        // 97 over 3 is 32.33 and lies below a middle row of 32, which integer division would miss.
        // The first flag is false here, so the loop's box is tested instead of its centre.
        return static_cast<double>(loop[2]) / loop[0] > mVMiddle && isTrapInArea(area, loop, false, false, 0, 1, minY, 1);
    };
    // One raster is enough, so a bowl that closes only after thickening still counts.
    const bool bottomLoopFound = lowerLoop(mLoops1pix, 0.33) || lowerLoop(mLoops3pix, 0.33) || lowerLoop(mLoops4pix, 0.35);
    if (!bottomLoopFound) return VC_VERDICT(6, false, Stage::Shape, 8, "no lower loop");
    if (n[List::T] > 1) return VC_VERDICT(6, false, Stage::Shape, 9, "more than one T trap");

    if (rl == 0) {
        // Without an R pocket, exactly one T and one RT below 0.3 of the height can stand in for
        // it.
        if (tl == 1 && rtl == 1) return VC_VERDICT(6, true, Stage::Shape, 10, "T and RT pocket below the top");
        // The other substitute is an RT trap with all seven other trap lists empty. Its height is
        // limited only by the earlier refusal of RT in the top fifth.
        if (n[List::RT] == 1 && n[List::L] == 0 && n[List::R] == 0 && n[List::T] == 0 && n[List::B] == 0 &&
            n[List::LT] == 0 && n[List::RB] == 0 && n[List::LB] == 0)
            return VC_VERDICT(6, true, Stage::Shape, 10, "a single RT trap");
        return VC_VERDICT(6, false, Stage::Shape, 10, "no right pocket");
    }
    // An R pocket needs support. An RB trap counts at any height still allowed, but RT must lie at
    // 0.3 or lower: one at 0.25 with no RB leads to the refusal below.
    if (rtl > 0 || n[List::RB] > 0) return VC_VERDICT(6, true, Stage::Shape, 11, "right pocket with RT or RB");
    return VC_VERDICT(6, false, Stage::Shape, 11, "right pocket alone");
}
