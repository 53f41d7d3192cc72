// Classifier for seven: a wide bar on top over a trap open to the lower left, no loop and no
// foot. A one drawn with a bar on top is a seven.
#include "utils/VectorCollector.h"

namespace {

using namespace vcrules;

// The seven rows with LB describe glyphs that isStrictSeven also refuses at its first shape test,
// which needs an LB trap. The others can reject what the shape tests accept; above 1 means two or
// more, so one T with three RT does not match.
constexpr CountRule SEVEN_COUNTS[] = {
    // both of a pair empty, each pair with LB
    bothEmpty(List::L, List::LB), bothEmpty(List::R, List::LB), bothEmpty(List::T, List::LB),
    bothEmpty(List::B, List::LB), bothEmpty(List::LT, List::LB), bothEmpty(List::RB, List::LB),
    bothEmpty(List::RT, List::LB),
    // both of a pair above 1
    bothAbove(1, List::T, List::RT),
    // all of a triple above 1
    allAbove(1, List::L, List::T, List::LT), allAbove(1, List::R, List::T, List::LT),
    allAbove(1, List::R, List::T, List::RB), allAbove(1, List::R, List::LT, List::RT),
    allAbove(1, List::R, List::RB, List::RT), allAbove(1, List::T, List::LT, List::RB),
    allAbove(1, List::B, List::LT, List::RT), allAbove(1, List::LT, List::RB, List::RT),
};

// The three loop rows span the whole box, matching the shape test that refuses a loop in any of
// the three lists. The T and LT bands near 0.25 and 0.8 are also repeated there with slightly
// wider limits.
constexpr WindowRule SEVEN_WINDOWS[] = {
    allInside(List::L, {0, 0.969, 0.041999999999999996, 0.937}),
    noneInside(List::L, {0.097, 0.419, 0.17, 0.362}),
    allInside(List::R, {0.032, 1, 0.063, 0.965}),
    noneInside(List::R, {0, 0.29, 0, 0.851}),
    noneInside(List::R, {0, 0.484, 0, 0.383}),
    allInside(List::T, {0.053, 0.937, 0, 0.703}),
    noneInside(List::T, {0, 0.452, 0.255, 1}),
    noneInside(List::T, {0, 1, 0.723, 1}),
    allInside(List::B, {0.057, 0.948, 0.02, 0.869}),
    noneInside(List::B, {0, 0.226, 0.66, 1}),
    noneInside(List::B, {0.484, 1, 0.851, 1}),
    allInside(List::LT, {0.056, 0.937, 0.047, 0.801}),
    noneInside(List::LT, {0, 1, 0.809, 1}),
    noneInside(List::LT, {0.71, 1, 0.681, 1}),
    allInside(List::RB, {0.051, 0.93, 0.046, 0.937}),
    allInside(List::RT, {0.046, 0.949, 0.033, 0.971}),
    noneInside(List::RT, {0, 0.258, 0.298, 0.915}),
    noneInside(List::RT, {0, 0.484, 0.298, 0.468}),
    allInside(List::LB, {0.083, 0.957, 0.043, 0.905}),
    noneInside(List::LB, {0, 0.387, 0.851, 1}),
    noneInside(List::Loops1, {0, 1, 0, 1}),
    noneInside(List::Loops3, {0, 1, 0, 1}),
    noneInside(List::Loops4, {0, 1, 0, 1}),
};

} // namespace

// constinit makes the build fail unless the filter can be initialised at compile time, so static
// initialisers elsewhere cannot see it half built.
constinit const vcrules::Filter vcrules::kSevenFilter{
    SEVEN_COUNTS, vcrules::PatternMask("eeaaffbbfeaaffabcbaaffbfffbbffff00000000000000000000000000000000"),
    SEVEN_WINDOWS};

bool VectorCollector::isStrictSeven(int numOfVectors, int area, bool skipFalsePositive)
{
    using vcrules::Stage;
    using vcrules::centreX;
    using vcrules::centreY;
    [[maybe_unused]] constexpr int DIGIT = 7;
    const std::size_t L = mGrL.size(), R = mGrR.size(), T = mGrT.size(), B = mGrB.size();
    const std::size_t LT = mGrLT.size(), RB = mGrRB.size(), RT = mGrRT.size(), LB = mGrLB.size();
    const AreaMeasures m = measuresOf(area);
    const double c = m.curvature;

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kSevenFilter);
        if (!filter.passed()) return VC_VERDICT(DIGIT, false, filter.stage, filter.row, "");
    }

    auto count = [&](const std::vector<TrapRecord>& list, double a, double b, double y0, double y1) {
        return numOfTrapsInArea(area, list, true, false, a, b, y0, y1);
    };

    // Placed before the call to isStrictOne, so a one with a bar needs an LB trap as well.
    if (LB == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "no LB trap");

    if (count(mGrT, 0, 0.5, 0.25, 1) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "T lower left");
    if (count(mGrLT, 0, 1, 0.8, 1) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "LT lowest fifth");
    if (count(mGrRB, 0, 0.8, 0, 0.1) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "RB under the top");

    if (!mLoops1pix.empty() || !mLoops3pix.empty() || !mLoops4pix.empty())
        return VC_VERDICT(DIGIT, false, Stage::Shape, 3, "loop");

    // A one with a bar on top: one's shape rules without their top check, and a top that
    // one's top check would have refused.
    if (isStrictOne(numOfVectors, area, true, true)) {
        // Any one of the three measures suffices, and failing all of them is no refusal: the glyph
        // goes on to the general tests. These calls leave the last argument at its default, unlike
        // the general top and bottom tests, which pass false.
        if (isTopFlat(area, 2, 0.65)) return VC_VERDICT(DIGIT, true, Stage::Shape, 4, "one with a bar, 2 rows");
        if (isTopFlat(area, 7, 0.95)) return VC_VERDICT(DIGIT, true, Stage::Shape, 4, "one with a bar, 7 rows");
        if (isTopFlat(area, 5, 0.7)) return VC_VERDICT(DIGIT, true, Stage::Shape, 4, "one with a bar, 5 rows");
    }

    if (!isTopFlat(area, 10, 0.55, false)) return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "narrow top");
    if (isBottomFlat(area, 5, 0.2, false)) return VC_VERDICT(DIGIT, false, Stage::Shape, 6, "foot");

    if (L == 2 && R == 1) {
        const double rx = centreX(mGrR[0]);
        // With R centred at column 10 and the L traps at 14 and 20 the glyph is refused. R at 15
        // passes here, though the pairwise test further down can still refuse it if it lies above
        // the L at 20.
        if (rx < centreX(mGrL[0]) && rx < centreX(mGrL[1]))
            return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "R left of both L traps");
    }

    // Exactly three traps: one B, one LB and one on a single side. With so little evidence the bar
    // has to pass a second, stricter measure.
    const bool leftFlag = L == 1 && B == 1 && LB == 1 && R == 0 && T == 0 && LT == 0 && RB == 0 && RT == 0;
    const bool rightFlag = R == 1 && B == 1 && LB == 1 && L == 0 && T == 0 && LT == 0 && RB == 0 && RT == 0;
    if (leftFlag || rightFlag) {
        // The curvature picks how many rows are measured, 7 above 2.3 and 5 otherwise, with 2.3
        // itself taking 5; the 0.7 bound is the same.
        if (c > 2.3) {
            if (!isTopFlat(area, 7, 0.7)) return VC_VERDICT(DIGIT, false, Stage::Shape, 8, "thin bar, 7 rows");
        } else if (!isTopFlat(area, 5, 0.7)) {
            return VC_VERDICT(DIGIT, false, Stage::Shape, 8, "thin bar, 5 rows");
        }
    }

    if (L > 0 && R > 0) {
        for (const TrapRecord& r : mGrR) {
            for (const TrapRecord& l : mGrL) {
                // One offending pair is enough. Both comparisons are strict, so traps level with
                // each other or in the same column pass.
                if (centreY(r) < centreY(l) && centreX(r) < centreX(l))
                    return VC_VERDICT(DIGIT, false, Stage::Shape, 9, "R above and left of L");
            }
        }
    }

    // The default is acceptance, the reverse of isStrictThree, so a new exclusion has to be placed
    // above this line.
    return VC_VERDICT(DIGIT, true, Stage::Shape, 10, "accept");
}
