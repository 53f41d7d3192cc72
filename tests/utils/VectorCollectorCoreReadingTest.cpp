/*
 * Checks that the measures of an area depend on its strokes alone, not on earlier readings or on
 * the slot it is read in. The tests read through one helper that resets the collector, fills the
 * areas, scales them and then measures, in that order. Results are compared as whole AreaFeatures
 * values, so a difference its equality sees in a single feature fails the test.
 */
#include "VectorCollectorCoreDraw.h"

#include <gtest/gtest.h>

using namespace coretest;

namespace {

// One reading of up to three areas, measured area by area as a reading does.
std::vector<AreaFeatures> read(VectorCollector& v, const std::vector<std::vector<Stroke>>& areas)
{
    v.reset();
    // An empty stroke list leaves its area as reset left it. The area is still measured below, so
    // out[i] belongs to area i + 1.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!areas[i].empty())
            fillArea(v, static_cast<int>(i) + 1, areas[i]);
    v.scaleVectors();
    std::vector<AreaFeatures> out;
    for (std::size_t i = 0; i < areas.size(); ++i)
        out.push_back(measureArea(v, static_cast<int>(i) + 1));
    return out;
}

} // namespace

TEST(VectorCollectorCoreReading, FixturesHaveFeaturesToCompare)
{
    VectorCollector v;
    const AreaFeatures zero = read(v, {zeroStrokes()})[0];
    EXPECT_GT(zero.pixelCount, 40);
    EXPECT_GT(zero.curvature, 0);
    // Fails only when lists 8, 10 and 11 are empty together; an entry in one of them is enough.
    EXPECT_FALSE(zero.lists[8].empty() && zero.lists[10].empty() && zero.lists[11].empty()); // a loop
    const AreaFeatures four = read(v, {fourStrokes()})[0];
    std::size_t traps = 0;
    for (int i = 0; i < 8; ++i)
        traps += four.lists[i].size();
    EXPECT_GT(traps, 0u);
}

TEST(VectorCollectorCoreReading, SameStrokesGiveSameMeasuresWhateverWasReadBefore)
{
    VectorCollector fresh;
    const auto expected = read(fresh, {zeroStrokes(), twoStrokes(), fourStrokes()});

    VectorCollector used;
    read(used, {fourStrokes(), zeroStrokes(), twoStrokes()});
    // Fills two areas only, so whatever the reading before left in area 3 must be gone by the next
    // comparison.
    read(used, {{{1, 1, 1, 1}}, fourStrokes()});
    EXPECT_EQ(read(used, {zeroStrokes(), twoStrokes(), fourStrokes()}), expected);
    EXPECT_EQ(read(used, {zeroStrokes(), twoStrokes(), fourStrokes()}), expected);
}

TEST(VectorCollectorCoreReading, AnAreaMeasuresTheSameInEverySlot)
{
    for (const auto& strokes : {zeroStrokes(), twoStrokes(), fourStrokes()}) {
        VectorCollector v;
        const AreaFeatures inSlot1 = read(v, {strokes})[0];
        EXPECT_EQ(read(v, {{}, strokes})[1], inSlot1);
        EXPECT_EQ(read(v, {{}, {}, strokes})[2], inSlot1);
        EXPECT_EQ(read(v, {twoStrokes(), zeroStrokes(), strokes})[2], inSlot1);
    }
}

TEST(VectorCollectorCoreReading, ResetLeavesEmptyInputsAndOutputs)
{
    VectorCollector v;
    read(v, {zeroStrokes(), twoStrokes(), fourStrokes()});
    // Set by hand so that the check on operand 2 below has a changed value to see restored.
    v.mOperand2Value = 7;
    v.reset();
    EXPECT_TRUE(v.mVectors1.empty() && v.mVectors2.empty() && v.mVectors3.empty());
    EXPECT_EQ(v.mNumOfVectors1 + v.mNumOfVectors2 + v.mNumOfVectors3, 0);
    EXPECT_EQ(v.mTopLeftX2, 9999);
    EXPECT_EQ(v.mTopLeftY3, 9999);
    EXPECT_EQ(v.mBottomRightX1, 0);
    EXPECT_EQ(v.mOperand1Value, VectorCollector::NO_OPERAND_VALUE);
    EXPECT_EQ(v.mOperand2Value, VectorCollector::NO_OPERAND_VALUE);
    EXPECT_EQ(v.mOperand3Value, VectorCollector::NO_OPERAND_VALUE);
    for (int area = 1; area <= 3; ++area)
        EXPECT_EQ(countCells(Probe::grid(v, area), 0), 32 * 48);
    EXPECT_EQ(Probe::vMiddle(v), 23.5);
}
