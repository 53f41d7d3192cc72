// The task generator: random tasks inside each level row's range for every mode, never an operand
// pair twice in a series, and the report picks (chance 0.3 in list order, at most five, pairs
// already given and other task types skipped) on a scripted random source.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "fakes/EngineFixture.h"
#include "fakes/GameEngineProbe.h"

namespace {

// A value no formula of the generator produces from the draws around it: what remains of the
// script after the generator tells how many numbers it drew.
constexpr double SENTINEL = 0.123456789;

class GameEngineGenerator : public EngineFixture {
protected:
    void SetUp() override { boot(); }
    platform::Random& random() { return mPlatform->random(); }
    // One task with the given draws scripted; expects exactly those draws to be used.
    void generate(std::initializer_list<double> draws)
    {
        random().clearScript();
        for (double d : draws)
            random().script(d);
        random().script(SENTINEL);
        GameEngineProbe::advancedTaskGenerator(*engine);
        EXPECT_EQ(random().next(), SENTINEL) << "the generator drew a different number of times";
        random().clearScript();
    }
    std::array<int, 3> task() const
    {
        return {GameEngineProbe::operand1(*engine), GameEngineProbe::operand2(*engine), GameEngineProbe::result(*engine)};
    }

};

// Why a random task is outside its mode's rules for the range p1..p2, or "" when it is inside.
std::string ruleBroken(int mode, int a, int b, int r, int p1, int p2)
{
    switch (mode) {
    case GameEngine::PLUS_MODE:
        if (r < p1 || r > p2) return "sum out of range";
        if (a < 1 || b < 1 || a + b != r) return "bad addends";
        return "";
    case GameEngine::MINUS_MODE:
        if (a < p1 || a > p2) return "minuend out of range";
        if (b < 1 || b > a - 1 || a - b != r || r < 1) return "bad subtrahend";
        return "";
    case GameEngine::MULTIPLY_MODE:
        if (a < 1 || a > p1 || b < 1 || b > p1) return "factor out of range";
        if (a * b != r || r < p1 || r > p2) return "product out of range";
        return "";
    default:
        if (b < 1 || b > p1 || r < 1 || r > p1) return "divisor or quotient out of range";
        if (b * r != a || a < p1 || a > p2) return "dividend out of range";
        return "";
    }
}

} // namespace

TEST_F(GameEngineGenerator, SeededSeriesKeepEveryRowsRangeAndNeverRepeatAPair)
{
    const char* modeNames[] = {"plus", "minus", "multiply", "divide"};
    for (int mode = 0; mode < 4; ++mode) {
        for (int row = 0; row <= 9; ++row) {
            const GameEngineProbe::Level level = GameEngineProbe::levelFor(row);
            const int p1 = level.param1;
            const int p2 = level.param2;
            // The number the row's range bounds: the sum, the minuend, the product, the dividend.
            int lowest = INT_MAX;
            int highest = INT_MIN;
            for (uint64_t seed = 1; seed <= 40; ++seed) {
                random().seed(seed * 1000 + static_cast<uint64_t>(mode * 10 + row));
                GameEngineProbe::beginSeries(*engine, mode, mode * 3 + static_cast<int>(seed % 3), p1, p2);
                std::set<std::pair<int, int>> given;
                for (int q = 0; q < level.questions; ++q) {
                    GameEngineProbe::advancedTaskGenerator(*engine);
                    const auto [a, b, r] = task();
                    const std::string broken = ruleBroken(mode, a, b, r, p1, p2);
                    if (!broken.empty() || !given.insert({a, b}).second) {
                        ADD_FAILURE() << modeNames[mode] << " row " << row << " seed " << seed << " task " << q << ": "
                                      << a << ", " << b << ", " << r << ": "
                                      << (broken.empty() ? "pair given twice" : broken);
                        return;
                    }
                    const int bounded = (mode == GameEngine::PLUS_MODE || mode == GameEngine::MULTIPLY_MODE) ? r : a;
                    lowest = std::min(lowest, bounded);
                    highest = std::max(highest, bounded);
                }
                ASSERT_EQ(GameEngineProbe::dontRepeat(*engine).size(), static_cast<size_t>(level.questions));
                ASSERT_EQ(GameEngineProbe::numTasksSelectedFromReport(*engine), 0);
            }
            // Sums and minuends are drawn straight from the range: both ends come up.
            if (mode == GameEngine::PLUS_MODE || mode == GameEngine::MINUS_MODE) {
                EXPECT_EQ(lowest, p1) << modeNames[mode] << " row " << row;
                EXPECT_EQ(highest, p2) << modeNames[mode] << " row " << row;
            }
        }
    }
}

TEST_F(GameEngineGenerator, EachModeDrawsInItsOrderAndRedrawsOutOfRangeOrRepeatedPairs)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<double> earlierTask;  // draws of a task given before in the series
        std::vector<double> draws;
        std::array<int, 3> expected;
    };
    const Case cases[] = {
        // Sum int(10 + r x 21), then the first addend int(1 + r x (sum - 1)).
        {"plus", 0, {}, {0.5, 0.25}, {5, 15, 20}},
        {"plus, lowest draws", 0, {}, {0.0, 0.0}, {1, 9, 10}},
        {"plus, highest draws", 0, {}, {0.9999, 0.9999}, {29, 1, 30}},
        {"plus, a given pair drawn again", 0, {0.5, 0.25}, {0.5, 0.25, 0.5, 0.5}, {10, 10, 20}},
        // Minuend first, then the subtrahend int(1 + r x (minuend - 1)).
        {"minus", 1, {}, {0.0, 0.999}, {10, 9, 1}},
        // Factors int(r x 10 + 1), both again until the product is in 10..30.
        {"multiply", 2, {}, {0.0, 0.5, 0.35, 0.7, 0.1, 0.65}, {2, 7, 14}},
        // Divisor, then quotient, until the dividend is in 10..30.
        {"divide", 3, {}, {0.95, 0.95, 0.2, 0.75}, {24, 3, 8}},
        {"divide, a given pair drawn again", 3, {0.2, 0.75}, {0.2, 0.75, 0.0, 0.95}, {10, 1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameEngineProbe::beginSeries(*engine, c.mode, c.mode * 3, 10, 30);
        if (!c.earlierTask.empty()) {
            random().clearScript();
            for (double d : c.earlierTask)
                random().script(d);
            GameEngineProbe::advancedTaskGenerator(*engine);
        }
        random().clearScript();
        for (double d : c.draws)
            random().script(d);
        random().script(SENTINEL);
        GameEngineProbe::advancedTaskGenerator(*engine);
        EXPECT_EQ(random().next(), SENTINEL) << "the generator drew a different number of times";
        EXPECT_EQ(task(), c.expected);
        EXPECT_EQ(GameEngineProbe::dontRepeat(*engine).back(), std::make_pair(c.expected[0], c.expected[1]));
        EXPECT_EQ(GameEngineProbe::dontRepeat(*engine).size(), c.earlierTask.empty() ? 1u : 2u);
    }
}

TEST_F(GameEngineGenerator, ReportPicksComeInListOrderWithChanceThreeTenthsAndSkipOtherTypes)
{
    GameEngineProbe::beginSeries(*engine, GameEngine::PLUS_MODE, GameEngine::TASK_TYPE_PLUS_2, 10, 30);
    engine->mReportPlus = {
        {2, 3, 5, 1, 0, 1},   // 0
        {4, 4, 8, 0, 0, 1},   // 1: another type of the same mode, never drawn for
        {5, 6, 11, 1, 0, 2},  // 2
        {7, 8, 15, 1, 1, 3},  // 3
    };

    // 0.7 is not above 0.7: entry 0 stays; entry 2 is taken.
    generate({0.7, 0.71});
    EXPECT_EQ(task(), (std::array<int, 3>{5, 6, 11}));
    EXPECT_EQ(GameEngineProbe::selectedFromReport(*engine), (std::array<int, 5>{2, -1, -1, -1, -1}));

    generate({0.9});
    EXPECT_EQ(task(), (std::array<int, 3>{2, 3, 5}));

    // Entry 3 is not taken: a random task follows.
    generate({0.2, 0.5, 0.25});
    EXPECT_EQ(task(), (std::array<int, 3>{5, 15, 20}));

    generate({0.99});
    EXPECT_EQ(task(), (std::array<int, 3>{7, 8, 15}));
    EXPECT_EQ(GameEngineProbe::selectedFromReport(*engine), (std::array<int, 5>{2, 0, 3, -1, -1}));
    EXPECT_EQ(GameEngineProbe::numTasksSelectedFromReport(*engine), 3);

    // All three given: the rest is random, with no draw for the report.
    generate({0.0, 0.0});
    EXPECT_EQ(task(), (std::array<int, 3>{1, 9, 10}));
    EXPECT_EQ(GameEngineProbe::dontRepeat(*engine).size(), 5u);
}

TEST_F(GameEngineGenerator, AtMostFiveReportTasksInASeries)
{
    GameEngineProbe::beginSeries(*engine, GameEngine::MULTIPLY_MODE, GameEngine::TASK_TYPE_MULTIPLY_1, 10, 30);
    for (int i = 2; i <= 9; ++i)
        engine->mReportMultiply.push_back({i, 3, i * 3, 6, 0, 1});
    for (int i = 0; i < 5; ++i) {
        generate({0.99});
        EXPECT_EQ(task(), (std::array<int, 3>{i + 2, 3, (i + 2) * 3}));
    }
    EXPECT_EQ(GameEngineProbe::selectedFromReport(*engine), (std::array<int, 5>{0, 1, 2, 3, 4}));
    generate({0.1, 0.65});
    EXPECT_EQ(task(), (std::array<int, 3>{2, 7, 14}));
    EXPECT_EQ(GameEngineProbe::numTasksSelectedFromReport(*engine), 5);

    // A new series may pick again.
    GameEngineProbe::beginSeries(*engine, GameEngine::MULTIPLY_MODE, GameEngine::TASK_TYPE_MULTIPLY_1, 10, 30);
    generate({0.5, 0.8});
    EXPECT_EQ(task(), (std::array<int, 3>{3, 3, 9}));
}

TEST_F(GameEngineGenerator, AReportEntryWhosePairWasGivenAtRandomIsSkipped)
{
    GameEngineProbe::beginSeries(*engine, GameEngine::PLUS_MODE, GameEngine::TASK_TYPE_PLUS_1, 10, 30);
    engine->mReportPlus = {{1, 9, 10, 0, 0, 1}, {6, 6, 12, 0, 0, 1}};
    // Neither entry taken; the random task happens to be 1 + 9.
    generate({0.1, 0.2, 0.0, 0.0});
    EXPECT_EQ(task(), (std::array<int, 3>{1, 9, 10}));
    // 1 + 9 is skipped without a draw; 6 + 6 is taken.
    generate({0.8});
    EXPECT_EQ(task(), (std::array<int, 3>{6, 6, 12}));
    EXPECT_EQ(GameEngineProbe::selectedFromReport(*engine), (std::array<int, 5>{1, -1, -1, -1, -1}));
    // Nothing left to pick.
    generate({0.5, 0.25});
    EXPECT_EQ(task(), (std::array<int, 3>{5, 15, 20}));
}

TEST_F(GameEngineGenerator, AnEmptyReportOrOneOfOtherTypesGivesOnlyRandomTasks)
{
    engine->mReportMinus = {{9, 4, 5, 4, 0, 1}, {20, 5, 15, 5, 0, 1}};
    engine->mReportPlus = {{2, 3, 5, 0, 0, 1}};
    GameEngineProbe::beginSeries(*engine, GameEngine::MINUS_MODE, GameEngine::TASK_TYPE_MINUS_1, 10, 30);
    for (int q = 0; q < 20; ++q)
        GameEngineProbe::advancedTaskGenerator(*engine);
    EXPECT_EQ(GameEngineProbe::numTasksSelectedFromReport(*engine), 0);
    // The draws are the random task's alone.
    GameEngineProbe::beginSeries(*engine, GameEngine::MINUS_MODE, GameEngine::TASK_TYPE_MINUS_1, 10, 30);
    generate({0.0, 0.999});
    EXPECT_EQ(task(), (std::array<int, 3>{10, 9, 1}));
}
