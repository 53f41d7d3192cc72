// Classifier for three: a curvy glyph with two traps on its left, one above the other, and one
// trap open to the right between them.
#include "utils/VectorCollector.h"

namespace {

using namespace vcrules;

// Compare these rows with the shape tests: isStrictThree accepts just one R with one or two L, and
// LT plus LB must reach 2. No accepted glyph therefore fits a bothEmpty or sumBelow row: one L,
// one R and two LB give 3 in both three-list sums, which is not below 3. Rows that want R above 1
// are out of reach in the same way. The pair of T with RB and the triples can still turn away a
// glyph the shape tests would take.
constexpr CountRule THREE_COUNTS[] = {
    // both of a pair above 1
    bothAbove(1, List::L, List::R), bothAbove(1, List::R, List::T), bothAbove(1, List::R, List::B),
    bothAbove(1, List::R, List::LT), bothAbove(1, List::R, List::RB), bothAbove(1, List::R, List::RT),
    bothAbove(1, List::R, List::LB), bothAbove(1, List::T, List::RB),
    // both of a pair empty
    bothEmpty(List::L, List::R), bothEmpty(List::L, List::T), bothEmpty(List::L, List::B),
    bothEmpty(List::L, List::LT), bothEmpty(List::L, List::RB), bothEmpty(List::L, List::RT),
    bothEmpty(List::L, List::LB), bothEmpty(List::R, List::T), bothEmpty(List::R, List::B),
    bothEmpty(List::R, List::LT), bothEmpty(List::R, List::RB), bothEmpty(List::R, List::RT),
    bothEmpty(List::R, List::LB), bothEmpty(List::LT, List::LB),
    // a sum below a bound
    sumBelow(2, List::L, List::R), sumBelow(2, List::LT, List::LB), sumBelow(3, List::L, List::LT, List::LB),
    sumBelow(3, List::R, List::LT, List::LB),
    // all of a triple above 1
    allAbove(1, List::L, List::B, List::RB), allAbove(1, List::T, List::B, List::RT),
    allAbove(1, List::T, List::B, List::LB), allAbove(1, List::T, List::RT, List::LB),
    allAbove(1, List::B, List::LT, List::RB), allAbove(1, List::B, List::LT, List::RT),
    allAbove(1, List::B, List::RB, List::RT),
};

constexpr WindowRule THREE_WINDOWS[] = {
    allInside(List::L, {0.146, 0.969, 0.034, 0.966}),
    noneInside(List::L, {0, 0.355, 0.319, 0.681}),
    allInside(List::R, {0.088, 0.954, 0.13, 0.801}),
    noneInside(List::R, {0, 1, 0.809, 1}),
    noneInside(List::R, {0, 0.323, 0, 0.191}),
    allInside(List::T, {0.063, 0.947, 0, 0.98}),
    noneInside(List::T, {0, 0.226, 0.596, 0.851}),
    allInside(List::B, {0.073, 0.941, 0.02, 1}),
    noneInside(List::B, {0.452, 1, 0.766, 0.894}),
    noneInside(List::B, {0, 0.194, 0.106, 0.426}),
    allInside(List::LT, {0.108, 0.954, 0.069, 0.97}),
    allInside(List::RB, {0.057, 0.914, 0.179, 0.966}),
    noneInside(List::RB, {0, 1, 0, 0.149}),
    allInside(List::RT, {0.069, 0.921, 0.037, 0.75}),
    noneInside(List::RT, {0, 1, 0.766, 1}),
    allInside(List::LB, {0.128, 0.961, 0.034999999999999996, 0.956}),
    noneInside(List::Loops1, {0, 1, 0, 1}),
    allInside(List::Loops3, {0.128, 0.82, 0.091, 0.898}),
    noneInside(List::Loops3, {0.742, 1, 0.319, 0.66}),
    allInside(List::Loops4, {0.16, 0.834, 0.105, 0.881}),
    noneInside(List::Loops4, {0.774, 1, 0.34, 0.617}),
    noneInside(List::Loops4, {0.774, 1, 0.723, 1}),
    noneInside(List::Loops4, {0.774, 1, 0, 0.255}),
};

// The right trap lies between the two left ones in height and reaches in at least as far left
// as each of them reaches right.
bool configurationHolds(const TrapRecord* upper, const TrapRecord* lower, const TrapRecord& right)
{
    // Callers pass null when no trap lies on the needed side of the middle, so this test must come
    // before the dereferences below.
    if (upper == nullptr || lower == nullptr) return false;
    const double rightY = centreY(right);
    // Entries 3 and 4 are the left and right edges. With the right trap starting at column 12 and
    // the left traps ending at 15 and 14 the overlap holds; starting at 15 it fails against the
    // lower one. Equal edges pass, equal heights do not.
    return centreY(*upper) < rightY && rightY < centreY(*lower) && right[3] <= (*upper)[4] &&
           right[3] <= (*lower)[4];
}

} // namespace

constinit const vcrules::Filter vcrules::kThreeFilter{
    THREE_COUNTS, vcrules::PatternMask("8888880888888888888808088888080880880000008800008888000000880000"),
    THREE_WINDOWS};

bool VectorCollector::isStrictThree(int numOfVectors, int area, bool skipFalsePositive)
{
    using vcrules::Stage;
    using vcrules::centreY;
    [[maybe_unused]] constexpr int DIGIT = 3;
    const AreaMeasures m = measuresOf(area);
    const double c = m.curvature;

    // Applies even when the filter is skipped: 2.40 is refused, 2.41 goes on.
    if (c < 2.41) return VC_VERDICT(DIGIT, false, Stage::Check, 1, "curvature");

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kThreeFilter);
        if (!filter.passed()) return VC_VERDICT(DIGIT, false, filter.stage, filter.row, "");
    }

    auto in = [&](const TrapRecord& e, double a, double b, double y0, double y1) {
        return isTrapInArea(area, e, true, false, a, b, y0, y1);
    };
    auto any = [&](const std::vector<TrapRecord>& list, double a, double b, double y0, double y1) {
        return numOfTrapsInArea(area, list, true, false, a, b, y0, y1) > 0;
    };

    if (any(mGrR, 0, 1, 0.8, 1)) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "R in the bottom fifth");
    if (any(mGrRT, 0, 1, 0.75, 1)) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "RT low");
    if (any(mGrRB, 0, 1, 0, 0.18)) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "RB high");

    if (numOfVectors > 1) {
        for (const TrapRecord& e : mGrRB) {
            // Entry 0 is the cell count, so a trap of 20 cells or fewer is tolerated here, and a
            // glyph with numOfVectors of 1 is exempt altogether.
            if (in(e, 0, 0.5, 0, 0.26) && e[0] > 20)
                return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "RB top left, several strokes");
        }
    }

    const std::size_t L = mGrL.size(), LT = mGrLT.size(), LB = mGrLB.size();
    // A loop on one of the two thickened rasters is tolerated, since thickening can close a bow;
    // loops on both send the glyph to the final refusal.
    if (mGrR.size() == 1 && (mLoops3pix.empty() || mLoops4pix.empty())) {
        const TrapRecord& right = mGrR[0];

        // Two L traps, one above and one below a split row; tried at three heights.
        if (L == 2 && LT + LB >= 2) {
            // The shifted rows rescue glyphs whose traps both lie on one side of the middle. With
            // a middle of 32 and centres at 33 and 50, rows 32 and 22 give no pair, but 42
            // separates them.
            for (const double s : {mVMiddle, mVMiddle - 10, mVMiddle + 10}) {
                const TrapRecord* upper = nullptr;
                const TrapRecord* lower = nullptr;
                const double y0 = centreY(mGrL[0]);
                const double y1 = centreY(mGrL[1]);
                // The list order is not relied on, so both assignments are tried. A centre exactly
                // on the split row belongs to neither side and leaves both pointers null.
                if (y0 < s && y1 > s) {
                    upper = &mGrL[0];
                    lower = &mGrL[1];
                } else if (y1 < s && y0 > s) {
                    upper = &mGrL[1];
                    lower = &mGrL[0];
                }
                // The pair is the same for every row that separates the traps, so a further height
                // helps only where an earlier one found no pair.
                if (configurationHolds(upper, lower, right))
                    return VC_VERDICT(DIGIT, true, Stage::Shape, 3, "two left traps");
            }
        }

        // One low L trap; the upper bow shows as the highest LB trap of the upper half.
        if (L == 1 && LB == 2 && centreY(mGrL[0]) > mVMiddle) {
            const TrapRecord* upper = nullptr;
            for (const TrapRecord& e : mGrLB) {
                // With a middle of 32 and centres at 28 and 12, the trap at 12 is kept. If neither
                // is above the middle, the pointer stays null and the configuration fails.
                if (centreY(e) < mVMiddle && (upper == nullptr || centreY(e) < centreY(*upper))) upper = &e;
            }
            if (configurationHolds(upper, &mGrL[0], right))
                return VC_VERDICT(DIGIT, true, Stage::Shape, 3, "low left trap and LB traps");
        }

        // One high L trap; the lower bow shows as the lowest LT trap of the lower half.
        if (L == 1 && LT == 2 && centreY(mGrL[0]) < mVMiddle) {
            const TrapRecord* lower = nullptr;
            for (const TrapRecord& e : mGrLT) {
                // Mirror of the search above: the greatest centre row below the middle wins. An L
                // trap centred exactly on the middle enters neither of the single-L cases.
                if (centreY(e) > mVMiddle && (lower == nullptr || centreY(e) > centreY(*lower))) lower = &e;
            }
            if (configurationHolds(&mGrL[0], lower, right))
                return VC_VERDICT(DIGIT, true, Stage::Shape, 3, "high left trap and LT traps");
        }
    }

    return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "no configuration");
}
