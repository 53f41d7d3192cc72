// Joining a reading's digits into the number the child wrote, and the round trip with splitting
// (the splitting itself is checked through the area manager's splitIntValue).
#include <gtest/gtest.h>

#include "utils/RecognitionResult.h"

namespace {

constexpr int N = NO_DIGIT;

TEST(RecognitionResult, JoinClosesGapsAndDropsLeadingZeros)
{
    struct Case {
        RecognitionResult reading;
        int number;
    };
    const Case cases[] = {
        {{N, 4, N, 2, N, N, N}, 42},   // a gap between two digits closes up
        {{N, N, N, N, N, N, N}, 0},    // no digit at all
        {{N, 0, 7, N, N, N, N}, 7},    // a leading 0 disappears
        {{N, N, N, N, N, N, 5}, 5},    // the first digit found is the most significant
        {{N, 9, 9, 9, 9, 9, 9}, 999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinDigits(c.reading), c.number) << c.number;
}

TEST(RecognitionResult, EveryShowableNumberSurvivesTheRoundTrip)
{
    for (int v : {0, 1, 9, 10, 99, 100, 907, 999999})
        EXPECT_EQ(joinDigits(splitDigits(v)), v) << v;
    // Outside the digits' range there are no digits to join.
    for (int v : {-1, DIGIT_LIMIT, 2147483647})
        EXPECT_EQ(splitDigits(v), (RecognitionResult{N, N, N, N, N, N, N})) << v;
}

} // namespace
