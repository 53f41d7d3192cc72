// The analysis driver: general limits, classifier order, lists emptied after every verdict.
#include "VectorCollectorCellFeatures.h"

#include <algorithm>

namespace cellfeatures {
namespace {

using namespace fixtures;

// Runs the driver on hand-made features in a box of 0..20 by 0..40. Tests put traps into the
// lists, call analyseThis and then look at the verdict and at the decision log, where digit 10
// marks the driver's own unsure rows and another digit marks a classifier's decision.
class DriverTest : public Synthetic {
protected:
    void SetUp() override { box(0, 20, 0, 40); }

    bool allListsEmpty()
    {
        for (int i = 0; i < vcrules::kListCount; ++i) {
            const List l = static_cast<List>(i);
            if (l == List::Aux) continue;  // owned by the rescans of four and five
            if (!list(l).empty()) return false;
        }
        return true;
    }
    // Entries with digit 10 do not count, so a log that holds only a limit row gives false.
    bool anyClassifierCalled() const
    {
        for (const vcrules::Decision& d : log.decisions())
            if (d.digit != 10) return true;
        return false;
    }
};

TEST_F(DriverTest, MoreThan200InkCellsReadsUnsureWithoutAnyClassifier)
{
    Probe::measures(vc, AREA).pixelCount = 201;
    // One trap is put in so that the check for empty lists also covers the early exit; without it
    // the lists would be empty from the start.
    add(List::L, dot(5, 5));
    EXPECT_EQ(Probe::analyseThis(vc, 1, AREA), 10);
    EXPECT_FALSE(anyClassifierCalled());
    ASSERT_EQ(log.decisions().size(), 1u);
    EXPECT_EQ(log.decisions()[0].row, 1);
    EXPECT_TRUE(allListsEmpty());

    log.clear();
    // 200 is the last count let through. L is not refilled, as the first call emptied it, so this
    // run has no traps.
    Probe::measures(vc, AREA).pixelCount = 200;
    Probe::analyseThis(vc, 1, AREA);
    EXPECT_TRUE(anyClassifierCalled());
}

TEST_F(DriverTest, EachListHasItsLimit)
{
    struct Case {
        List list;
        int limit;
    };
    const Case cases[] = {{List::L, 4},  {List::R, 4},  {List::T, 3},      {List::B, 3},      {List::LT, 3},
                          {List::RB, 4}, {List::RT, 3}, {List::LB, 3},     {List::Loops1, 2}, {List::Loops3, 3},
                          {List::Loops4, 3}};
    for (const Case& c : cases) {
        for (int n : {c.limit, c.limit + 1}) {
            log.clear();
            // Counting from zero works because the previous analyseThis emptied the lists. For L,
            // n = 4 stays within the limit and n = 5 gives row 2. The verdict is checked only over
            // the limit, since at the limit the classifiers may also end unsure.
            for (int i = 0; i < n; ++i) add(c.list, dot(5 + i, 5));
            const int verdict = Probe::analyseThis(vc, 1, AREA);
            if (n > c.limit) {
                EXPECT_EQ(verdict, 10);
            }
            // Over the limit nothing but the limit decides; at the limit the classifiers are asked.
            const bool limited = !log.decisions().empty() && log.decisions()[0].digit == 10 &&
                                 log.decisions()[0].row == 2;
            EXPECT_EQ(limited, n > c.limit) << vcrules::listName(c.list) << " " << n;
            EXPECT_TRUE(allListsEmpty());
        }
    }
}

TEST_F(DriverTest, ThirteenTrapsReadUnsureEvenWithinEveryListLimit)
{
    // Fills L with 4, R with 4, T with 3 and B with b, none above its own limit. With b = 2 the
    // sum is 13 and row 3 decides; with b = 1 it is 12 and the classifiers are asked.
    auto fill = [&](int b) {
        clearLists();
        for (int i = 0; i < 4; ++i) add(List::L, dot(2, 2 + i));
        for (int i = 0; i < 4; ++i) add(List::R, dot(18, 2 + i));
        for (int i = 0; i < 3; ++i) add(List::T, dot(5 + i, 30));
        for (int i = 0; i < b; ++i) add(List::B, dot(5 + i, 10));
    };
    fill(2);  // 13
    log.clear();
    EXPECT_EQ(Probe::analyseThis(vc, 1, AREA), 10);
    // Must stop the test on an empty log, because the next lines index its first entry.
    ASSERT_FALSE(log.decisions().empty());
    EXPECT_EQ(log.decisions()[0].digit, 10);
    EXPECT_EQ(log.decisions()[0].row, 3);
    EXPECT_FALSE(anyClassifierCalled());

    fill(1);  // 12
    log.clear();
    Probe::analyseThis(vc, 1, AREA);
    EXPECT_TRUE(anyClassifierCalled());
    EXPECT_TRUE(allListsEmpty());
}

TEST_F(DriverTest, ClassifiersAreAskedInTheirFixedOrder)
{
    // A curved mark of one cell in the middle of the grid, without ink or traps: nothing accepts
    // it, so every classifier is asked.
    box(5, 5, 5, 5);
    curvature(1);
    EXPECT_EQ(Probe::analyseThis(vc, 1, AREA), 10);
    // A classifier may log several rows, so runs of the same digit are folded into one entry.
    std::vector<int> order;
    for (const vcrules::Decision& d : log.decisions())
        if (order.empty() || order.back() != d.digit) order.push_back(d.digit);
    // Seven asks one again (without filter and top check) before deciding itself.
    const std::vector<int> expected{0, 1, 2, 3, 5, 6, 8, 9, 4, 7, 10};
    // Keeps the first appearance of each digit. An order ending 4, 1, 7, 10 adds just 4, 7 and 10,
    // since 1 is there already. The closing 10 is the driver's own verdict after nothing accepted.
    std::vector<int> firsts;
    for (int digit : order)
        if (std::find(firsts.begin(), firsts.end(), digit) == firsts.end()) firsts.push_back(digit);
    EXPECT_EQ(firsts, expected);
}

TEST(VectorCollectorDriverTest, AOneThatIsAlsoASevenReadsOne)
{
    // A stem with a flag: a one, and also a seven by the rules of seven.
    const Area flagged = area({frames({{365, 250}, {402, 200}, {400, 450}}, 20)});
    VectorCollector vc;
    vc.reset();
    load(vc, 1, flagged);
    vc.scaleVectors();
    Probe::allScans(vc, 1);
    Probe::loopDetection(vc, 1);
    const int strokes = static_cast<int>(flagged.strokes.size());
    // Both classifiers are asked directly before analyseThis, which empties the lists they read
    // from. One comes before seven in the driver's order, so the driver answers 1 although both
    // accept.
    EXPECT_TRUE(Probe::isStrictOne(vc, strokes, 1));
    EXPECT_TRUE(Probe::isStrictSeven(vc, strokes, 1));
    EXPECT_EQ(Probe::analyseThis(vc, strokes, 1), 1);
    EXPECT_EQ(readDigit(flagged), 1);
}

TEST(VectorCollectorDriverTest, EmptyAreasKeep100AndFilledAreasGetVerdicts)
{
    VectorCollector vc;
    EXPECT_EQ(read(vc, nullptr), (std::array<int, 3>{100, 100, 100}));
    vc.reset();
    vc.analyse();
    EXPECT_EQ(vc.mOperand1Value, 100);

    // The expected 0 and 7 rest on the order of the fixtures: the first must be a zero and the
    // last a seven.
    const auto& digits = handDrawnDigits();
    const Area& zero = digits.front().area;
    const Area& seven = digits.back().area;
    // The gap in the middle shows that an unfilled area keeps 100 while its neighbours on both
    // sides are read.
    const std::array<int, 3> got = read(vc, &zero, nullptr, &seven);
    EXPECT_EQ(got, (std::array<int, 3>{0, 100, 7}));
}

TEST(VectorCollectorDriverTest, ListsAreEmptyAfterEveryReading)
{
    VectorCollector vc;
    for (const DigitFixture& f : handDrawnDigits()) {
        read(vc, &f.area, &f.area, &f.area);
        // The accessors take no area, so the three areas share one set of lists, and traps left by
        // one would still be there for the next.
        for (auto* l : {&Probe::grL(vc), &Probe::grR(vc), &Probe::grT(vc), &Probe::grB(vc), &Probe::grLT(vc),
                        &Probe::grRB(vc), &Probe::grRT(vc), &Probe::grLB(vc), &Probe::loops1pix(vc),
                        &Probe::loops1pixBelowThreshold(vc), &Probe::loops3pix(vc), &Probe::loops4pix(vc),
                        &Probe::loops4pixFiltered(vc)})
            EXPECT_TRUE(l->empty()) << f.name;
    }
}

// A stroke of a single point has no length or direction, yet the answer must be 1, neither unsure
// (10) nor empty (100).
TEST(VectorCollectorDriverTest, ATapReadsOne)
{
    EXPECT_EQ(readDigit(area({{{500, 500}}})), 1);
}

} // namespace
} // namespace cellfeatures
