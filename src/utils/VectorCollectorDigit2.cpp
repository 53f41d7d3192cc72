// Classifier for two: an upper bow (L trap high, LB trap in the upper half, R trap lower down)
// over a wide base.
#include "utils/VectorCollector.h"

namespace {

using namespace vcrules;

// Besides limiting clutter, these rows together demand at least one L, one R and one LB trap. With
// R = 0, for example, the sumBelow rows would need L and LB to be at least 2 each, and
// bothAbove(1, L, LB) rejects exactly that. One of each gives sums of 2, 2, 2 and 3, which pass.
constexpr CountRule TWO_COUNTS[] = {
    // both of a pair above 1
    bothAbove(1, List::L, List::R), bothAbove(1, List::L, List::T), bothAbove(1, List::L, List::B),
    bothAbove(1, List::L, List::LT), bothAbove(1, List::L, List::RB), bothAbove(1, List::L, List::RT),
    bothAbove(1, List::L, List::LB), bothAbove(1, List::R, List::LT), bothAbove(1, List::R, List::RB),
    bothAbove(1, List::R, List::RT), bothAbove(1, List::R, List::LB), bothAbove(1, List::T, List::RB),
    bothAbove(1, List::B, List::LT), bothAbove(1, List::B, List::RB),
    // both of a pair empty
    bothEmpty(List::L, List::R), bothEmpty(List::L, List::T), bothEmpty(List::L, List::B),
    bothEmpty(List::L, List::LT), bothEmpty(List::L, List::RB), bothEmpty(List::L, List::RT),
    bothEmpty(List::L, List::LB), bothEmpty(List::R, List::T), bothEmpty(List::R, List::B),
    bothEmpty(List::R, List::LT), bothEmpty(List::R, List::RB), bothEmpty(List::R, List::RT),
    bothEmpty(List::R, List::LB), bothEmpty(List::T, List::LB), bothEmpty(List::B, List::RT),
    bothEmpty(List::B, List::LB), bothEmpty(List::LT, List::RT), bothEmpty(List::LT, List::LB),
    bothEmpty(List::RB, List::LB), bothEmpty(List::RT, List::LB),
    // a sum below a bound
    sumBelow(2, List::L, List::R), sumBelow(2, List::L, List::LB), sumBelow(2, List::R, List::LB),
    sumBelow(3, List::L, List::R, List::LB),
    // all of a triple above 1
    allAbove(1, List::R, List::T, List::B), allAbove(1, List::T, List::B, List::LB),
    allAbove(1, List::T, List::LT, List::RT), allAbove(1, List::T, List::LT, List::LB),
    allAbove(1, List::T, List::RT, List::LB), allAbove(1, List::LT, List::RB, List::RT),
    allAbove(1, List::LT, List::RB, List::LB),
};

// L is held to the upper part, 0.073 to 0.693 of the height, and R to the lower, from 0.415 down;
// the two ranges overlap because the bow and the diagonal meet there. T, B, RT, LB and Loops1 have
// two alternative windows, with noneInside rows covering ground between or beside them.
constexpr WindowRule TWO_WINDOWS[] = {
    allInside(List::L, {0.174, 0.959, 0.073, 0.693}),
    noneInside(List::L, {0, 1, 0.702, 1}),
    noneInside(List::L, {0, 0.226, 0.255, 1}),
    noneInside(List::L, {0.774, 1, 0.553, 1}),
    allInside(List::R, {0.047, 0.909, 0.415, 0.972}),
    noneInside(List::R, {0, 1, 0, 0.383}),
    noneInside(List::R, {0.774, 1, 0, 0.574}),
    allInsideOneOf(List::T, {0.053, 0.93, 0.423, 0.98}, {0.225, 0.485, 0, 0.087}),
    noneInside(List::T, {0, 1, 0.106, 0.383}),
    allInsideOneOf(List::B, {0.096, 0.904, 0.582, 1}, {0.096, 0.872, 0.02, 0.144}),
    noneInside(List::B, {0, 1, 0.149, 0.553}),
    allInside(List::LT, {0.09, 0.929, 0.121, 0.954}),
    noneInside(List::LT, {0, 0.226, 0, 0.426}),
    noneInside(List::LT, {0, 0.677, 0, 0.128}),
    noneInside(List::LT, {0.613, 1, 0.851, 1}),
    allInside(List::RB, {0.057, 0.904, 0.151, 0.95}),
    noneInside(List::RB, {0.226, 1, 0, 0.213}),
    noneInside(List::RB, {0, 1, 0, 0.128}),
    allInsideOneOf(List::RT, {0.057, 0.917, 0.499, 0.97}, {0.428, 0.659, 0.127, 0.203}),
    noneInside(List::RT, {0, 1, 0.213, 0.468}),
    noneInside(List::RT, {0, 0.387, 0, 0.468}),
    noneInside(List::RT, {0.677, 1, 0, 0.468}),
    noneInside(List::RT, {0.484, 1, 0, 0.128}),
    allInsideOneOf(List::LB, {0.163, 0.961, 0.037, 0.489}, {0.146, 0.921, 0.719, 0.963}),
    noneInside(List::LB, {0, 1, 0.489, 0.681}),
    noneInside(List::LB, {0, 0.387, 0.34, 0.681}),
    noneInside(List::LB, {0, 0.194, 0.191, 0.681}),
    allInsideOneOf(List::Loops1, {0.149, 0.48, 0.52, 0.914}, {0.141, 0.635, 0.087, 0.304}),
    noneInside(List::Loops1, {0.484, 1, 0.255, 1}),
    noneInside(List::Loops1, {0.645, 1, 0, 1}),
    noneInside(List::Loops1, {0.29, 1, 0.319, 0.723}),
    noneInside(List::Loops1, {0, 1, 0.319, 0.489}),
    allInside(List::Loops3, {0.128, 0.791, 0.116, 0.895}),
    noneInside(List::Loops3, {0.516, 1, 0.34, 0.702}),
    noneInside(List::Loops3, {0.774, 1, 0, 0.745}),
    noneInside(List::Loops3, {0.323, 1, 0.468, 0.681}),
    noneInside(List::Loops3, {0.419, 0.677, 0.468, 0.83}),
    allInside(List::Loops4, {0.16, 0.822, 0.138, 0.879}),
    noneInside(List::Loops4, {0, 0.645, 0.83, 1}),
    noneInside(List::Loops4, {0.71, 1, 0.255, 0.532}),
    noneInside(List::Loops4, {0.548, 0.742, 0.362, 0.681}),
    noneInside(List::Loops4, {0, 0.452, 0, 0.128}),
};

} // namespace

// A failing filter passes its stage and row on to VC_VERDICT, so moving rows in a table changes
// what is reported for the same glyph.
constinit const vcrules::Filter vcrules::kTwoFilter{
    TWO_COUNTS, vcrules::PatternMask("8888888888888888880000008800000000000000000000000000000000000000"),
    TWO_WINDOWS};

// Each test can only reject, and acceptance comes at the very end, so a new test may go anywhere
// as long as the list accesses keep their size checks. The early tests limit surplus traps and
// loops, the middle ones judge the base, and the last ones require the traps that make up the
// shape.
bool VectorCollector::isStrictTwo(int numOfVectors, int area, bool skipFalsePositive)
{
    using vcrules::Stage;
    static_cast<void>(numOfVectors);
    [[maybe_unused]] constexpr int DIGIT = 2;
    const AreaMeasures m = measuresOf(area);
    const double c = m.curvature;

    // With skipFalsePositive set, the guarantee that L, R and LB are not empty is gone, so the
    // code below has to check for itself.
    if (!skipFalsePositive) {
        const vcrules::FilterResult filter = runFilter(area, vcrules::kTwoFilter);
        if (!filter.passed()) return VC_VERDICT(DIGIT, false, filter.stage, filter.row, "");
    }

    auto count = [&](const std::vector<TrapRecord>& list, double a, double b, double y0, double y1) {
        return numOfTrapsInArea(area, list, true, false, a, b, y0, y1);
    };
    const double w = m.maxX - m.minX;

    // Up to two LT traps are allowed but only one L, since a second L would mean a second bow.
    if (count(mGrL, 0, 1, 0, 1) > 1) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "two L traps");
    if (count(mGrR, 0, 0.5, 0, 0.5) > 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "R upper left");
    if (count(mGrLT, 0, 1, 0, 1) > 2) return VC_VERDICT(DIGIT, false, Stage::Shape, 1, "three LT traps");

    // At most one LB trap on each side of a split line that a curvy glyph draws higher.
    const double s = c < 3.8 ? 0.8 : 0.72;
    // With LB traps at heights 0.3 and 0.75, c = 3 puts both above the split at 0.8 and rejects,
    // while c = 4 moves the split to 0.72 and leaves one on each side.
    if (count(mGrLB, 0, 1, 0, s) > 1) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "LB above split");
    if (count(mGrLB, 0, 1, s, 1) > 1) return VC_VERDICT(DIGIT, false, Stage::Shape, 2, "LB below split");

    // A small loop low down is accepted, as where the stroke turns into the base; only one of more
    // than 150 cells in the lower half rejects.
    for (const TrapRecord& e : mLoops1pix) {
        if (isTrapInArea(area, e, true, false, 0, 1, 0.5, 1) && e[0] > 150)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 3, "large low 1-cell loop");
    }
    // The limit is lower than for the 1-cell raster because thicker strokes leave fewer cells
    // inside the same loop.
    for (const TrapRecord& e : mLoops3pix) {
        if (isTrapInArea(area, e, true, false, 0, 1, 0.5, 1) && e[0] > 90)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 3, "large low 3-cell loop");
    }

    // The base: very wide, or fairly wide with the bow above it and the base not reaching
    // further left than the R trap allows.
    if (!isBottomFlat(area, 15, 0.58)) {
        // Exactly one entry in each list is needed before [0] is read below, and it also makes
        // clear which trap the base is compared with.
        if (mGrL.size() != 1 || mGrR.size() != 1) return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "base traps");
        const int _min_x = mGrR[0][3];
        const int _max_x = mGrL[0][4];
        // If the R trap starts at column 8, the bottom may start at 6 but not at 5. If the L trap
        // ends at column 24, the top may reach 25 but not 26.
        if (w < 15 || m.minXBottom < _min_x - 2 || m.maxXTop > _max_x + 1)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "base position");
        // A base that passes the position test still needs the lower bound of 0.45, so this path
        // serves widths between 0.45 and 0.58.
        if (!isBottomFlat(area, 15, 0.45)) return VC_VERDICT(DIGIT, false, Stage::Shape, 4, "base width");
    }

    // A trap of 10 cells or fewer is ignored, and from a curvature of 4.5 upwards the size no
    // longer matters.
    for (const TrapRecord& e : mGrLT) {
        if (isTrapInArea(area, e, false, false, 0, 1, 0.85, 1) && e[0] > 10 && c < 4.5)
            return VC_VERDICT(DIGIT, false, Stage::Shape, 5, "low LT trap");
    }

    // All three corner kinds must occur in the lowest 0.4 of the height and the curvature must be
    // under the border; if one is absent, the glyph goes on.
    if (count(mGrRB, 0, 1, 0.6, 1) > 0 && count(mGrLB, 0, 1, 0.6, 1) > 0 && count(mGrRT, 0, 1, 0.6, 1) > 0 &&
        c < mCurvature1to2Border)
        return VC_VERDICT(DIGIT, false, Stage::Shape, 6, "low corner traps");

    // After a passed filter these tests settle position rather than presence: a lone LB trap at
    // height 0.8, for example, satisfies the count rows but fails the upper-half test.
    if (count(mGrL, 0, 1, 0, 0.8) == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "no L trap");
    if (count(mGrLB, 0, 1, 0, 0.5) == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "no LB trap");
    if (count(mGrR, 0, 1, 0.3, 1) == 0) return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "no R trap");
    // Either trap will do as evidence of the base: an RT in the lower half, or a B near the bottom
    // and away from the sides.
    if (count(mGrRT, 0, 1, 0.5, 1) == 0 && count(mGrB, 0.2, 0.8, 0.83, 1) == 0)
        return VC_VERDICT(DIGIT, false, Stage::Shape, 7, "no RT or B trap");

    return VC_VERDICT(DIGIT, true, Stage::Shape, 8, "accept");
}
