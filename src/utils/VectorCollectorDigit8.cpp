// The classifier for eight: an upper and a lower loop with a waist between them, a pocket
// opening to the left or the right whose centre lies between the two loops in height. A small
// enclosed region may stand in for one loop that a hurried hand squeezed almost shut.
#include "utils/VectorCollector.h"

#include <algorithm>

namespace vcrules {
namespace {

using enum List;

constexpr CountRule kEightCounts[] = {
    bothAbove(1, L, R),
    bothAbove(1, T, RB),
    bothAbove(1, B, RT),
    bothAbove(1, LT, RB),
    bothAbove(1, RT, LB),
    bothAbove(0, T, B),
    allAbove(1, L, T, RT),
    allAbove(1, L, T, LB),
    allAbove(1, L, RB, RT),
    allAbove(1, R, T, LT),
    allAbove(1, R, T, LB),
    allAbove(1, R, B, LT),
    allAbove(1, R, B, LB),
    allAbove(1, R, LT, LB),
    allAbove(1, T, LT, RT),
    allAbove(1, T, LT, LB),
    allAbove(1, B, LT, LB),
};

constexpr WindowRule kEightWindows[] = {
    allInside(L, {0, 0.969, 0.02, 0.978}),
    allInside(R, {0.031, 1, 0.02, 0.976}),
    allInside(T, {0.036, 0.964, 0, 0.98}),
    allInside(B, {0.036, 0.964, 0.02, 1}),
    allInside(LT, {0.044, 0.961, 0.033, 0.975}),
    allInside(RB, {0.038, 0.951, 0.022, 0.967}),
    allInside(RT, {0.038, 0.949, 0.033, 0.974}),
    allInside(LB, {0.051, 0.961, 0.024999999999999998, 0.968}),
    allInside(Loops1, {0.116, 0.879, 0.088, 0.906}),
    allInside(Loops3, {0.128, 0.858, 0.084, 0.914}),
    allInside(Loops4, {0.16, 0.834, 0.105, 0.879}),
};

} // namespace

// Only runFilter reads this table, so a caller that passes skipFalsePositive bypasses all three
// parts of it and relies on the shape tests in isStrictEight alone.
const Filter kEightFilter{
    kEightCounts,
    PatternMask("0eee0fff0fff0fff0fff0fef0ccf0ccf0fff0aaf08ff0aaf0fff0aaf0ccf088e"),
    kEightWindows,
};

} // namespace vcrules

// The tests run in a fixed order and the first failure returns. The waist test comes last because
// it compares against upperY and lowerY, which hold a position only once both loop checks have
// passed.
bool VectorCollector::isStrictEight(int /*numOfVectors*/, int area, bool skipFalsePositive)
{
    using vcrules::List;
    using vcrules::Stage;
    const vcrules::Counts n = featureCounts();

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kEightFilter);
        // A filter rejection passes on the filter's own stage and row, while the later rejections
        // use Stage::Shape with a number given here.
        if (!filter.passed()) return VC_VERDICT(8, false, filter.stage, filter.row, "");
    }

    // Centre of an entry in a window of the plotted box.
    const auto inWindow = [&](const TrapRecord& entry, double minX, double maxX, double minY, double maxY) {
        return isTrapInArea(area, entry, true, false, minX, maxX, minY, maxY);
    };
    const auto count = [&](const std::vector<TrapRecord>& list, double minX, double maxX, double minY,
                           double maxY) { return numOfTrapsInArea(area, list, true, false, minX, maxX, minY, maxY); };
    // Entry 0 is the cell count and entry 2 the sum of the rows, so 40 cells summing to 500 give
    // row 12.5. The cast keeps the fraction. The result is in grid rows growing downwards, not in
    // the 0 to 1 fractions that inWindow takes, so the two must not be mixed.
    const auto centreY = [](const TrapRecord& entry) { return static_cast<double>(entry[2]) / entry[0]; };

    {
        const auto inBox = [&](const std::vector<TrapRecord>& list) { return count(list, 0, 1, 0, 1); };
        // Two L with two R pockets reject, two L with one R do not; for T and B one of each is
        // enough. The same pairs and limits stand in kEightCounts, so this matters most when the
        // filter was skipped.
        if ((inBox(mGrL) > 1 && inBox(mGrR) > 1) || (inBox(mGrT) > 0 && inBox(mGrB) > 0) ||
            (inBox(mGrLT) > 1 && inBox(mGrRB) > 1) || (inBox(mGrRT) > 1 && inBox(mGrLB) > 1))
            return VC_VERDICT(8, false, Stage::Shape, 1, "opposite traps inside the box");
    }
    if (n[List::Loops3] > 2 || n[List::Loops4] > 2) return VC_VERDICT(8, false, Stage::Shape, 2, "too many loops");

    // Middle band: left-side lists open to the left half, right-side lists to the right.
    const auto inLeftBand = [&](const TrapRecord& e) { return inWindow(e, 0, 0.7, 0.25, 0.75); };
    const auto inRightBand = [&](const TrapRecord& e) { return inWindow(e, 0.3, 1, 0.25, 0.75); };
    const auto bandCount = [](const std::vector<TrapRecord>& list, const auto& inBand) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), inBand));
    };
    const int l = bandCount(mGrL, inLeftBand);
    const int lt = bandCount(mGrLT, inLeftBand);
    const int lb = bandCount(mGrLB, inLeftBand);
    const int r = bandCount(mGrR, inRightBand);
    const int rt = bandCount(mGrRT, inRightBand);
    const int rb = bandCount(mGrRB, inRightBand);
    // T and B are taken without a band test, so one anywhere counts in the sums below.
    const int t = n[List::T];
    const int b = n[List::B];

    bool haveUpper = false, haveLower = false;
    double upperY = 0, lowerY = 0;
    // One loop can turn up in several of these lists, which does no harm: only the outermost
    // centre on each side is kept, not a number of loops.
    for (const std::vector<TrapRecord>* loops : {&mLoops1pix, &mLoops3pix, &mLoops4pix}) {
        for (const TrapRecord& loop : *loops) {
            const double y = centreY(loop);
            // A loop centred between 0.45 and 0.55 of the height counts as neither upper nor
            // lower.
            if (inWindow(loop, 0, 1, 0.55, 1)) {
                // The largest row wins here and the smallest for the upper loop, which makes the
                // span for the waist as wide as possible: upper centres 11 and 12 give 11.
                lowerY = haveLower ? std::max(lowerY, y) : y;
                haveLower = true;
            } else if (inWindow(loop, 0, 1, 0, 0.45)) {
                upperY = haveUpper ? std::min(upperY, y) : y;
                haveUpper = true;
            }
        }
    }

    // A single small enclosure may stand in for the missing loop of a glyph with few other traps.
    const auto standIn = [&](double minY, double maxY) {
        if (mLoops1pixBelowThreshold.size() != 1) return false;
        const TrapRecord& small = mLoops1pixBelowThreshold.front();
        // At least one of l and r must be 1 and neither more, with at most one other trap beside
        // them: l = 1, r = 0, t = 1 passes, but a further lb = 1 fails.
        return small[0] >= 30 && ((l == 1 && r <= 1) || (l <= 1 && r == 1)) && t + b + lt + lb + rt + rb <= 1 &&
               inWindow(small, 0, 1, minY, maxY);
    };
    if (!haveUpper && standIn(0, 0.45)) {
        upperY = centreY(mLoops1pixBelowThreshold.front());
        haveUpper = true;
    }
    if (!haveUpper) return VC_VERDICT(8, false, Stage::Shape, 5, "no upper loop");
    if (!haveLower && standIn(0.55, 1)) {
        lowerY = centreY(mLoops1pixBelowThreshold.front());
        haveLower = true;
    }
    if (!haveLower) return VC_VERDICT(8, false, Stage::Shape, 6, "no lower loop");

    // With no left-side entry at all, the glyph passes only on a single right-side pocket in the
    // band: r = 1 alone passes, r = 1 with rt = 1 or t = 1 fails. The next test mirrors this.
    if (n[List::L] == 0 && n[List::LT] == 0 && n[List::LB] == 0 && !(t == 0 && b == 0 && r + rt + rb == 1))
        return VC_VERDICT(8, false, Stage::Shape, 7, "right side only, not one waist trap");
    if (n[List::R] == 0 && n[List::RT] == 0 && n[List::RB] == 0 && !(t == 0 && b == 0 && l + lt + lb == 1))
        return VC_VERDICT(8, false, Stage::Shape, 7, "left side only, not one waist trap");

    const auto waist = [&](std::initializer_list<const std::vector<TrapRecord>*> lists, const auto& inBand) {
        for (const std::vector<TrapRecord>* list : lists)
            for (const TrapRecord& trap : *list)
                if (inBand(trap) && centreY(trap) > upperY && centreY(trap) < lowerY) return true;
        return false;
    };
    // One pocket on either side is enough. Its centre must lie strictly between the loop rows:
    // with loops at 12 and 35, a pocket at 23 passes and one at 12 does not.
    if (!waist({&mGrL, &mGrLT, &mGrLB}, inLeftBand) && !waist({&mGrR, &mGrRT, &mGrRB}, inRightBand))
        return VC_VERDICT(8, false, Stage::Shape, 8, "no waist");
    return VC_VERDICT(8, true, Stage::Shape, 8, "waist between two loops");
}
