// The life cycle the main and task screens share, on the whole application: the 4-tick fade-in,
// input only from its last tick, the always-live store badge, a screen left during its fade-in,
// and the device back key.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "platform/Events.h"
#include "utils/Board.h"
#include "utils/Operand.h"

using platform::KeyEvent;

namespace {

class ScreenLifeCycleTest : public AppFixture {
protected:
    // Starts the app and lets the main screen take input.
    void startOnMain()
    {
        startApp();
        fadeIn();
    }
    // From the interactive main screen to the task screen; the mark is the task screen's activate.
    void openTask()
    {
        tapOn(*main().mBtnPlus1);
        mark();
    }
    bool equationFading() { return engine().mBoardTransitionTimer.running(); }
};

} // namespace

TEST_F(ScreenLifeCycleTest, BothScreensFadeInOverFourTicks)
{
    startApp();
    for (Screen* screen : {static_cast<Screen*>(&main()), static_cast<Screen*>(&task())}) {
        SCOPED_TRACE(screen == &main() ? "main" : "task");
        EXPECT_TRUE(screen->visible);
        EXPECT_EQ(screen->alpha, 0);
        const double steps[] = {0.25, 0.5, 0.75, 1};
        for (int tick = 1; tick <= 4; ++tick) {
            toTick(tick);
            EXPECT_DOUBLE_EQ(screen->alpha, steps[tick - 1]) << "tick " << tick;
            EXPECT_EQ(screen->mFadeInAlpha, tick);
        }
        toTick(8);
        EXPECT_EQ(screen->alpha, 1);
        if (screen == &main())
            openTask();
    }
}

TEST_F(ScreenLifeCycleTest, TheMainScreenTakesInputFromTheFourthTick)
{
    startApp();
    toTick(3);
    tapOn(*main().mBtnPlus1);
    tapOn(*main().mBtnMinusMode);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_EQ(engine().mCurrentTaskMode, GameEngine::PLUS_MODE);
    EXPECT_FALSE(main().mBtnPlus1->enabled());
    toTick(4);
    EXPECT_TRUE(main().mBtnPlus1->enabled());
    tapOn(*main().mBtnPlus1);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
}

TEST_F(ScreenLifeCycleTest, TheTaskScreenTakesInputFromTheFourthTickButItsBadgeAtOnce)
{
    startOnMain();
    openTask();
    toTick(1);
    tapOn(*task().mBtnAppLink);
    ASSERT_EQ(hp().openedUrls().size(), 1u);
    EXPECT_EQ(hp().openedUrls()[0], "market://details?id=app.pondrel.full");
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);

    toTick(3);
    tapOn(*task().mBtnBack);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    EXPECT_FALSE(equationFading());
    toTick(4);
    // The end action: the first equation fades in.
    EXPECT_TRUE(equationFading());
    tapOn(*task().mBtnAppLink);
    EXPECT_EQ(hp().openedUrls().size(), 2u);
    tapOn(*task().mBtnBack);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_FALSE(task().visible);
}

TEST_F(ScreenLifeCycleTest, AScreenLeftDuringItsFadeInNeverRunsItsEndAction)
{
    startOnMain();
    openTask();
    toTick(2);
    task().goBackToMainMenu();
    mark();
    toTick(10);
    EXPECT_FALSE(task().visible);
    EXPECT_FALSE(equationFading());
    EXPECT_FALSE(task().mBoard->hasListener(platform::EventType::PointerDown));
    EXPECT_FALSE(task().mBtnBack->enabled());
    // The main screen that took over ran its own fade-in to the end.
    EXPECT_TRUE(main().mBtnPlus1->enabled());
    EXPECT_TRUE(musicPlaying());

    // The main screen hidden during a fade-in starts neither music nor scene nor input.
    openTask();
    fadeIn();
    tapOn(*task().mBtnBack);
    mark();
    toTick(2);
    EXPECT_FALSE(musicPlaying());
    main().deactivate();
    toTick(10);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_FALSE(main().mBtnPlus1->enabled());
}

TEST_F(ScreenLifeCycleTest, TheBackKeyIsLeftToThePlatformOnTheMainScreenAndDroppedDuringAFadeIn)
{
    startApp();
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested()) << "main screen during its fade-in";
    mark();
    fadeIn();
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_TRUE(hp().quitRequested()) << "main screen after its fade-in";

    freshPlatform();
    startOnMain();
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_TRUE(hp().quitRequested()) << "interactive main screen";

    freshPlatform();
    startOnMain();
    openTask();
    toTick(3);
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested()) << "task screen during its fade-in";
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
}

TEST_F(ScreenLifeCycleTest, TheInteractiveTaskScreenTakesTheBackKeyAndOnePressMovesBackOneScreen)
{
    startOnMain();
    openTask();
    fadeIn();
    int laterListener = 0;
    hp().listenFunction(platform::EventType::KeyDown, [&](platform::Event&) { ++laterListener; });

    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested());
    EXPECT_EQ(laterListener, 0) << "the key went on to another listener";
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_FALSE(task().visible);

    // Any other key is not the task screen's.
    mark();
    fadeIn();
    openTask();
    fadeIn();
    hp().pressKey(65);
    EXPECT_EQ(laterListener, 1);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);

    // Two quick presses: the first leaves the task screen, the second finds the main screen fading
    // in and is dropped there; a press after the fade-in quits.
    hp().pressKey(KeyEvent::BACK_KEY);
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_FALSE(hp().quitRequested());
    mark();
    fadeIn();
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_TRUE(hp().quitRequested());
}
