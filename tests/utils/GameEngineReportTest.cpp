// The mistake report: entries added and counted per task identity, removed once answered right
// two more times than wrong, and sorted with ties kept in order.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fakes/EngineFixture.h"
#include "fakes/GameEngineProbe.h"

namespace {

using Report = std::vector<ReportEntry>;

// Each test puts a task into the engine, judges it right or wrong, and compares the mode's whole
// report list, so a stray entry or a changed order fails too. An entry is six ints: both operands,
// the result, the task type, the right count and the wrong count. The first four identify the task
// and the last two drive both removal and sorting. Lists assigned straight to the engine's fields
// serve as starting states, and the later tests follow the same lists into the store and through a
// restart.
class GameEngineReport : public EngineFixture {
protected:
    void SetUp() override { boot(); }
    // The current task as the generator would set it, then one judged accept.
    void wrong(int type, int a, int b, int r)
    {
        // The engine judges its current task and takes no arguments for it, so the task has to be
        // set before every report call.
        GameEngineProbe::setTask(*engine, type, a, b, r);
        engine->reportWrongAnswer();
    }
    void right(int type, int a, int b, int r)
    {
        GameEngineProbe::setTask(*engine, type, a, b, r);
        engine->reportCorrectAnswer();
    }

};

} // namespace

TEST_F(GameEngineReport, AWrongAnswerAddsAnEntryOnceAndThenCountsIt)
{
    wrong(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    // Read as 6 x 7 = 42, type 6, no right answer, one wrong. The second wrong answer below raises
    // the last number to 2 and adds no second entry.
    EXPECT_EQ(engine->mReportMultiply, (Report{{6, 7, 42, 6, 0, 1}}));
    wrong(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    EXPECT_EQ(engine->mReportMultiply, (Report{{6, 7, 42, 6, 0, 2}}));
    // The series' mistake count goes up with every wrong answer, whether the entry is new or
    // already there.
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 2);

    // The same numbers asked in another place are another task; other modes' lists stay empty.
    wrong(GameEngine::TASK_TYPE_MULTIPLY_2, 6, 7, 42);
    EXPECT_EQ(engine->mReportMultiply, (Report{{6, 7, 42, 6, 0, 2}, {6, 7, 42, 7, 0, 1}}));
    EXPECT_TRUE(engine->mReportPlus.empty());
    EXPECT_TRUE(engine->mReportMinus.empty());
    EXPECT_TRUE(engine->mReportDivide.empty());

    // A later series finds the entry again.
    wrong(GameEngine::TASK_TYPE_PLUS_1, 3, 4, 7);
    wrong(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    // Two wrong answers came before, under the same type; the tasks of types 7 and 0 asked in
    // between did not disturb the count, so this one makes 3.
    EXPECT_EQ(engine->mReportMultiply[0], (ReportEntry{6, 7, 42, 6, 0, 3}));
    EXPECT_EQ(engine->mReportPlus, (Report{{3, 4, 7, 0, 0, 1}}));
}

TEST_F(GameEngineReport, AnEntryLeavesAtTheRightAnswerThatPutsItTwoAboveItsWrongOnes)
{
    // An entry goes when its right count reaches its wrong count plus 2: one wrong answer needs 3
    // right ones, two need 4, three need 5.
    struct Case {
        int wrongAnswers;
        int rightToLeave;  // the right answer at which the entry goes
    };
    for (const Case c : {Case{1, 3}, Case{2, 4}, Case{3, 5}}) {
        SCOPED_TRACE(c.wrongAnswers);
        // The tested entry stands between two others, so the test also shows that its neighbours
        // stay and close up in order. It starts with both counts at 0, and the loop below brings
        // the wrong count to the case's value.
        engine->mReportDivide = {{10, 5, 2, 9, 0, 0}, {24, 3, 8, 10, 0, 0}, {12, 4, 3, 9, 0, 0}};
        for (int i = 0; i < c.wrongAnswers; ++i)
            wrong(GameEngine::TASK_TYPE_DIVIDE_2, 24, 3, 8);
        // The right answers before the last one must leave the entry in place. With two wrong
        // answers these are the first three, leaving counts 1/2, 2/2 and 3/2; the fourth gives 4/2
        // and removes it.
        for (int i = 1; i < c.rightToLeave; ++i) {
            right(GameEngine::TASK_TYPE_DIVIDE_2, 24, 3, 8);
            ASSERT_EQ(engine->mReportDivide.size(), 3u);
            EXPECT_EQ(engine->mReportDivide[1], (ReportEntry{24, 3, 8, 10, i, c.wrongAnswers}));
        }
        right(GameEngine::TASK_TYPE_DIVIDE_2, 24, 3, 8);
        EXPECT_EQ(engine->mReportDivide, (Report{{10, 5, 2, 9, 0, 0}, {12, 4, 3, 9, 0, 0}}));
    }

    // Counts already in the list carry on: 2 right and 1 wrong becomes 3 and 1 with the next right
    // answer, which is enough. Removing the last entry leaves an empty list.
    engine->mReportMultiply = {{6, 7, 42, 6, 2, 1}};
    right(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    EXPECT_TRUE(engine->mReportMultiply.empty());
}

TEST_F(GameEngineReport, WrongThenRightInOneSeriesLeavesOneOfEach)
{
    wrong(GameEngine::TASK_TYPE_MINUS_3, 9, 4, 5);
    right(GameEngine::TASK_TYPE_MINUS_3, 9, 4, 5);
    EXPECT_EQ(engine->mReportMinus, (Report{{9, 4, 5, 5, 1, 1}}));
    // A right answer raises the entry's right count but takes nothing off the series' mistakes.
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 1);
}

TEST_F(GameEngineReport, ARightAnswerOfATaskNotInTheReportChangesNothing)
{
    engine->mReportPlus = {{3, 4, 7, 0, 0, 1}};
    // The copy is compared after two near misses, one differing in the type and one in the order
    // of the operands. Since 3+4 and 4+3 are different tasks, neither may touch the entry.
    const Report before = engine->mReportPlus;
    right(GameEngine::TASK_TYPE_PLUS_2, 3, 4, 7);   // same numbers, other type
    right(GameEngine::TASK_TYPE_PLUS_1, 4, 3, 7);   // other numbers
    EXPECT_EQ(engine->mReportPlus, before);
    // Without a matching entry the store is not marked as changed either, so no later write is
    // caused by such an answer.
    EXPECT_FALSE(GameEngineProbe::store(*engine).hasPendingChanges());
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 0);
}

TEST_F(GameEngineReport, SortPutsMostWrongFirstThenFewestRightAndKeepsTiesInOrder)
{
    // (wrong, right) = (2, 0), (3, 1), (2, 1) -> (3, 1), (2, 0), (2, 1).
    engine->mReportMultiply = {{2, 5, 10, 6, 0, 2}, {3, 5, 15, 6, 1, 3}, {4, 5, 20, 6, 1, 2}};
    // Ties: five entries with equal counts keep their order around the others.
    engine->mReportPlus = {{1, 1, 2, 0, 0, 1}, {1, 2, 3, 0, 0, 1}, {5, 5, 10, 1, 0, 4}, {1, 3, 4, 0, 0, 1},
                           {1, 4, 5, 2, 0, 1}, {2, 2, 4, 0, 3, 4},  {1, 5, 6, 1, 0, 1}};
    // A list of one entry must come through the sort unchanged.
    engine->mReportDivide = {{6, 3, 2, 9, 0, 1}};
    engine->sortReports();
    EXPECT_EQ(engine->mReportMultiply, (Report{{3, 5, 15, 6, 1, 3}, {2, 5, 10, 6, 0, 2}, {4, 5, 20, 6, 1, 2}}));
    EXPECT_EQ(engine->mReportPlus, (Report{{5, 5, 10, 1, 0, 4}, {2, 2, 4, 0, 3, 4}, {1, 1, 2, 0, 0, 1},
                                           {1, 2, 3, 0, 0, 1}, {1, 3, 4, 0, 0, 1}, {1, 4, 5, 2, 0, 1},
                                           {1, 5, 6, 1, 0, 1}}));
    EXPECT_EQ(engine->mReportDivide, (Report{{6, 3, 2, 9, 0, 1}}));

    // A long list with many ties: each group of equal counts keeps its order.
    Report mixed;
    // The counts repeat every 12 steps, because the right count cycles through 0 to 2 and the
    // wrong count through 1 to 4. Sixty entries therefore form 12 groups of 5 equal pairs. The
    // first operand is i, so it records the starting position.
    for (int i = 0; i < 60; ++i)
        mixed.push_back({i, 1, i + 1, 0, (i * 7) % 3, 1 + (i * 5) % 4});
    engine->mReportPlus = mixed;
    engine->sortReports();
    ASSERT_EQ(engine->mReportPlus.size(), mixed.size());
    for (size_t k = 1; k < engine->mReportPlus.size(); ++k) {
        const ReportEntry& a = engine->mReportPlus[k - 1];
        const ReportEntry& b = engine->mReportPlus[k];
        // More wrong answers come first, then fewer right ones. For equal pairs the first operand
        // must rise, which holds only if the sort kept the tied entries in their old order.
        const bool before = a[5] > b[5] || (a[5] == b[5] && (a[4] < b[4] || (a[4] == b[4] && a[0] < b[0])));
        EXPECT_TRUE(before) << "position " << k;
    }

    // The comparison itself: negative, positive, zero.
    EXPECT_LT(GameEngineProbe::customReportSort({0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 2}), 0);
    EXPECT_GT(GameEngineProbe::customReportSort({0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 1, 2}), 0);
    // Only the two counts are compared: different numbers still give 0, which leaves the order of
    // such entries to the stability of the sort.
    EXPECT_EQ(GameEngineProbe::customReportSort({1, 2, 3, 0, 1, 2}, {4, 5, 9, 0, 1, 2}), 0);
}

TEST_F(GameEngineReport, ChangesAreTheStoresValuesAtOnce)
{
    // The entry for 24:3 is added first, with one wrong answer, and 12:4 second, with two. The
    // sort has to swap them, so the store's value below shows the new order as well as the counts.
    wrong(GameEngine::TASK_TYPE_DIVIDE_1, 24, 3, 8);
    wrong(GameEngine::TASK_TYPE_DIVIDE_1, 12, 4, 3);
    wrong(GameEngine::TASK_TYPE_DIVIDE_1, 12, 4, 3);
    engine->sortReports();
    platform::KeyValueStore& store = GameEngineProbe::store(*engine);
    EXPECT_EQ(*store.get("reportDivide"),
              platform::Value(platform::Value::List{platform::Value::ints({12, 4, 3, 9, 0, 2}),
                                                    platform::Value::ints({24, 3, 8, 9, 0, 1})}));
    // Three right answers against one wrong one remove 24:3, and the store's list must shrink in
    // the same step, with no sort or write in between.
    for (int i = 0; i < 3; ++i)
        right(GameEngine::TASK_TYPE_DIVIDE_1, 24, 3, 8);
    EXPECT_EQ(*store.get("reportDivide"),
              platform::Value(platform::Value::List{platform::Value::ints({12, 4, 3, 9, 0, 2})}));
}

TEST_F(GameEngineReport, CountsStopAtTheLargestIntAndSurviveARestart)
{
    constexpr int MAX = INT_MAX;
    struct Case {
        int right, wrongAnswers;
        bool answeredRight;
        Report after;  // the multiply list afterwards
    };
    // A count at INT_MAX stays there, because one more would overflow a signed int. The test for
    // leaving must not overflow either: MAX right against MAX wrong keeps the entry, although MAX
    // + 2 does not fit. From MAX - 1 right and MAX - 2 wrong, the next right answer reaches
    // exactly two above. In the last case the right count cannot rise any more but is already two
    // above, so the entry goes too.
    const Case cases[] = {
        {0, MAX, false, {{6, 7, 42, 6, 0, MAX}}},
        {0, MAX, true, {{6, 7, 42, 6, 1, MAX}}},
        {MAX - 1, MAX, false, {{6, 7, 42, 6, MAX - 1, MAX}}},
        {MAX, MAX, true, {{6, 7, 42, 6, MAX, MAX}}},
        {MAX - 1, MAX - 2, true, {}},  // the right answer that puts it two above its wrong ones
        {MAX, MAX - 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.right) + " right, " + std::to_string(c.wrongAnswers) + " wrong");
        engine->mReportMultiply = {{6, 7, 42, 6, c.right, c.wrongAnswers}};
        if (c.answeredRight)
            right(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
        else
            wrong(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
        EXPECT_EQ(engine->mReportMultiply, c.after);
    }

    // A count at the largest value, answered wrong, is written and read back instead of being dropped.
    engine->mReportMultiply = {{6, 7, 42, 6, 0, MAX}};
    wrong(GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    // The wrong answer alone changes the store but not the file; this call writes it, so that the
    // second boot has something to read.
    engine->updateGameProgress();
    boot();
    EXPECT_EQ(engine->mReportMultiply, (Report{{6, 7, 42, 6, 0, MAX}}));
}
