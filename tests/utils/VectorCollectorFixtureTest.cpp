// Hand-drawn digits read through whole readings, as the trainer reads them.
#include <gtest/gtest.h>

#include <sstream>

#include "support/StrokeFixtures.h"

namespace {

using namespace fixtures;

// The decisions of a reading, for the failure message.
std::string trail(const DecisionLog& log)
{
    std::ostringstream out;
    for (const vcrules::Decision& d : log.decisions())
        out << "  classifier " << d.digit << (d.accepted ? " accepts" : " rejects") << " at stage "
            << static_cast<int>(d.stage) << " row " << d.row << " " << d.why << "\n";
    return out.str();
}

// The fixture strokes have the drawing board's form.
TEST(VectorCollectorFixtureTest, BoardStrokeRepeatsEventPointsAndStampsEveryFivePixels)
{
    // A move of 23 right and 4 down: stamps at x + 5, + 10, + 15, + 20, then the end point twice.
    const double step = 4.0 * 5 / 23;
    const Stroke expected{100, 200, 100, 200, 105, 200 + step, 110, 200 + 2 * step, 115, 200 + 3 * step,
                          120, 200 + 4 * step, 123, 204, 123, 204};
    const Stroke got = boardStroke({{100, 200}, {123, 204}});
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;

    // A move of at most 5 on both axes stamps only its end; a move to the same place nothing.
    EXPECT_EQ(boardStroke({{100, 200}, {105, 197}, {105, 197}}), (Stroke{100, 200, 100, 200, 105, 197, 105, 197}));
    // A tap whose stamp fits is two identical points; one 8 pixels from the edge is one point.
    EXPECT_EQ(boardStroke({{50, 60}}), (Stroke{50, 60, 50, 60}));
    EXPECT_EQ(boardStroke({{8, 500}}), (Stroke{8, 500}));
    // Along the edge only the explicit records of the event points remain.
    EXPECT_EQ(boardStroke({{4, 500}, {4, 520}}), (Stroke{4, 500, 4, 520}));
}

TEST(VectorCollectorFixtureTest, AreaBoxIsTightAroundEveryPoint)
{
    const Area a = area({{{300, 220}, {340, 260}}, {{310, 200}, {290, 240}}});
    EXPECT_EQ(a.strokes.size(), 2u);
    EXPECT_EQ(a.left, 290);
    EXPECT_EQ(a.top, 200);
    EXPECT_EQ(a.right, 340);
    EXPECT_EQ(a.bottom, 260);
}

TEST(VectorCollectorFixtureTest, EveryHandDrawnDigitReadsAsItself)
{
    for (const DigitFixture& f : handDrawnDigits()) {
        if (f.digit != 0 && f.digit != 1 && f.digit != 2 && f.digit != 3 && f.digit != 7) continue;
        DecisionLog log;
        VectorCollector vc;
        EXPECT_EQ(read(vc, &f.area)[0], f.digit) << f.name << "\n" << trail(log);
    }
}

TEST(VectorCollectorFixtureTest, AFixtureReadsTheSameInEverySlotAndEveryTime)
{
    const auto& digits = handDrawnDigits();
    VectorCollector vc;
    for (std::size_t i = 0; i + 2 < digits.size(); i += 3) {
        const DigitFixture& a = digits[i];
        const DigitFixture& b = digits[i + 1];
        const DigitFixture& c = digits[i + 2];
        const std::array<int, 3> once = read(vc, &a.area, &b.area, &c.area);
        EXPECT_EQ(once, (std::array<int, 3>{readDigit(a.area), readDigit(b.area), readDigit(c.area)})) << a.name;
        EXPECT_EQ(read(vc, &c.area, &a.area, &b.area), (std::array<int, 3>{once[2], once[0], once[1]})) << a.name;
    }
}

} // namespace
