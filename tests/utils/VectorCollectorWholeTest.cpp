// The whole recognizer on hand-drawn glyphs: every digit from 0 to 9 read through reset,
// scaleVectors and analyse, the glyphs that are no digit, and readings of several areas.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>

#include "VectorCollectorHandDrawn.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace {

using fixtures::DecisionLog;
using fixtures::DigitFixture;
using fixtures::read;
using fixtures::readDigit;
using Probe = VectorCollectorProbe;

constexpr int UNSURE = 10;
constexpr int NONE = VectorCollector::NO_OPERAND_VALUE;

// The decisions of a reading, for the failure message.
std::string trail(const DecisionLog& log)
{
    std::ostringstream out;
    for (const vcrules::Decision& d : log.decisions())
        out << "  classifier " << d.digit << (d.accepted ? " accepts" : " rejects") << " at stage "
            << static_cast<int>(d.stage) << " row " << d.row << " " << d.why << "\n";
    return out.str();
}

// Every hand-drawn digit of both fixture sets, 0 to 9.
std::vector<DigitFixture> allDigits()
{
    std::vector<DigitFixture> all = fixtures::handDrawnDigits();
    all.insert(all.end(), handdrawn::handDrawnDigits().begin(), handdrawn::handDrawnDigits().end());
    return all;
}

// Scales an area and runs its scans, as analyse does before the classifiers, so that single
// classifiers can be asked directly.
void measure(VectorCollector& vc, const fixtures::Area& a)
{
    vc.reset();
    fixtures::load(vc, 1, a);
    vc.scaleVectors();
    Probe::allScans(vc, 1);
    Probe::loopDetection(vc, 1);
}

TEST(VectorCollectorWholeTest, EveryHandDrawnDigitFromZeroToNineReadsAsItself)
{
    std::map<int, int> variants;
    VectorCollector vc;
    for (const DigitFixture& f : allDigits()) {
        DecisionLog log;
        EXPECT_EQ(read(vc, &f.area)[0], f.digit) << f.name << "\n" << trail(log);
        ++variants[f.digit];
    }
    for (int digit = 0; digit <= 9; ++digit) EXPECT_GE(variants[digit], 3) << digit;
}

TEST(VectorCollectorWholeTest, AGlyphThatNineAndFourBothAcceptReadsNine)
{
    const fixtures::Area glyph = handdrawn::nineAndFour();
    VectorCollector vc;
    measure(vc, glyph);
    const int strokes = static_cast<int>(glyph.strokes.size());
    EXPECT_TRUE(Probe::isStrictNine(vc, strokes, 1));
    EXPECT_TRUE(Probe::isStrictFour(vc, strokes, 1));
    EXPECT_EQ(readDigit(glyph), 9);
}

TEST(VectorCollectorWholeTest, AWeaklyCurvedClosedTopFourReadsFourThroughTheNineLikePath)
{
    DecisionLog log;
    EXPECT_EQ(readDigit(handdrawn::closedTopFourFewPoints()), 4) << trail(log);
    // Nine itself refuses the glyph for its low curvature; asked by four, without the tests that
    // keep a four out, it finds the closed top.
    const std::vector<vcrules::Decision> nine = log.of(9);
    ASSERT_EQ(nine.size(), 2u);
    EXPECT_EQ(nine[0].stage, vcrules::Stage::Check);
    EXPECT_FALSE(nine[0].accepted);
    EXPECT_TRUE(nine[1].accepted);
}

TEST(VectorCollectorWholeTest, ScribblesReadUnsure)
{
    DecisionLog log;
    EXPECT_EQ(readDigit(handdrawn::denseScribble()), UNSURE);
    EXPECT_TRUE(log.of(0).empty());  // too much ink: no classifier is asked
    log.clear();
    EXPECT_EQ(readDigit(handdrawn::zigzag()), UNSURE);
    EXPECT_EQ(log.of(7).size(), 1u);  // every classifier was asked and refused
}

TEST(VectorCollectorWholeTest, ATapReadsOne)
{
    EXPECT_EQ(readDigit(handdrawn::tap()), 1);
}

TEST(VectorCollectorWholeTest, AReadingWithoutStrokesGivesNoValueInEverySlot)
{
    VectorCollector vc;
    EXPECT_EQ(read(vc, nullptr), (std::array<int, 3>{NONE, NONE, NONE}));
    const fixtures::Area five = handdrawn::handDrawnDigits()[4].area;
    ASSERT_EQ(read(vc, &five, &five, &five), (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(read(vc, nullptr), (std::array<int, 3>{NONE, NONE, NONE}));
}

TEST(VectorCollectorWholeTest, ThreeAreasInOneReadingGiveThreeIndependentVerdicts)
{
    const auto& mine = handdrawn::handDrawnDigits();
    const fixtures::Area& four = mine[0].area;
    const fixtures::Area& six = mine[7].area;
    const fixtures::Area& eight = mine[10].area;
    const fixtures::Area scribble = handdrawn::zigzag();
    const fixtures::Area nineAndFour = handdrawn::nineAndFour();
    VectorCollector vc;
    EXPECT_EQ(read(vc, &four, &six, &eight), (std::array<int, 3>{4, 6, 8}));
    EXPECT_EQ(read(vc, &eight, &four, &six), (std::array<int, 3>{8, 4, 6}));
    EXPECT_EQ(read(vc, &six, &scribble, &nineAndFour), (std::array<int, 3>{6, UNSURE, 9}));
    EXPECT_EQ(read(vc, &scribble, nullptr, &four), (std::array<int, 3>{UNSURE, NONE, 4}));
    // Each area of a reading reads as it does alone, whatever stands beside it.
    const std::vector<DigitFixture> all = allDigits();
    for (std::size_t i = 0; i + 2 < all.size(); ++i) {
        const std::array<int, 3> got = read(vc, &all[i].area, &all[i + 1].area, &all[i + 2].area);
        EXPECT_EQ(got, (std::array<int, 3>{all[i].digit, all[i + 1].digit, all[i + 2].digit})) << all[i].name;
    }
}

TEST(VectorCollectorWholeTest, AnAreaWhoseBoxIsNotFiniteReadsUnsure)
{
    // A box with an infinite or undefined edge, or one too wide for its width to be a number, has
    // no scale for its strokes; the other areas of the reading keep their verdicts.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto& mine = handdrawn::handDrawnDigits();
    const fixtures::Area& four = mine[0].area;
    const fixtures::Area& six = mine[7].area;
    struct Box {
        double left, top, right, bottom;
    };
    const Box boxes[] = {
        {-inf, four.top, four.right, four.bottom}, {four.left, four.top, inf, four.bottom},
        {four.left, four.top, four.right, inf},    {nan, four.top, four.right, four.bottom},
        {four.left, nan, four.right, four.bottom}, {four.left, four.top, nan, nan},
        {-1.7e308, four.top, 1.7e308, four.bottom},
    };
    VectorCollector vc;
    for (const Box& b : boxes) {
        fixtures::Area broken = four;
        broken.left = b.left, broken.top = b.top, broken.right = b.right, broken.bottom = b.bottom;
        DecisionLog log;
        EXPECT_EQ(read(vc, &six, &broken, &four), (std::array<int, 3>{6, UNSURE, 4}))
            << b.left << " " << b.top << " " << b.right << " " << b.bottom;
        EXPECT_EQ(log.of(10).size(), 1u) << trail(log);
    }
}

} // namespace
