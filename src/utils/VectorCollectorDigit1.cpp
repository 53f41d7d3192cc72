// Classifier for one: a tall mark, perhaps with a flag at the top and a foot at the bottom,
// with no trap open upwards high up, no loop and no flat top.
#include "utils/VectorCollector.h"

namespace {

using namespace vcrules;

// A T trap is barely tolerated: a single one beside any L, R, B, LT, RB or LB trap already matches
// a row. RT is the exception, since T = 1 with RT = 1 stays within both its pair row and its sum
// row, while T = 1 with RT = 2 sums to 3 and is rejected.
constexpr CountRule ONE_COUNTS[] = {
    // both of a pair above 0
    bothAbove(0, List::L, List::T), bothAbove(0, List::R, List::T), bothAbove(0, List::T, List::B),
    bothAbove(0, List::T, List::LT), bothAbove(0, List::T, List::RB), bothAbove(0, List::T, List::LB),
    // both of a pair above 1
    bothAbove(1, List::L, List::RB), bothAbove(1, List::L, List::RT), bothAbove(1, List::L, List::LB),
    bothAbove(1, List::R, List::B), bothAbove(1, List::R, List::LT), bothAbove(1, List::R, List::RB),
    bothAbove(1, List::R, List::RT), bothAbove(1, List::R, List::LB), bothAbove(1, List::T, List::RT),
    bothAbove(1, List::B, List::RB), bothAbove(1, List::B, List::RT), bothAbove(1, List::B, List::LB),
    bothAbove(1, List::LT, List::RB), bothAbove(1, List::LT, List::RT), bothAbove(1, List::LT, List::LB),
    bothAbove(1, List::RB, List::RT), bothAbove(1, List::RB, List::LB), bothAbove(1, List::RT, List::LB),
    // a sum of two above a bound
    sumAbove(1, List::T, List::RB), sumAbove(1, List::T, List::LB),
    sumAbove(2, List::T, List::B), sumAbove(2, List::T, List::RT), sumAbove(2, List::B, List::RB),
    sumAbove(2, List::RB, List::RT), sumAbove(2, List::RB, List::LB), sumAbove(2, List::RT, List::LB),
    // a sum of three above a bound
    sumAbove(2, List::T, List::B, List::RB), sumAbove(2, List::T, List::RB, List::RT),
    sumAbove(2, List::T, List::RB, List::LB), sumAbove(2, List::T, List::RT, List::LB),
    sumAbove(3, List::L, List::T, List::RB), sumAbove(3, List::R, List::T, List::RB),
    sumAbove(3, List::R, List::T, List::RT), sumAbove(3, List::R, List::RB, List::RT),
    sumAbove(3, List::T, List::B, List::RT), sumAbove(3, List::T, List::B, List::LB),
    sumAbove(3, List::T, List::LT, List::RB), sumAbove(3, List::B, List::RB, List::RT),
    sumAbove(3, List::B, List::RB, List::LB), sumAbove(3, List::RB, List::RT, List::LB),
};

// B and LT are each given two height bands, one for the flag and one for the foot, and a
// noneInside row bars the stretch between them; for B that is 0.489 to 0.894. T is confined to the
// lower right, from 0.888 of the height down.
constexpr WindowRule ONE_WINDOWS[] = {
    allInside(List::L, {0, 0.969, 0.045, 0.954}),
    noneInside(List::L, {0.032, 0.258, 0, 0.277}),
    allInside(List::R, {0.031, 1, 0.063, 0.966}),
    allInside(List::T, {0.689, 0.893, 0.888, 0.966}),
    noneInside(List::T, {0, 1, 0, 0.851}),
    noneInside(List::T, {0, 0.645, 0, 1}),
    allInsideOneOf(List::B, {0.199, 0.951, 0.02, 0.471}, {0.096, 0.856, 0.914, 1}),
    noneInside(List::B, {0, 1, 0.489, 0.894}),
    allInsideOneOf(List::LT, {0.096, 0.888, 0.054, 0.49}, {0.071, 0.828, 0.849, 0.972}),
    noneInside(List::LT, {0, 1, 0.511, 0.809}),
    noneInside(List::LT, {0.581, 1, 0.298, 0.851}),
    noneInside(List::LT, {0.742, 1, 0.17, 0.894}),
    allInside(List::RB, {0.199, 0.941, 0.027, 0.501}),
    noneInside(List::RB, {0, 1, 0.511, 1}),
    noneInside(List::RB, {0, 0.194, 0.383, 1}),
    allInside(List::RT, {0.049, 0.94, 0.835, 0.971}),
    noneInside(List::RT, {0, 1, 0, 0.809}),
    allInside(List::LB, {0.199, 0.94, 0.028999999999999998, 0.596}),
    noneInside(List::LB, {0, 1, 0.596, 1}),
    noneInside(List::LB, {0, 0.194, 0.468, 1}),
    noneInside(List::Loops1, {0, 1, 0, 1}),
    allInside(List::Loops3, {0.221, 0.723, 0.222, 0.735}),
    noneInside(List::Loops3, {0.742, 1, 0, 1}),
    noneInside(List::Loops3, {0.419, 1, 0.553, 1}),
    noneInside(List::Loops3, {0, 1, 0.745, 1}),
    noneInside(List::Loops3, {0, 1, 0, 0.191}),
    noneInside(List::Loops3, {0, 0.419, 0, 0.404}),
    noneInside(List::Loops3, {0, 0.226, 0, 0.638}),
    noneInside(List::Loops4, {0, 1, 0, 1}),
};

} // namespace

// The tables above have internal linkage, so other source files reach them only through this
// object.
constinit const vcrules::Filter vcrules::kOneFilter{
    ONE_COUNTS, vcrules::PatternMask("080a0f080f0f0f0b0e0a0f0a0f0f0f0f0000000000050017000101050005000f"),
    ONE_WINDOWS};

// Rejections for size, height, top and foot come first, so the two exact patterns that accept
// early cannot bypass them. After those patterns come the loop test and two accepting branches,
// and whatever is left is rejected. skipFalsePositive drops only the tables and skipTopCheck only
// the four top tests.
bool VectorCollector::isStrictOne(int numOfVectors, int area, bool skipFalsePositive, bool skipTopCheck)
{
    using vcrules::Stage;
    [[maybe_unused]] constexpr int DIGIT = 1;
    // These are sizes of the whole lists. The names ending in w or 15 further down count only the
    // traps inside a window, and the two kinds are mixed on purpose in the conditions.
    const std::size_t L = mGrL.size(), R = mGrR.size(), T = mGrT.size(), B = mGrB.size();
    const std::size_t LT = mGrLT.size(), RB = mGrRB.size(), RT = mGrRT.size(), LB = mGrLB.size();
    const std::size_t Loops1 = mLoops1pix.size(), Loops3 = mLoops3pix.size(), Loops4 = mLoops4pix.size();
    const AreaMeasures m = measuresOf(area);
    const double c = m.curvature;

    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kOneFilter);
        if (!filter.passed()) return VC_VERDICT(DIGIT, false, filter.stage, filter.row, "");
    }

    // Centre-window tests on the fractions of the plotted box.
    auto count = [&](const std::vector<TrapRecord>& list, double a, double b, double y0, double y1) {
        return numOfTrapsInArea(area, list, true, false, a, b, y0, y1);
    };
    auto in = [&](const TrapRecord& entry, double a, double b, double y0, double y1) {
        return isTrapInArea(area, entry, true, false, a, b, y0, y1);
    };

    // A big lower-left pocket beside traps on both sides is a body, not a flag.
    if (L > 0 && R > 0 && LB > 0 && (LT > 0 || RT > 0)) {
        // The box must reach both bounds: x 5 to 16 with y 20 to 33 gives 11 and 13 and rejects,
        // while one row less in height passes. A single such trap is enough.
        for (const TrapRecord& e : mGrLB) {
            if (e[4] - e[3] >= 11 && e[6] - e[5] >= 13)
                return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "large lower-left trap");
        }
    }

    // Tall: a curved mark must reach the top or bottom row, a straight one nearly.
    if (c > 0.45) {
        // A mark with minY = 2 and maxY = 40 fails here but passes the straight-stroke test, which
        // rejects only when both ends fall short.
        if (!(m.minY == 0 || m.maxY == 47)) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "height");
    } else if (m.minY > 3 && m.maxY < 45) {
        return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "height");
    }
    const int width = m.maxX - m.minX;

    if (count(mGrT, 0, 1, 0, 0.8) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 3, "T high up");
    if (count(mGrRT, 0, 1, 0, 0.8) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 3, "RT high up");

    // A foot drawn in one stroke with the stem leaves an LT trap alone at the bottom.
    const unsigned LT15 = count(mGrLT, 0, 1, 0.85, 1);
    const unsigned RT15 = count(mGrRT, 0, 1, 0.85, 1);
    // A foot drawn as a separate stroke makes numOfVectors at least 2 and passes, as does a foot
    // with an RT trap on its other side.
    if (LT15 > 0 && RT15 == 0 && numOfVectors < 2)
        return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "one-stroke foot");

    if (!skipTopCheck) {
        // The width bound rises with the depth of the band, 0.65 for 2 rows, 0.7 for 5 and 0.95
        // for 7, because a deeper band takes in more of a sloping flag.
        if (isTopFlat(area, 2, 0.65)) return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "flat top 2 rows");
        if (isTopFlat(area, 7, 0.95)) return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "flat top 7 rows");
        if (isTopFlat(area, 5, 0.7)) return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "flat top 5 rows");
        // The slope is tested only for a bent mark with some trap, so a plain leaning stroke is
        // not rejected for falling to the right. LT and RT traps count here only near the bottom.
        if (c > 0.3 && (L > 0 || R > 0 || B > 0 || RB > 0 || LB > 0 || LT15 > 0 || RT15 > 0) && isTopLTtoRB(area))
            return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "falling top");
    }

    // A wide bottom is excused when an LT trap sits there, which is the sign of a drawn foot.
    if (isBottomFlat(area, 15, 0.6) && LT15 == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 6, "flat bottom");

    // A foot reaching out to the right far left of the bottom's extent belongs to another digit.
    if (c > 1) {
        // 100 means that no trap matched. It must stay larger than m.minXBottom + 0.33 * e, or the
        // test below would reject marks without such a trap.
        int _min_x = 100;
        for (const std::vector<TrapRecord>* list : {&mGrR, &mGrRT}) {
            for (const TrapRecord& e : *list) {
                if (e[0] > 10 && in(e, 0, 1, 0.8, 1) && e[3] < _min_x) _min_x = e[3];
            }
        }
        // With a bottom from 5 to 25, e is 20 and the limit is 11.6: a trap starting at column 11
        // rejects, one starting at 12 does not.
        const int e = m.maxXBottom - m.minXBottom;
        if (e > 11 && _min_x < m.minXBottom + 0.33 * e) return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "right foot");
    }

    const bool noLoops = Loops1 == 0 && Loops3 == 0 && Loops4 == 0;
    // The size tests come before the [0] accesses and protect them through short-circuit
    // evaluation. Accepting here skips the width limits below.
    if (L == 1 && LB == 1 && R == 0 && T == 0 && B == 0 && LT == 0 && RB == 0 && RT == 0 && noLoops &&
        in(mGrL[0], 0.2, 0.8, 0, 0.5) && in(mGrLB[0], 0.2, 0.8, 0, 0.5))
        return VC_VERDICT(DIGIT, true, Stage::Shape, 8, "flag");
    if (R == 1 && B == 1 && LB == 1 && L == 0 && T == 0 && LT == 0 && RB == 0 && RT == 0 && noLoops &&
        in(mGrR[0], 0.3, 1, 0.1, 0.8) && in(mGrB[0], 0.2, 0.8, 0, 0.5) && in(mGrLB[0], 0.2, 0.8, 0, 0.6))
        return VC_VERDICT(DIGIT, true, Stage::Shape, 9, "flag with a right trap");

    // The windows leave out traps near the foot and the right edge, so these do not count against
    // the stem.
    const unsigned Lw = count(mGrL, 0, 0.85, 0, 0.8);
    const unsigned Rw = count(mGrR, 0, 0.7, 0, 0.7);
    const unsigned Bw = count(mGrB, 0, 1, 0, 0.85);
    const unsigned LTw = count(mGrLT, 0, 1, 0.5, 0.85);
    // RT traps down to 0.8 were rejected earlier, so this can only find one between 0.8 and 0.85.
    const unsigned RTw = count(mGrRT, 0, 1, 0, 0.85);

    // Only the tiny 3-cell loop that a flag's corner can leave is tolerated.
    if (Loops1 > 0 || Loops3 > 0 || Loops4 > 0) {
        // A tolerated corner has LB == 1, which rules out the plain-stroke branch, so only the
        // branch for single flag traps can still accept it.
        const bool flagCorner = Loops1 == 0 && Loops3 == 1 && Loops4 == 0 && mLoops3pix[0][0] < 3 && L == 1 &&
                                B == 1 && LB == 1;
        if (!flagCorner) return VC_VERDICT(DIGIT, false, Stage::Shape, 11, "loops");
    }

    // Every path in this block returns. With mAAWidth = 32 the limit is about 17.02, so 17 columns
    // pass as a plain stroke. A wider one passes up to 27 if it has no trap or loop at all, and
    // one of at most 5 passes even with L or R traps.
    if (Bw == 0 && LTw == 0 && RB == 0 && LB == 0) {
        if (Lw == 0 && Rw == 0 && width <= mAAWidth / 1.88) return VC_VERDICT(DIGIT, true, Stage::Shape, 12, "plain stroke");
        if (width > 5) {
            const bool bare = L == 0 && R == 0 && T == 0 && B == 0 && LT == 0 && RB == 0 && RT == 0 && LB == 0 && noLoops;
            if (bare && width < 28) return VC_VERDICT(DIGIT, true, Stage::Shape, 12, "bare stroke");
            return VC_VERDICT(DIGIT, false, Stage::Shape, 12, "wide stroke");
        }
        return VC_VERDICT(DIGIT, true, Stage::Shape, 12, "narrow stroke");
    }

    // The block above did not apply, so with LTw == 0 at least one B, RB or LB trap is present
    // here. Each of them has to lie in the upper half, where the flag is.
    if (Rw == 0 && T == 0 && LTw == 0 && RTw == 0 && Bw <= 1 && LB <= 1 && RB <= 1) {
        if (Lw > 0 && count(mGrL, 0, 0.35, 0, 1) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 13, "L far left");
        // Bw == 1 leaves any other B trap below 0.85, so a hit in the upper half is that same
        // trap.
        if (Bw == 1 && count(mGrB, 0.2, 1, 0, 0.5) == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 13, "B misplaced");
        if (LB == 1 && !in(mGrLB[0], 0.2, 1, 0, 0.5)) return VC_VERDICT(DIGIT, false, Stage::Shape, 13, "LB misplaced");
        if (RB == 1 && !in(mGrRB[0], 0.2, 1, 0, 0.5)) return VC_VERDICT(DIGIT, false, Stage::Shape, 13, "RB misplaced");
        return VC_VERDICT(DIGIT, true, Stage::Shape, 13, "single traps at the flag");
    }

    return VC_VERDICT(DIGIT, false, Stage::Shape, 14, "otherwise");
}
