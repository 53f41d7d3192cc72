// The main screen's game slots in the real program: a press, even during the main screen's fade-in,
// records the game screen, hides the main screen with its music, configures the level's tasks and
// starts the run at once.
#include <gtest/gtest.h>

#include "app/game/GameScreenFixture.h"

namespace {

class ZV_GameSlotTest : public GameScreenFixture {};

TEST_F(ZV_GameSlotTest, ASlotStartsItsLevelAtOnceEvenDuringTheFadeIn)
{
    struct Case {
        unsigned level;
        int mode, type;
        int maxLeft, maxRight, maxResult;
    };
    for (const Case c : {Case{0, ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT, 25, 25, 50},
                         Case{1, ZV_TaskManager::MINUS_MODE, ZV_TaskManager::TASK_TYPE_LEFT_OPERAND, 50, 25, 50}}) {
        freshPlatform();
        startProgram();
        ASSERT_TRUE(musicPlaying());
        // The slot of the tab answers from the first tick of the main screen's fade-in.
        engine().mCurrentTaskMode = c.level == 0 ? GameEngine::PLUS_MODE : GameEngine::MINUS_MODE;
        main().activate();
        mark();
        toTick(1);
        tapOn(c.level == 0 ? *main().mZorvelBtn_1 : *main().mZorvelBtn_2);
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_GAME_ZORVEL);
        EXPECT_FALSE(main().visible);
        EXPECT_FALSE(musicPlaying());
        EXPECT_TRUE(game().visible);
        EXPECT_TRUE(game().mRunActive);
        EXPECT_EQ(game().mCurrentGameLevel, c.level);
        EXPECT_TRUE(game().mBtnBack->enabled());
        const ZV_TaskManager& t = *zvEngine().mTaskManager;
        EXPECT_EQ(t.mConfigTaskMode, c.mode);
        EXPECT_EQ(t.mConfigTaskType, c.type);
        EXPECT_TRUE(zvEngine().mResult->visible) << "the task is shown at once";
        // The main screen's fade-in never ends while it is hidden.
        advance(1000);
        EXPECT_FALSE(main().visible);
        EXPECT_FALSE(musicPlaying());
        EXPECT_FALSE(main().mBtnInfo->enabled());
        // The tasks of the run keep to the level's ranges.
        for (int i = 0; i < 30; ++i) {
            zvEngine().setNextTask();
            EXPECT_LE(t.mMathOperand1, c.maxLeft);
            EXPECT_LE(t.mMathOperand2, c.maxRight);
            EXPECT_LE(t.mMathResult, c.maxResult);
            EXPECT_GE(t.mMathOperand2, 1);
        }
    }
}

} // namespace
