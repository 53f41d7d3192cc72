// The rule tables of the classifiers for four, five, six, eight and nine, checked against the
// lists they were written from: every mask against its allowed indices, every table's size.
#include "utils/VectorCollector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// One expected table, compared field by field with the filter it refers to. The cases fill it by
// position, so the two window numbers must stay in this order: rules first, rows second.
struct TableCase {
    const char* digit;
    // A reference, so a case holds no copy of the table and the table has to outlive it.
    const vcrules::Filter& filter;
    std::size_t countRules;
    std::size_t windowRules;
    // Can exceed the number of window rules, because a rule with two alternative windows takes two
    // rows: five has 39 rules in 40 rows, so one of its rules is such a pair.
    int windowRows;
    // Must be ascending and free of duplicates, since the test builds its own list by counting up
    // from 0 and compares element by element. An index is the sum of one bit per non-empty trap
    // list: L 1, R 2, T 4, B 8, LT 16, RB 32, RT 64, LB 128. Nine's first entry, 17, is therefore
    // L with LT.
    std::vector<int> allowed;
};

// Builds the expectations by value on each call. The order of the cases has no effect, as each one
// carries the digit name that labels its failures.
std::vector<TableCase> tableCases()
{
    return {
        {"five", vcrules::kFiveFilter, 29, 39, 40,
         {1, 3, 16, 17, 18, 19, 21, 22, 23, 30, 31, 33, 35, 39, 43, 47, 49, 50, 51, 53, 54, 55, 58, 59, 61, 62, 63,
          65, 67, 69, 71, 80, 81, 82, 83, 84, 85, 86, 87, 91, 94, 95, 97, 99, 103, 111, 113, 114, 115, 117, 118, 119,
          122, 123, 126, 127, 129, 131, 133, 139, 141, 143, 145, 147, 149, 151, 153, 155, 157, 159, 161, 163, 167,
          171, 175, 177, 179, 181, 183, 185, 186, 187, 190, 191, 193, 195, 197, 199, 201, 203, 205, 207, 209, 210,
          211, 213, 214, 215, 217, 219, 221, 223, 225, 227, 229, 231, 233, 235, 237, 239, 241, 242, 243, 244, 245,
          246, 247, 249, 250, 251, 253, 255}},
        {"six", vcrules::kSixFilter, 35, 40, 41,
         {34, 35, 39, 42, 43, 47, 50, 51, 58, 59, 64, 66, 67, 68, 69, 70, 71, 74, 75, 76, 77, 78, 79, 82, 83, 84, 86,
          90, 91, 94, 98, 99, 100, 101, 102, 103, 106, 107, 108, 109, 110, 111, 114, 115, 122, 123, 162, 163, 166,
          167, 170, 171, 175, 178, 179, 182, 183, 186, 187, 190, 191, 194, 195, 196, 197, 198, 199, 202, 203, 204,
          205, 206, 207, 210, 211, 218, 219, 226, 227, 228, 230, 231, 234, 235, 236, 237, 238, 239, 242, 243, 244,
          246, 250, 251}},
        {"eight", vcrules::kEightFilter, 17, 11, 11,
         {1, 2, 3, 7, 11, 16, 17, 18, 19, 22, 23, 26, 27, 32, 33, 34, 35, 37, 39, 41, 43, 48, 49, 50, 51, 52, 53, 54,
          55, 56, 57, 58, 59, 64, 65, 66, 67, 69, 71, 73, 75, 80, 81, 82, 83, 84, 85, 86, 87, 91, 96, 97, 98, 99, 101,
          103, 105, 107, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 128, 129, 130, 131, 134, 135,
          138, 139, 144, 145, 146, 147, 150, 151, 154, 155, 160, 161, 162, 163, 165, 166, 167, 168, 169, 170, 171,
          176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 192, 193, 194, 195, 196, 197, 198, 199, 200,
          201, 202, 203, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 224, 225, 226, 227, 228, 229,
          230, 231, 232, 233, 234, 235, 241, 242, 243, 245, 246, 247, 249, 250, 251}},
        {"nine", vcrules::kNineFilter, 30, 25, 25,
         {17, 19, 21, 23, 25, 27, 29, 31, 49, 51, 53, 55, 57, 59, 61, 63, 81, 83, 85, 87, 89, 91, 93, 95, 113, 115,
          117, 119, 123, 125, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,
          144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 165,
          166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 177, 179, 181, 183, 184, 185, 187, 188, 189, 190, 191,
          192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 213,
          215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235,
          236, 237, 238, 239, 240, 241, 242, 243, 245, 246, 247, 248, 249, 251, 252, 253, 254, 255}},
        {"four", vcrules::kFourFilter, 14, 31, 31,
         {4, 5, 6, 7, 20, 21, 36, 37, 38, 61, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 80, 82, 84,
          88, 90, 96, 98, 100, 101, 102, 103, 104, 108, 109, 114, 127, 128, 129, 130, 131, 132, 133, 135, 136, 137,
          138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158,
          159, 161, 162, 163, 167, 168, 169, 170, 171, 175, 178, 179, 180, 181, 182, 183, 184, 185, 187, 188, 189,
          190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210,
          211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231,
          232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252,
          253, 254, 255}},
    };
}

// Rebuilds the allowed list from each mask and compares it with the written list, so a bit that is
// missing and a bit that is extra both show up in the failure output.
TEST(VectorCollectorRuleTables, MasksMatchTheirIndexListsAndTablesHaveTheirRows)
{
    // The range loop keeps the returned temporary vector alive until it ends, so the reference to
    // each case stays valid.
    for (const TableCase& c : tableCases()) {
        SCOPED_TRACE(c.digit);
        std::vector<int> allowed;
        // Eight trap lists, empty or not, give 256 patterns, so this covers the whole mask.
        for (int i = 0; i < 256; ++i)
            if (c.filter.patterns.allows(i)) allowed.push_back(i);
        EXPECT_EQ(allowed, c.allowed);
        // Checks the mask's own count separately from allows(), which the comparison above already
        // covers.
        EXPECT_EQ(c.filter.patterns.count(), static_cast<int>(c.allowed.size()));
        EXPECT_EQ(c.filter.counts.size(), c.countRules);
        EXPECT_EQ(c.filter.windows.size(), c.windowRules);
        EXPECT_EQ(c.filter.windowRows(), c.windowRows);
    }
}

// The refused patterns of eight are described as all 64 with both T and B present plus 38
// named ones; nine's and four's sets also have a reading by lists. The masks must agree.
TEST(VectorCollectorRuleTables, PatternSetsAgreeWithTheirDescriptionsByList)
{
    // None of these has both the T and the B bit, so the two groups do not overlap: 256 - 64 - 38
    // leaves 154 allowed patterns. Pattern 12 (T and B) falls to the general condition, while 164
    // (LB, RB and T) has to be named here.
    const int eightRefused[] = {0,   4,   5,   6,   8,   9,   10,  20,  21,  24,  25,  36,  38,  40,  42,  68,  70,  72,  74,
                                88,  89,  90,  100, 102, 104, 106, 132, 133, 136, 137, 148, 149, 152, 153, 164, 240, 244, 248};
    // Consulted for patterns with the LB bit alone, so each entry is 128 or more: 164 is 128 + 32
    // + 4. That leaves 118 of the 128 LB patterns allowed for nine.
    const int nineLbExceptions[] = {164, 176, 178, 180, 182, 186, 212, 214, 244, 250};
    // Refused patterns among those with LB; the ones without LB are handled the opposite way, by
    // the list of allowed ones below.
    const int fourLbExceptions[] = {134, 160, 164, 165, 166, 172, 173, 174, 176, 177, 186};
    const auto in = [](const auto& list, int i) { return std::find(std::begin(list), std::end(list), i) != std::end(list); };
    // The 41 allowed patterns below 128. With the 117 that remain of the LB half, four allows 158
    // in all.
    const std::vector<int> fourWithoutLb = {4,  5,  6,  7,  20, 21, 36, 37, 38, 61, 64, 65, 66, 67,  68,  69,  70,  71,  72,  73,  74,
                                            75, 76, 77, 78, 80, 82, 84, 88, 90, 96, 98, 100, 101, 102, 103, 104, 108, 109, 114, 127};
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        // Bit tests on the pattern index; any non-zero result converts to true.
        const bool t = i & 4, b = i & 8, l = i & 1, lt = i & 16, lb = i & 128;
        EXPECT_EQ(vcrules::kEightFilter.patterns.allows(i), !(t && b) && !in(eightRefused, i));
        // Without LB, nine needs both L and LT. That gives 32 patterns, of which 121 (L, B, LT, RB
        // and RT) is refused.
        EXPECT_EQ(vcrules::kNineFilter.patterns.allows(i), lb ? !in(nineLbExceptions, i) : (l && lt && i != 121));
        EXPECT_EQ(vcrules::kFourFilter.patterns.allows(i), lb ? !in(fourLbExceptions, i) : in(fourWithoutLb, i));
    }
}

// Limits just below a short decimal are kept as the exact reals the tables give.
TEST(VectorCollectorRuleTables, ConstantsOneUnitBelowAShortDecimalAreKept)
{
    // Finds the window of the nth rule for a list, counting from 0 in table order. The counter
    // drops only on rules of that list, because && skips the decrement for others, and it is a
    // by-value parameter, so each call starts afresh.
    const auto find = [](const vcrules::Filter& f, vcrules::List list, int nth) {
        for (const vcrules::WindowRule& rule : f.windows)
            if (rule.list == list && nth-- == 0) return rule.window;
        return vcrules::Window{};
    };
    using vcrules::List;
    // The comparison is strict: a limit rounded up to 0.042 would equal the literal and fail here.
    EXPECT_LT(find(vcrules::kFourFilter, List::RT, 0).minX, 0.042);
    EXPECT_LT(find(vcrules::kFourFilter, List::LB, 0).minY, 0.203);
    EXPECT_LT(find(vcrules::kSixFilter, List::T, 0).minX, 0.035);
    EXPECT_LT(find(vcrules::kSixFilter, List::Loops1, 0).minX, 0.14);
    EXPECT_LT(find(vcrules::kSixFilter, List::RB, 0).minY, 0.025);
    EXPECT_LT(find(vcrules::kFiveFilter, List::LB, 0).minY, 0.029);
    EXPECT_LT(find(vcrules::kNineFilter, List::RB, 0).minY, 0.025);
    EXPECT_LT(find(vcrules::kNineFilter, List::LB, 0).minY, 0.029);
    EXPECT_LT(find(vcrules::kEightFilter, List::LB, 0).minY, 0.025);
    // Bounds the same limit from below, so it lies within about 1e-16 under 0.042 and not just
    // anywhere beneath it.
    EXPECT_GT(find(vcrules::kFourFilter, List::RT, 0).minX, 0.0419999999999999);
}

} // namespace
