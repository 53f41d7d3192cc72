// The game board with the real recognition module on its own thread: hand-written digits and the
// answers of the two levels written through the pointer and read as the asked number, and a board
// of four areas answered with the worker's refusal, shown as a question mark after the wait.
#include <gtest/gtest.h>

#include <vector>

#include "utils/BoardDigitPaths.h"
#include "zorvel/ZorvelBoardFixture.h"

namespace {

class ZV_BoardModuleTest : public ZorvelBoardFixture {
protected:
    ZV_BoardModuleTest() : ZorvelBoardFixture(true)
    {
        engine->mTaskManager->start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
        EXPECT_TRUE(hp().runUntil([&] { return board->mainToWorker() != nullptr; })) << "the module did not load";
    }
    void SetUp() override
    {
        ASSERT_NE(board->mainToWorker(), nullptr);
        // Counts the replies, after the board has handled each.
        counter = board->workerToMain()->listenFunction(platform::EventType::ChannelMessage,
                                                        [this](platform::Event&) { ++replies; });
    }
    void TearDown() override
    {
        if (board->workerToMain())
            board->workerToMain()->unlistenFunction(counter);
    }

    // Writes the strokes at the asked number's place and waits until every stroke's reply is in.
    void write(const std::vector<fixtures::Polyline>& strokes)
    {
        const int expected = replies + static_cast<int>(strokes.size());
        for (const fixtures::Polyline& p : strokes)
            stroke(p);
        EXPECT_TRUE(hp().runUntil([&] { return replies == expected; })) << "replies missing";
    }
    // A run in which value is asked.
    void ask(int value)
    {
        engine->mTaskManager->mMathResult = value;
        view->activate(0);
        // No keep-alive dabs on the ink that the tests look at: the replies come in on the worker's
        // time, so a dab could land before or after the wait's wipe.
        board->setKeepAliveCoordiantes(-100, -100);
    }

    int replies = 0;
    int counter = 0;
};

TEST_F(ZV_BoardModuleTest, EveryDigitAndEveryAnswerOfTheLevelsReadsAsTheAskedNumber)
{
    std::vector<int> values;
    for (int v = 0; v <= 50; ++v)
        values.push_back(v);
    for (int v : values) {
        ask(v);
        write(digitpaths::number(v, 300, 560, 100));
        EXPECT_TRUE(engine->mCurrentTaskCorrectlyAndwered) << v << " read as " << engine->mRecognizedAnswer;
        EXPECT_TRUE(inkEmpty());
    }
}

TEST_F(ZV_BoardModuleTest, FourAreasShowAQuestionMarkAfterTheWait)
{
    ask(5);
    std::vector<fixtures::Polyline> bars;
    for (double x : {300, 450, 600, 750})
        bars.push_back({{x, 600}, {x, 640}, {x + 2, 680}});
    write(bars);
    ASSERT_TRUE(board->latestResult().has_value());
    EXPECT_EQ(*board->latestResult(), (RecognitionResult{10, 10, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(board->mAutoRecognitionTimer.running());
    advance(1000);
    EXPECT_EQ(engine->mBoardState, ZV_GameEngine::BOARD_STATE_DIRTY);
    EXPECT_TRUE(engine->mResult->visible);
    EXPECT_EQ(engine->mResult->numChildren(), 1);
    EXPECT_TRUE(inkEmpty());
    EXPECT_TRUE(board->mRAM->mAreas.empty());
}

} // namespace
