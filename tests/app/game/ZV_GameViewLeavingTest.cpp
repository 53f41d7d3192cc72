// Leaving the game screen and the ends of a run in the real program: the back button and key, the
// app going to the background during a run and during the wait for a panel (a won run's star kept),
// restart, the level's stars at a run's start, and a resize during a run.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/game/GameScreenFixture.h"

namespace {

// Ends game runs in the running program in different ways and checks what is left behind: the
// screen shown, the timers, the stars, the store file and the sounds. A typical test starts a
// level, forces the run's end with endRun, lets part or all of the panel's wait pass, acts, and
// then compares. Stars are seeded before startProgram. Where sounds are counted after an action,
// the recorder is cleared just before it, and two storeFileId values that differ mean that the
// store was written in between.
class ZV_GameViewLeavingTest : public GameScreenFixture {
protected:
    // The main screen shown and recorded, the game hidden and stopped.
    void expectMainScreen()
    {
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
        EXPECT_TRUE(main().visible);
        EXPECT_FALSE(game().visible);
        EXPECT_FALSE(game().mRunActive);
        EXPECT_FALSE(game().panelVisible());
        // A hidden panel is not enough: a timer left running would still bring its panel up after
        // the game was left.
        EXPECT_FALSE(game().mYouWonTimer.running());
        EXPECT_FALSE(game().mYouLostTimer.running());
    }
};

TEST_F(ZV_GameViewLeavingTest, LeavingInTheWaitAfterAWinAwardsTheStarAtOnceAndAfterALossNothing)
{
    // One way out of the game. The clicks flag is the expected click sound, and further down it
    // also marks the background case, the one without a click, which has to come back to the
    // foreground.
    struct Way {
        const char* name;
        bool clicks;
        std::function<void()> leave;
    };
    const std::vector<Way> ways = {
        {"back button", true, [this] { tapOn(*game().mBtnBack); }},
        {"back key", true, [this] { hp().pressKey(platform::KeyEvent::BACK_KEY); }},
        {"background", false, [this] { hp().goToBackground(); }},
    };
    for (const Way& way : ways) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (won ? ", won" : ", lost"));
            // All six combinations begin again from one seeded star, so the expected counts stay
            // the same: 1 + 1 = 2 after a win, 1 after a loss.
            freshPlatform();
            seedStars(0, 1);
            startProgram();
            startLevel(0);
            endRun(won);
            // Half of the 2000 ms wait: the run is decided, but its panel has not come and the
            // win's star is not yet awarded.
            advance(1000);
            const std::string before = storeFileId();
            hp().soundRecorder().clear();
            way.leave();
            EXPECT_EQ(plays("SndClick"), way.clicks ? 1 : 0);
            expectMainScreen();
            EXPECT_EQ(zvEngine().getLevelProgress(0), won ? 2 : 1);
            EXPECT_EQ(zvEngine().mTotalNumberOfStars, won ? 2 : 1);
            EXPECT_EQ(storeFileId() != before, won) << "written at once after a win, not after a loss";
            EXPECT_EQ(main().mZorvelBtn_1_Container->mImgStars_2->visible, won) << "the slot shows the new star";
            // Neither the panel nor its sound comes, and nothing is awarded or written again.
            const std::string after = storeFileId();
            // Longer than the 1000 ms left of the wait, so a timer that survived the leaving would
            // fire here. In the background case this time passes while the app is away.
            advance(3000);
            if (!way.clicks)
                hp().comeToForeground();
            advance(1000);
            EXPECT_FALSE(game().panelVisible());
            EXPECT_EQ(plays("SndWon") + plays("SndLost"), 0);
            EXPECT_EQ(zvEngine().getLevelProgress(0), won ? 2 : 1);
            EXPECT_EQ(storeFileId(), after);
            // A second store object opened on the same folder reads what reached the disk, not
            // what the running program holds in memory.
            const platform::KeyValueStore disk("zorvelEmbedData", mPlatform->dataFolder());
            EXPECT_EQ(disk.get("gameProgress")->list().at(0).list().at(ZV_GameEngine::NUMBER_OF_STARS),
                      platform::Value(won ? 2 : 1));
            EXPECT_EQ(*disk.get("totalNumberOfStars"), platform::Value(won ? 2 : 1));
        }
    }
}

TEST_F(ZV_GameViewLeavingTest, TheBackgroundDuringARunOrItsWaitLeavesSilentlyForTheMainScreenWithoutMusic)
{
    // The first pass leaves a run still being played, the second a lost run halfway through its
    // 2000 ms wait. Neither may award or write anything.
    for (const bool duringWait : {false, true}) {
        freshPlatform();
        startProgram();
        startLevel(0);
        advance(500);
        if (duringWait) {
            endRun(false);
            advance(1000);
        }
        const std::string before = storeFileId();
        hp().soundRecorder().clear();
        hp().goToBackground();
        EXPECT_EQ(plays("SndClick"), 0) << duringWait;
        expectMainScreen();
        advance(3000);
        EXPECT_FALSE(game().panelVisible()) << duringWait;
        EXPECT_EQ(plays("SndWon") + plays("SndLost"), 0) << duringWait;
        EXPECT_EQ(zvEngine().getLevelProgress(0), 0) << duringWait;
        EXPECT_EQ(storeFileId(), before) << duringWait;
        // The main screen faded in behind the app's back: no music, before or after coming back.
        EXPECT_FALSE(musicPlaying()) << duringWait;
        hp().comeToForeground();
        advance(1000);
        EXPECT_FALSE(musicPlaying()) << duringWait;
        // Without its frame listener the physics no longer steps, so the run that was left cannot
        // go on behind the main screen.
        EXPECT_FALSE(physx().hasListener(platform::EventType::EnterFrame));
    }
}

TEST_F(ZV_GameViewLeavingTest, OnAPanelOnlyTheBackKeyLeavesAndItActsAsTheBackButton)
{
    startProgram();
    startLevel(0);
    endRun(false);
    // Lets the whole wait pass, so the lost panel is up before the keys are tried.
    advance(2000);
    ASSERT_TRUE(game().mYouLostPanel->visible);
    hp().pressKey(65);
    EXPECT_TRUE(game().visible) << "other keys are ignored";
    // The recorder was not cleared in this test, so the counts run from the program's start: none
    // so far, then exactly one from the back key.
    EXPECT_EQ(plays("SndClick"), 0);
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested()) << "the key is the game's, not the platform's";
    EXPECT_EQ(plays("SndClick"), 1);
    expectMainScreen();
    // On the main screen, once it has faded in, the key is left to the platform again.
    mark();
    fadeIn();
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_TRUE(hp().quitRequested());
}

TEST_F(ZV_GameViewLeavingTest, TwoPressesOnRestartOrBackDuringTheWaitRunTheirStepsOnce)
{
    startProgram();
    startLevel(0);
    endRun(false);
    advance(2000);
    hp().soundRecorder().clear();
    // The point is taken once, before the first tap, because that tap closes the panel; the second
    // then lands on the same spot of the screen, as a quick double press would.
    const platform::Point restart = centreOf(*game().mYouLostPanel->mBtnRestart);
    hp().tap(restart.x, restart.y);
    hp().tap(restart.x, restart.y);
    EXPECT_EQ(plays("SndClick"), 1);
    EXPECT_TRUE(game().mRunActive);
    EXPECT_EQ(physx().mAI->mCartsLaunched, 3) << "one new run";

    endRun(true);
    // 500 ms into the 2000 ms wait after a win. Of the two taps and the key press that follow, the
    // first alone may leave the game and click.
    advance(500);
    const platform::Point back = centreOf(*game().mBtnBack);
    hp().soundRecorder().clear();
    hp().tap(back.x, back.y);
    hp().tap(back.x, back.y);
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_EQ(plays("SndClick"), 1);
    expectMainScreen();
}

TEST_F(ZV_GameViewLeavingTest, ALevelAtThreeStarsWonAgainShowsThreeAndStillWritesTheStore)
{
    seedStars(0, 3);
    startProgram();
    startLevel(0);
    // The stars choose the row of carts: 18 with none, 22 with one and 26 with three.
    EXPECT_EQ(physx().mAI->mConfigNumberOfAttackingCarts, 26);
    endRun(true);
    // Taken after the win but before its wait has passed, since the write comes with the panel.
    // The identity must change although the count stays at 3.
    const std::string before = storeFileId();
    advance(2000);
    ASSERT_TRUE(game().mYouWonPanel->visible);
    EXPECT_TRUE(game().mYouWonPanel->mImgStars3->visible);
    EXPECT_FALSE(game().mYouWonPanel->mImgStars1->visible || game().mYouWonPanel->mImgStars2->visible);
    EXPECT_EQ(zvEngine().getLevelProgress(0), 3);
    EXPECT_NE(storeFileId(), before);
}

TEST_F(ZV_GameViewLeavingTest, TheLevelIsRecordedBeforeThePhysicsStartsAndALevelOutOfRangePlaysWithNoStars)
{
    // Level 1 at one star plays the second row; level 0's three stars do not count for it.
    seedStars(0, 3);
    platform::KeyValueStore& store = hp().store("zorvelEmbedData");
    // The list is copied, changed and set back whole, then written before the program starts, so
    // that the start-up finds it.
    platform::Value::List progress = store.get("gameProgress")->list();
    progress[1] = platform::Value(platform::Value::List{platform::Value(), platform::Value(), platform::Value(1)});
    store.set("gameProgress", platform::Value(std::move(progress)));
    store.write();
    startProgram();
    startLevel(1);
    EXPECT_EQ(game().mCurrentGameLevel, 1u);
    EXPECT_EQ(zvEngine().mTaskManager->mConfigTaskType, ZV_TaskManager::TASK_TYPE_LEFT_OPERAND);
    // 22 carts belong to level 1's single star. Had the physics started while level 0 was still
    // recorded, its three stars would have given 26.
    EXPECT_EQ(physx().mAI->mConfigNumberOfAttackingCarts, 22);

    const int total = zvEngine().mTotalNumberOfStars;
    // Just numbers beyond the levels, up to the largest unsigned value. No slot leads to them, so
    // the steps of a slot press are done by hand: the view recorded, the main screen hidden, the
    // game activated.
    for (const unsigned level : {12u, UINT_MAX}) {
        // Leaves the run before: level 1's on the first pass, the won panel of level 12 on the
        // second.
        hp().pressKey(platform::KeyEvent::BACK_KEY);
        app->mCurrentView = PondrelFree::VIEW_GAME_ZORVEL;
        main().deactivate(true);
        game().activate(level);
        EXPECT_EQ(physx().mAI->mConfigNumberOfAttackingCarts, 18) << level;
        const std::string before = storeFileId();
        endRun(true);
        advance(2000);
        ASSERT_TRUE(game().mYouWonPanel->visible) << level;
        // Such a win still gets its panel, but without a star, a store write or a change of the
        // total.
        EXPECT_FALSE(game().mYouWonPanel->mImgStars1->visible) << level;
        EXPECT_EQ(storeFileId(), before) << level;
        EXPECT_EQ(zvEngine().mTotalNumberOfStars, total) << level;
    }
}

TEST_F(ZV_GameViewLeavingTest, AResizeDuringARunMovesOnlyTheCornerControlsAndLaterCartsEntries)
{
    startProgram();
    startLevel(0);
    advance(1000);
    // Everything of the screen but the anchored parts, where it stands now.
    std::vector<std::pair<platform::DisplayObject*, platform::Point>> fixed;
    // The back button and the badge are left out because they follow the screen's corners. The
    // pointers are borrowed from the display tree, which keeps these objects through the resizes.
    for (const auto& child : game().children())
        if (child.get() != game().mBtnBack.get() && child.get() != game().mBtnAppLink.get())
            fixed.push_back({child.get(), {child->x, child->y}});
    for (const auto& child : physx().children())
        fixed.push_back({child.get(), {child->x, child->y}});
    // A copy, not a reference, so that it keeps the position from before the resize.
    const b2Vec2 cart = physx().mCart1->mCartBody->GetPosition();
    const double entry = physx().mAI->mCartStartPosition;

    // 1400 x 800: scale 1 and bands of 60 left and right.
    hp().resize(1400, 800);
    // The band is (1400 - 1280) / 2 = 60, so the button goes from -100 to -160, while y stays
    // because there is no band above.
    EXPECT_DOUBLE_EQ(game().mBtnBack->x, -160);
    EXPECT_DOUBLE_EQ(game().mBtnBack->y, -100);
    EXPECT_DOUBLE_EQ(game().mBtnAppLink->x + game().mBtnAppLink->width(), 1280 + 60 - 5);
    EXPECT_DOUBLE_EQ(game().mBtnAppLink->y, 5);
    // New carts have to enter from beyond the widened right edge, so their start moves out by the
    // same 60.
    EXPECT_DOUBLE_EQ(physx().mAI->mCartStartPosition, entry + 60);
    for (const auto& [object, at] : fixed) {
        EXPECT_EQ(object->x, at.x);
        EXPECT_EQ(object->y, at.y);
    }
    EXPECT_EQ(physx().mCart1->mCartBody->GetPosition().x, cart.x) << "a cart on its way stays";
    // The keep-alive stamp goes to the visible top-left corner, 60 left of the board's (100, 100).
    const platform::PixelBuffer& ink = game().mBoard->bitmapData();
    // The corner is at x 100 - 60 = 40 and y 100, and the probe lies 7 pixels inside it both ways.
    // It is empty until the next stamp, which comes within the 500 ms below.
    EXPECT_EQ(ink.getPixel(40 + 7, 107), 0u);
    advance(500);
    EXPECT_NE(ink.getPixel(40 + 7, 107), 0u);

    // 1280 x 1000: bands of 100 above and below.
    hp().resize(1280, 1000);
    EXPECT_DOUBLE_EQ(game().mBtnBack->x, -100);
    EXPECT_DOUBLE_EQ(game().mBtnBack->y, -200);
    EXPECT_DOUBLE_EQ(game().mBtnAppLink->y, 5 - 100);
    // With no side bands the entry is back at its first value: it is worked out from the base
    // position, not added up over the resizes.
    EXPECT_DOUBLE_EQ(physx().mAI->mCartStartPosition, entry);

    // A size of zero changes nothing.
    hp().resize(0, 0);
    // A scale worked out from zero would be 0 and would collapse the screen, so the last good
    // layout and the run both stay.
    EXPECT_DOUBLE_EQ(game().mBtnBack->y, -200);
    EXPECT_DOUBLE_EQ(app->mScale, 1);
    EXPECT_TRUE(game().mRunActive);
}

TEST_F(ZV_GameViewLeavingTest, TheBadgeOpensTheGamesStorePageDuringARunAndDuringTheWait)
{
    startProgram();
    startLevel(0);
    tapOn(*game().mBtnAppLink);
    endRun(false);
    tapOn(*game().mBtnAppLink);
    // One entry for each tap, the first during the run and the second right at the start of the
    // wait.
    const std::vector<std::string> expected(2, "market://details?id=app.zorvel.hundred");
    EXPECT_EQ(hp().openedUrls(), expected);
    EXPECT_TRUE(game().visible);
}

} // namespace
