// The rule-table notation and the tables of the classifiers for 0, 1, 2, 3 and 7.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "utils/VectorCollector.h"
#include "utils/fakes/VectorCollectorProbe.h"

namespace {

using namespace vcrules;
using P = VectorCollectorProbe;

// Sets the named lists and leaves the others at zero. A list named twice keeps its last number,
// because the entries are assigned and not added up.
Counts counts(std::initializer_list<std::pair<List, int>> entries)
{
    Counts c;
    for (const auto& [list, n] : entries) c[list] = n;
    return c;
}

// The index is a sum of one bit per non-empty trap list, so how many entries a list holds makes no
// difference.
TEST(VectorCollectorRulesTest, PatternIndexCountsOnlyWhichTrapListsAreNonEmpty)
{
    // L contributes 1 and LB 128; the larger counts on the next line give the same 129.
    EXPECT_EQ(patternIndex(counts({{List::L, 1}, {List::LB, 1}})), 129);
    EXPECT_EQ(patternIndex(counts({{List::L, 3}, {List::LB, 2}})), 129);
    EXPECT_EQ(patternIndex(Counts{}), 0);
    EXPECT_EQ(patternIndex(counts({{List::Loops1, 2}, {List::Aux, 1}})), 0);  // loops are not traps
    // The six remaining bits, which add up to 126; together with L and LB they fill the range up
    // to 255.
    EXPECT_EQ(patternIndex(counts({{List::R, 1}, {List::T, 1}, {List::B, 1}, {List::LT, 1}, {List::RB, 1},
                                   {List::RT, 1}})),
              2 + 4 + 8 + 16 + 32 + 64);
}

// A count rule describes the case that is refused, so rejects() is true when its condition holds.
// The pairs below sit on either side of each limit to show that the comparisons are strict.
TEST(VectorCollectorRulesTest, CountRuleForms)
{
    // LT and RB are not named and so count as empty in the rules below.
    const Counts c = counts({{List::L, 2}, {List::R, 1}, {List::T, 0}, {List::B, 3}});
    EXPECT_TRUE(bothAbove(0, List::L, List::R).rejects(c));
    // R is 1, which is not above 1, so the condition fails although L is 2.
    EXPECT_FALSE(bothAbove(1, List::L, List::R).rejects(c));
    // L is given twice to fill the third place, as R, with 1, would not be above the limit.
    EXPECT_TRUE(allAbove(1, List::L, List::B, List::L).rejects(c));
    EXPECT_FALSE(allAbove(1, List::L, List::R, List::B).rejects(c));
    EXPECT_TRUE(bothEmpty(List::T, List::LT).rejects(c));
    EXPECT_FALSE(bothEmpty(List::T, List::R).rejects(c));
    EXPECT_TRUE(allEmpty(List::T, List::LT, List::RB).rejects(c));
    EXPECT_FALSE(allEmpty(List::T, List::LT, List::L).rejects(c));
    // L + R is 3: above 2, but not above 3.
    EXPECT_TRUE(sumAbove(2, List::L, List::R).rejects(c));
    EXPECT_FALSE(sumAbove(3, List::L, List::R).rejects(c));
    EXPECT_TRUE(sumAbove(5, List::L, List::R, List::B).rejects(c));
    EXPECT_FALSE(sumAbove(6, List::L, List::R, List::B).rejects(c));
    // The same sum of 3 is below 4 but not below 3. In the three-list form further down, T adds 0
    // and leaves the sum unchanged.
    EXPECT_TRUE(sumBelow(4, List::L, List::R).rejects(c));
    EXPECT_FALSE(sumBelow(3, List::L, List::R).rejects(c));
    EXPECT_TRUE(sumBelow(4, List::L, List::R, List::T).rejects(c));
    EXPECT_FALSE(sumBelow(3, List::L, List::R, List::T).rejects(c));
}

// The predicate puts every entry inside every window, so the results depend on the kind of rule
// and the number of entries, not on geometry.
TEST(VectorCollectorRulesTest, EveryWindowRuleKindPassesAnEmptyList)
{
    const std::vector<TrapRecord> empty;
    const auto everywhere = [](const TrapRecord&, const Window&) { return true; };
    const Window all{0, 1, 0, 1};
    // With no entries nothing can lie outside a required window or inside a forbidden one, and 0
    // entries inside is not more than the limit 0.
    for (const WindowRule& rule : {allInside(List::L, all), allInsideOneOf(List::L, all, all), noneInside(List::L, all),
                                   moreThanInside(List::L, 0, all)})
        EXPECT_TRUE(windowRulePasses(rule, empty, everywhere));

    const std::vector<TrapRecord> two(2);
    EXPECT_TRUE(windowRulePasses(allInside(List::L, all), two, everywhere));
    EXPECT_FALSE(windowRulePasses(noneInside(List::L, all), two, everywhere));
    // The name states the refused case: two entries inside are not more than 2, so the rule
    // passes, while a limit of 1 rejects them.
    EXPECT_TRUE(windowRulePasses(moreThanInside(List::L, 2, all), two, everywhere));
    EXPECT_FALSE(windowRulePasses(moreThanInside(List::L, 1, all), two, everywhere));
}

TEST(VectorCollectorRulesTest, OneOfTwoWindowsAcceptsEachEntryInEitherWindow)
{
    // Entries stand for their own x; a window holds the x from minX to maxX.
    const auto inside = [](const TrapRecord& r, const Window& w) { return w.minX <= r[1] && r[1] <= w.maxX; };
    // Window values are given as minX, maxX, minY, maxY, so the accepted x ranges are 0..2 and
    // 5..9.
    const WindowRule rule = allInsideOneOf(List::B, {0, 2, 0, 1}, {5, 9, 0, 1});
    // The two entries use different windows, x = 1 the first and x = 7 the second; the rule does
    // not ask for one window to hold them all.
    EXPECT_TRUE(windowRulePasses(rule, std::vector<TrapRecord>{{1, 1}, {1, 7}}, inside));
    // x = 3 lies in the gap between the windows, and one such entry is enough to reject.
    EXPECT_FALSE(windowRulePasses(rule, std::vector<TrapRecord>{{1, 1}, {1, 3}}, inside));
    // One rule but two rows, which is why a table's row count can exceed its number of rules.
    EXPECT_EQ(rule.rows(), 2);
}

// Drives one collector through a rejection at each of the three stages by adding entries step by
// step, so every step depends on the lists left by the one before.
TEST(VectorCollectorRulesTest, FilterReportsTheRuleThatRejected)
{
    VectorCollector v;
    auto m = P::measures(v, 1);
    // In this box an entry centred at (10, 20) lies at the fractions (0.5, 0.5).
    m.minX = 0, m.maxX = 20, m.minY = 0, m.maxY = 40;
    // One L entry only: pattern 1 is allowed for zero; the L entry at the centre of the box lies
    // in zero's "L none inside" window (row 2).
    P::grL(v).push_back({1, 10, 20, 10, 10, 20, 20});
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).stage, Stage::Window);
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).row, 2);
    // Moves the entry to x = 2, a tenth of the width, which takes it out of the forbidden window
    // while the pattern stays 1.
    P::grL(v)[0] = {1, 2, 20, 2, 2, 20, 20};
    EXPECT_TRUE(P::runFilter(v, 1, kZeroFilter).passed());
    // L and R and T and B non-empty: pattern 15 is not allowed for zero.
    P::grR(v).push_back({1, 18, 20, 18, 18, 20, 20});
    P::grT(v).push_back({1, 10, 3, 10, 10, 3, 3});
    P::grB(v).push_back({1, 10, 37, 10, 10, 37, 37});
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).stage, Stage::Pattern);
    // At the pattern stage the row is the refused index itself: 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).row, 15);
    // T + B above 2 is zero's count rule 20.
    P::grT(v).push_back(P::grT(v)[0]);
    P::grT(v).push_back(P::grT(v)[0]);
    // T now holds 3 entries and B 1, so the sum is 4. The pattern is still the refused 15, yet the
    // count stage is reported, which shows that count rules are tested before the mask.
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).stage, Stage::Count);
    EXPECT_EQ(P::runFilter(v, 1, kZeroFilter).row, 20);
}

// Filled by position, with the row count before the number of window rules.
struct TableCase {
    const char* name;
    const Filter* filter;
    std::size_t countRules;
    int windowRows;
    std::size_t windowRules;
    std::vector<int> allowed;
};

// The cases are built once, on the first call, and live until the program ends, so the returned
// reference stays valid.
const TableCase& tableCase(int digit)
{
    // The order must match the indices in the switch below; seven comes last, at index 4.
    static const TableCase cases[] = {
        {"zero", &kZeroFilter, 31, 19, 19,
         {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  16,  17,  18,  19,  20,  21,  22,
          23,  24,  25,  27,  28,  29,  32,  33,  34,  35,  36,  38,  39,  40,  41,  42,  43,  44,  46,  48,  49,  50,
          51,  52,  53,  54,  55,  56,  57,  58,  60,  61,  62,  64,  65,  66,  67,  68,  69,  70,  71,  72,  74,  75,
          76,  78,  80,  81,  82,  83,  84,  85,  86,  87,  90,  91,  96,  98,  99,  100, 102, 103, 104, 106, 107, 108,
          110, 114, 116, 118, 128, 129, 130, 131, 132, 133, 135, 136, 137, 138, 139, 140, 141, 144, 145, 147, 148, 149,
          151, 152, 153, 155, 156, 160, 161, 162, 163, 165, 166, 167, 168, 169, 170, 171, 172, 176, 177, 181, 185, 192,
          193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 204, 205, 206, 209, 217, 224, 226, 230}},
        {"one", &kOneFilter, 46, 31, 29,
         {0,   1,   2,   3,   16,  18,  32,  34,  40,  48,  64,  65,  66,  68,  80,  82,  128, 129, 130, 131, 136, 137,
          138, 139, 144, 145, 146, 147, 152, 153, 154, 155, 161, 163, 168, 169, 170, 171, 177, 179, 185, 186, 187, 192,
          193, 195, 200, 201, 202, 203, 208, 209, 210, 211, 216, 217, 218, 219, 227, 232, 233, 234, 235, 241, 243, 251}},
        {"two", &kTwoFilter, 45, 47, 42,
         {155, 159, 187, 191, 195, 199, 203, 207, 211, 215, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255}},
        {"three", &kThreeFilter, 33, 23, 23,
         {19,  23,  51,  55,  59,  63,  83,  87,  115, 119, 127, 131, 139, 147, 151, 155, 159, 163, 171,
          179, 183, 187, 191, 195, 199, 203, 207, 211, 215, 219, 223, 227, 235, 239, 243, 247, 251, 255}},
        {"seven", &kSevenFilter, 16, 23, 23,
         {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 147, 148, 149,
          151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 167, 168, 169, 170, 171, 172,
          173, 174, 175, 177, 179, 181, 183, 184, 185, 187, 190, 191, 192, 193, 195, 197, 199, 200, 201, 202, 203,
          204, 205, 206, 207, 209, 211, 213, 215, 217, 218, 219, 220, 221, 222, 223, 224, 225, 227, 228, 229, 231,
          232, 233, 234, 235, 236, 237, 238, 239, 241, 243, 245, 247, 249, 250, 251, 253, 254, 255}},
    };
    switch (digit) {
    case 0: return cases[0];
    case 1: return cases[1];
    case 2: return cases[2];
    case 3: return cases[3];
    // Any digit other than 0 to 3 gets the table of seven.
    default: return cases[4];
    }
}

TEST(VectorCollectorRulesTest, MasksMatchTheirListsOfAllowedIndices)
{
    for (int digit : {0, 1, 2, 3, 7}) {
        const TableCase& t = tableCase(digit);
        std::vector<int> fromMask;
        for (int i = 0; i < 256; ++i)
            if (t.filter->patterns.allows(i)) fromMask.push_back(i);
        EXPECT_EQ(fromMask, t.allowed) << t.name;
        EXPECT_EQ(t.filter->patterns.count(), static_cast<int>(t.allowed.size())) << t.name;
    }
}

// Rows and rules differ where rules have two windows: one has 31 rows for 29 rules and two has 47
// for 42, while the other three tables have equal numbers.
TEST(VectorCollectorRulesTest, TablesHaveTheirRowCounts)
{
    for (int digit : {0, 1, 2, 3, 7}) {
        const TableCase& t = tableCase(digit);
        EXPECT_EQ(t.filter->counts.size(), t.countRules) << t.name;
        EXPECT_EQ(t.filter->windows.size(), t.windowRules) << t.name;
        EXPECT_EQ(t.filter->windowRows(), t.windowRows) << t.name;
    }
}

// The masks against the descriptions of which patterns each classifier allows.
TEST(VectorCollectorRulesTest, AllowedPatternsFollowTheirDescriptions)
{
    // The enumerator values of the trap lists are their bit positions. The outer parentheses are
    // needed because != binds tighter than &.
    auto has = [](int index, List list) { return (index >> static_cast<int>(list) & 1) != 0; };
    for (int i = 0; i < 256; ++i) {
        // Checks one direction: the 37 patterns with at most two non-empty lists must be allowed,
        // and nothing is said here about larger ones.
        if (std::popcount(static_cast<unsigned>(i)) <= 2) {
            EXPECT_TRUE(kZeroFilter.patterns.allows(i)) << i;
        }

        // L, R and LB make 131. Adding RT gives 195 and adding B with LT gives 155, the smallest
        // allowed pattern; T and RB are free, which makes 20 patterns in all.
        const bool twoShape = has(i, List::L) && has(i, List::R) && has(i, List::LB) &&
                              (has(i, List::RT) || (has(i, List::B) && has(i, List::LT)));
        EXPECT_EQ(kTwoFilter.patterns.allows(i), twoShape) << i;

        // The shape alone covers 48 patterns; the 10 exclusions below all fit it, as 27 (L, R, B
        // and LT) does, and leave 38.
        const bool threeShape = has(i, List::L) && has(i, List::R) && (has(i, List::LT) || has(i, List::LB));
        const bool threeExcluded = i == 27 || i == 31 || i == 91 || i == 95 || i == 123 || i == 135 || i == 143 ||
                                   i == 167 || i == 175 || i == 231;
        EXPECT_EQ(kThreeFilter.patterns.allows(i), threeShape && !threeExcluded) << i;

        // A necessary condition, not a full description: some patterns with LB, such as 146, are
        // refused as well.
        if (!has(i, List::LB)) {
            EXPECT_FALSE(kSevenFilter.patterns.allows(i)) << i;
        }
        // 68 is T with RT, the single pattern with T that one allows; the loop skips it, so it is
        // asserted on its own after the loop.
        if (has(i, List::T) && i != 68) {
            EXPECT_FALSE(kOneFilter.patterns.allows(i)) << i;
        }
    }
    EXPECT_FALSE(kZeroFilter.patterns.allows(15));
    EXPECT_TRUE(kOneFilter.patterns.allows(0));
    EXPECT_TRUE(kOneFilter.patterns.allows(68));
}

// nextafter towards 0 gives the neighbouring double below the decimal, and EXPECT_EQ compares
// exactly, so a limit retyped as the short decimal fails. Rules are picked by position, so
// inserting one earlier in a table shifts these indices.
TEST(VectorCollectorRulesTest, LimitsOneUlpBelowAShortDecimalAreKeptExact)
{
    EXPECT_EQ(kZeroFilter.windows[8].window.minX, std::nextafter(0.042, 0.0));   // LT row
    EXPECT_EQ(kZeroFilter.windows[11].window.minY, std::nextafter(0.025, 0.0));  // LB row
    // Index 17 is row 20 and not 18, because rows count from 1 and the two rules with two windows
    // come before it.
    EXPECT_EQ(kOneFilter.windows[17].window.minY, std::nextafter(0.029, 0.0));   // row 20
    EXPECT_EQ(kThreeFilter.windows[15].window.minY, std::nextafter(0.035, 0.0)); // LB row
    EXPECT_EQ(kSevenFilter.windows[0].window.minY, std::nextafter(0.042, 0.0));  // row 1
}

TEST(VectorCollectorRulesTest, TheLimitOneUlpBelowDecidesAnEntryOnTheShortDecimal)
{
    // Box 20 cells wide: 20 x 0.041999999999999996 lies below 21 / 25 = 0.84, 20 x 0.042 above it.
    VectorCollector v;
    auto m = P::measures(v, 1);
    m.minX = 0, m.maxX = 20, m.minY = 0, m.maxY = 40;
    // 25 cells with coordinate sums 21 and 500; the centre is each sum divided by the count.
    const TrapRecord entry{25, 21, 500, 0, 1, 20, 20};  // centre (0.84, 20)
    const auto inside = [&](const TrapRecord& r, const Window& w) {
        return P::isTrapInArea(v, 1, r, true, false, w.minX, w.maxX, w.minY, w.maxY);
    };
    const std::vector<TrapRecord> entries{entry};
    const WindowRule exact = kZeroFilter.windows[8];  // LT all inside, from 0.041999999999999996
    // A copy that differs from the table's rule in this one limit, so the opposite results below
    // can come from nothing else.
    WindowRule rounded = exact;
    rounded.window.minX = 0.042;
    EXPECT_TRUE(windowRulePasses(exact, entries, inside));
    EXPECT_FALSE(windowRulePasses(rounded, entries, inside));
    P::grLT(v).push_back(entry);
    // The same entry through the whole filter: LT alone is pattern 16, which zero allows, so the
    // exact LT limit is what lets it pass.
    EXPECT_TRUE(P::runFilter(v, 1, kZeroFilter).passed());
}

} // namespace
