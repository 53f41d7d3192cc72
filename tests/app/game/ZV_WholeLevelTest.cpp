// A whole level of the game in the real program: the main screen's slot, every answer written by
// hand and read by the worker, every bird launched by a drag and aimed at the leading cart, the
// run won or lost, and the panel 2000 ms later with its star, store write and sound.
#include <gtest/gtest.h>

#include "app/game/GameScreenFixture.h"

namespace {

class ZV_WholeLevelTest : public GameScreenFixture {};

TEST_F(ZV_WholeLevelTest, LevelZeroWonByHandWrittenAnswersAndAimedBirdsEarnsItsStarWithThePanel)
{
    startProgram();
    ASSERT_EQ(zvEngine().getLevelProgress(0), 0);
    startLevel(0);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_GAME_ZORVEL);
    EXPECT_FALSE(main().visible);
    EXPECT_EQ(physx().mAI->mConfigNumberOfAttackingCarts, 18);

    ASSERT_TRUE(playToTheEnd());
    EXPECT_EQ(physx().mAI->mCartsDestroyed, 18);
    EXPECT_TRUE(physx().slingShown()) << "a win leaves the sling shown";
    RecordProperty("birdsLaunched", mShots);
    EXPECT_FALSE(game().panelVisible());

    // The wait: no panel, no star, no write and no won sound before its end.
    const std::string before = storeFileId();
    hp().soundRecorder().clear();
    advance(2000 - 2 * FRAME_MS);
    EXPECT_FALSE(game().mYouWonPanel->visible);
    EXPECT_EQ(zvEngine().getLevelProgress(0), 0);
    EXPECT_EQ(storeFileId(), before);
    advance(3 * FRAME_MS);
    EXPECT_TRUE(game().mYouWonPanel->visible);
    EXPECT_FALSE(game().mYouLostPanel->visible);
    EXPECT_TRUE(game().mYouWonPanel->mImgStars1->visible);
    EXPECT_FALSE(game().mYouWonPanel->mImgStars2->visible);
    EXPECT_EQ(zvEngine().getLevelProgress(0), 1);
    const std::string written = storeFileId();
    EXPECT_NE(written, before);
    EXPECT_EQ(plays("SndWon"), 1);
    advance(5000);
    EXPECT_EQ(storeFileId(), written) << "one write, when the panel is shown";

    // A second win would come from the 22-cart row, with the task ring emptied.
    tapOn(*game().mYouWonPanel->mBtnRestart);
    EXPECT_FALSE(game().mYouWonPanel->visible);
    EXPECT_TRUE(game().mRunActive);
    EXPECT_EQ(plays("SndClick"), 1);
    EXPECT_EQ(physx().mAI->mConfigNumberOfAttackingCarts, 22);
    EXPECT_EQ(zvEngine().mTaskManager->mDontRepeat.size(), 1u) << "only the new task";

    // The main screen's slot shows the star once the game is left.
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_TRUE(main().visible);
    EXPECT_TRUE(main().mZorvelBtn_1_Container->mImgStars_1->visible);
    EXPECT_FALSE(main().mZorvelBtn_1_Container->mImgStars_0->visible);
}

TEST_F(ZV_WholeLevelTest, LevelZeroWithoutAnswersIsLostAtTheBaseAndShowsTheLostPanelWithoutAWrite)
{
    startProgram();
    startLevel(0);
    const std::string before = storeFileId();
    int frames = 0;
    while (!physx().mGameOverLost && frames < 20000) {
        advance(FRAME_MS);
        ++frames;
    }
    ASSERT_TRUE(physx().mGameOverLost);
    // The base explodes in the frame that decides; the sling goes one frame later.
    EXPECT_EQ(plays("SndExplosion"), 1);
    EXPECT_TRUE(physx().slingShown());
    EXPECT_TRUE(game().mRunActive);
    advance(FRAME_MS);
    EXPECT_FALSE(physx().slingShown());
    EXPECT_FALSE(game().mRunActive);

    advance(2000 - FRAME_MS);
    EXPECT_FALSE(game().mYouLostPanel->visible);
    EXPECT_EQ(plays("SndLost"), 0);
    advance(FRAME_MS);
    EXPECT_TRUE(game().mYouLostPanel->visible);
    EXPECT_FALSE(game().mYouWonPanel->visible);
    EXPECT_EQ(plays("SndLost"), 1);
    EXPECT_EQ(storeFileId(), before);
    EXPECT_EQ(zvEngine().getLevelProgress(0), 0);
}

} // namespace
