// Whole series played headlessly: the test reads each equation from the engine, writes the answer's
// digits as strokes through pointer events on the board, presses recognize and accept when the
// buttons offer them, and lets the virtual clock run the transitions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AnswerCycleFixture.h"

namespace {

class SeriesTest : public AnswerCycleFixture {
protected:
    // Where a child would write: in the place of the missing element.
    double answerX() const
    {
        switch (variant()) {
        case 0: return equals->x + equals->width() + 20;
        case 1: return operatorSign->x + operatorSign->width() + 20;
        default: return 40;
        }
    }
    // Writes a number, reads it and accepts it, as the buttons allow.
    void writeReadAccept(int number)
    {
        ASSERT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_CLEAN);
        ASSERT_TRUE(painting());
        writeNumber(number, answerX(), 290);
        ASSERT_EQ(view->buttons(), PAINTED);  // recognize offered
        engine->recognize();
        ASSERT_EQ(view->buttons(), READ) << "wrote " << number;  // accept offered
        engine->acceptCheck();
    }
    // Runs the clock until the board takes strokes again or the series ended; false at the end.
    bool settle()
    {
        const int backBefore = view->backToMainMenu;
        for (int i = 0; i < 120; ++i) {
            ticks(1);
            if (view->backToMainMenu != backBefore)
                return false;
            if (engine->mBoardState == GameEngine::BOARD_STATE_CLEAN && painting())
                return true;
        }
        ADD_FAILURE() << "the cycle did not settle";
        return false;
    }
    // Plays a whole series; wrongAt lists the tasks (from 0) that first get one wrong answer.
    // Returns the operand pairs of the tasks, in order.
    std::vector<std::pair<int, int>> playSeries(const std::set<int>& wrongAt = {})
    {
        std::vector<std::pair<int, int>> pairs;
        for (int task = 0; task < 30; ++task) {
            pairs.emplace_back(GameEngineProbe::operand1(*engine), GameEngineProbe::operand2(*engine));
            if (wrongAt.count(task)) {
                writeReadAccept(expected() + 1);
                EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_WRONG);
                EXPECT_EQ(view->buttons(), WRONG);  // only clear offered
                engine->clearBoard();
                if (!settle())
                    break;
            }
            writeReadAccept(expected());
            EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
            if (!settle())
                break;
        }
        return pairs;
    }
};

class WholeSeries : public SeriesTest, public ::testing::WithParamInterface<int> {};

TEST_P(WholeSeries, TwentyRightAnswersPassTheFirstSeries)
{
    const int type = GetParam();
    begin(type);
    const std::vector<std::pair<int, int>> pairs = playSeries();

    ASSERT_EQ(pairs.size(), 20u);
    const std::set<std::pair<int, int>> distinct(pairs.begin(), pairs.end());
    EXPECT_EQ(distinct.size(), 20u);  // no pair twice
    EXPECT_EQ(view->backToMainMenu, 1);
    EXPECT_EQ(progressBar->mProgress, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(progressBar->mGreenImages[static_cast<size_t>(i)]->visible) << i;
        EXPECT_FALSE(progressBar->mRedImages[static_cast<size_t>(i)]->visible) << i;
    }
    EXPECT_EQ(engine->getProgress(type), 1);
    EXPECT_EQ(progressOnDisk(type), 1);
}

INSTANTIATE_TEST_SUITE_P(Series, WholeSeries,
                         ::testing::Values(GameEngine::TASK_TYPE_PLUS_1, GameEngine::TASK_TYPE_MINUS_2,
                                           GameEngine::TASK_TYPE_PLUS_3),
                         [](const ::testing::TestParamInfo<int>& info) { return "TaskType" + std::to_string(info.param); });

TEST_F(SeriesTest, WrongAnswersWithinTheLimitStillPass)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    const std::vector<std::pair<int, int>> pairs = playSeries({2, 7, 19});
    ASSERT_EQ(pairs.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const bool wrong = i == 2 || i == 7 || i == 19;
        EXPECT_EQ(progressBar->mRedImages[static_cast<size_t>(i)]->visible, wrong) << i;
        EXPECT_EQ(progressBar->mGreenImages[static_cast<size_t>(i)]->visible, !wrong) << i;
    }
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 3);
    EXPECT_EQ(engine->getProgress(GameEngine::TASK_TYPE_PLUS_1), 1);
    EXPECT_EQ(progressOnDisk(GameEngine::TASK_TYPE_PLUS_1), 1);
    // One entry per wrong task, answered right once since.
    ASSERT_EQ(engine->mReportPlus.size(), 3u);
    for (const ReportEntry& e : engine->mReportPlus) {
        EXPECT_EQ(e[GameEngine::REPORT_TASK_TYPE], GameEngine::TASK_TYPE_PLUS_1);
        EXPECT_EQ(e[GameEngine::REPORT_WRONG_ANSWERS], 1);
        EXPECT_EQ(e[GameEngine::REPORT_RIGHT_ANSWERS], 1);
    }
}

TEST_F(SeriesTest, MistakesAboveTheLimitRaiseNoProgress)
{
    // From 8 passed series: 24 questions, one mistake allowed.
    begin(GameEngine::TASK_TYPE_PLUS_1, 8);
    const std::vector<std::pair<int, int>> pairs = playSeries({3, 10});
    ASSERT_EQ(pairs.size(), 24u);
    EXPECT_EQ(view->backToMainMenu, 1);
    EXPECT_TRUE(progressBar->mRedImages[3]->visible);
    EXPECT_TRUE(progressBar->mRedImages[10]->visible);
    EXPECT_TRUE(progressBar->mGreenImages[23]->visible);
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 2);
    EXPECT_EQ(engine->getProgress(GameEngine::TASK_TYPE_PLUS_1), 8);
    EXPECT_EQ(progressOnDisk(GameEngine::TASK_TYPE_PLUS_1), 0);  // not written since the first start
    // The mistakes stay in the report (the task screen's return to the main screen writes them).
    ASSERT_EQ(engine->mReportPlus.size(), 2u);
    EXPECT_EQ(engine->mReportPlus[0][GameEngine::OPERAND_1], pairs[3].first);
    EXPECT_EQ(engine->mReportPlus[1][GameEngine::OPERAND_1], pairs[10].first);
}

} // namespace
