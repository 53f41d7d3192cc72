// The application object on the headless platform: the fitting of the design space with every
// anchored control of the main and task screens, at start-up and after a resize; a resize to no
// size; the start-up order and background; the notation default; going to the background and
// coming back on the main screen, during its fade-in and during a series.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppFixture.h"
#include "platform/Bitmap.h"
#include "platform/KeyValueStore.h"
#include "utils/BitmapSprite.h"
#include "utils/Board.h"
#include "utils/ProgressBar.h"
#include "utils/RotatingImage.h"
#include "utils/StarContainer.h"
#include "views/InfoView.h"
#include "views/ReportView.h"
#include "zorvel/views/ZV_GameView.h"

using platform::DisplayObject;

namespace {

class PondrelFreeTest : public AppFixture {
protected:
    // The unturned image's top-left corner of a rotating part.
    static platform::Point corner(const RotatingImage& r) { return {r.x - r.mXOffset, r.y - r.mYOffset}; }
};

struct Fit {
    int w, h;
    double scale, xOffset, yOffset;
};

const Fit FITS[] = {
    {2560, 1440, 1.8, 128, 0},   // wider than 16:10: bands left and right
    {1024, 768, 0.8, 0, 64},     // narrower: bands at the top and bottom
    {1920, 1200, 1.5, 0, 0},     // exactly 16:10: the second branch, no bands
    {1280, 800, 1, 0, 0},
};

// Every control that follows the visible edges, placed for bands X and Y (design units).
void expectAnchored(PondrelFree& app, double X, double Y)
{
    SCOPED_TRACE("bands " + std::to_string(X) + ", " + std::to_string(Y));
    constexpr double W = PondrelFree::GAME_WIDTH;
    constexpr double H = PondrelFree::GAME_HEIGHT;
    MainView& m = *app.mMainView;
    EXPECT_NEAR(m.mBtnInfo->x, W - m.mBtnInfo->width() + X, 1e-9);
    EXPECT_NEAR(m.mBtnInfo->y, H - m.mBtnInfo->height() + Y, 1e-9);
    const platform::Point sun = {m.mSun->x - m.mSun->mXOffset, m.mSun->y - m.mSun->mYOffset};
    EXPECT_NEAR(sun.x, 1045 + X, 1e-9);
    EXPECT_NEAR(sun.y, -60 - Y, 1e-9);
    EXPECT_NEAR(m.mCloud1->y, 20 - Y, 1e-9);
    EXPECT_NEAR(m.mCloud2->y, 70 - Y, 1e-9);
    EXPECT_NEAR(m.mCloud3Small->y, 5 - Y, 1e-9);
    EXPECT_NEAR(m.mCloud4Small->y, 50 - Y, 1e-9);

    TaskView& t = *app.mTaskView;
    EXPECT_NEAR(t.mBtnBack->x, -100 - X, 1e-9);
    EXPECT_NEAR(t.mBtnBack->y, -100 - Y, 1e-9);
    EXPECT_NEAR(t.mBtnAppLink->x, W / 2 - t.mBtnAppLink->width() / 2, 1e-9);
    EXPECT_NEAR(t.mBtnAppLink->y, H - t.mBtnAppLink->height() - 5 + Y, 1e-9);
    EXPECT_NEAR(t.mProgressBar->y, 15 - Y, 1e-9);
    struct Corner {
        const DisplayObject* button;
        const DisplayObject* disabled;
        bool left;
    };
    const Corner corners[] = {
        {t.mBtnClear.get(), t.mBtnClearDisabled.get(), false},
        {t.mBtnRecognize.get(), t.mBtnRecognizeDisabled.get(), true},
        {t.mBtnAccept.get(), t.mBtnAcceptDisabled.get(), true},
        {t.mBtnClear2.get(), t.mBtnClearDisabled2.get(), true},
        {t.mBtnRecognize2.get(), t.mBtnRecognizeDisabled2.get(), false},
        {t.mBtnAccept2.get(), t.mBtnAcceptDisabled2.get(), false},
    };
    for (const Corner& c : corners) {
        const double w = c.button->width();
        const double h = c.button->height();
        const double x = c.left ? -100 - X : W + 100 - 5 - w + X;
        const double y = H + 100 - 5 - h + Y;
        EXPECT_NEAR(c.button->x, x, 1e-9);
        EXPECT_NEAR(c.button->y, y, 1e-9);
        EXPECT_NEAR(c.disabled->x, x, 1e-9);
        EXPECT_NEAR(c.disabled->y, y, 1e-9);
    }
    // The equation's board stays at its design place.
    EXPECT_EQ(t.mBoard->x, -100);
    EXPECT_EQ(t.mBoard->y, -100);
}

// The board's keep-alive stamp lands at the visible top-left corner (board coordinates).
void expectKeepAliveAt(platform::HeadlessPlatform& hp, Board& board, double X, double Y)
{
    board.resetBoard();
    board.activateKeepAlive();
    hp.advance(501);
    board.deactivateKeepAlive();
    const int cx = static_cast<int>(std::lround(100 - X)) + static_cast<int>(Board::BRUSH_RADIUS);
    const int cy = static_cast<int>(std::lround(100 - Y)) + static_cast<int>(Board::BRUSH_RADIUS);
    EXPECT_NE(board.bitmapData().getPixel(cx, cy) >> 24, 0u) << "no keep-alive stamp at " << cx << ", " << cy;
}

} // namespace

TEST_F(PondrelFreeTest, FitsTheDesignSpaceAtStartUpAndAfterEveryResize)
{
    for (const Fit& f : FITS) {
        SCOPED_TRACE(std::to_string(f.w) + " x " + std::to_string(f.h));
        for (bool byResize : {false, true}) {
            SCOPED_TRACE(byResize ? "after a resize" : "at start-up");
            if (byResize) {
                freshPlatform(1280, 800);
                startApp();
                hp().resize(f.w, f.h);
            } else {
                freshPlatform(f.w, f.h);
                startApp();
            }
            EXPECT_NEAR(app->mScale, f.scale, 1e-12);
            EXPECT_NEAR(app->mXOffset, f.xOffset, 1e-9);
            EXPECT_NEAR(app->mYOffset, f.yOffset, 1e-9);
            EXPECT_EQ(app->x, app->mXOffset);
            EXPECT_EQ(app->y, app->mYOffset);
            EXPECT_EQ(app->scaleX, app->mScale);
            EXPECT_EQ(app->scaleY, app->mScale);
            expectAnchored(*app, f.xOffset / f.scale, f.yOffset / f.scale);
            expectKeepAliveAt(hp(), *task().mBoard, f.xOffset / f.scale, f.yOffset / f.scale);
        }
    }
    // The first row's visible design x runs from about -71.1 to about 1351.1.
    freshPlatform(2560, 1440);
    startApp();
    EXPECT_NEAR(main().leftEdge(), -71.111, 1e-3);
    EXPECT_NEAR(main().rightEdge(), 1351.111, 1e-3);
    freshPlatform(1024, 768);
    startApp();
    EXPECT_DOUBLE_EQ(main().topEdge(), -80);
    EXPECT_DOUBLE_EQ(main().bottomEdge(), 880);
}

TEST_F(PondrelFreeTest, AScreenOfNoSizeChangesNothing)
{
    freshPlatform(1024, 768);
    startApp();
    const double infoX = main().mBtnInfo->x;
    const double backY = task().mBtnBack->y;
    for (const auto& [w, h] : {std::pair{0, 768}, std::pair{1024, 0}, std::pair{0, 0}}) {
        // The platform drops such sizes itself; the fitting is also safe when one reaches it.
        stage().stageWidth = w;
        stage().stageHeight = h;
        platform::Event resize(platform::EventType::Resize);
        hp().dispatch(resize);
        EXPECT_DOUBLE_EQ(app->mScale, 0.8);
        EXPECT_DOUBLE_EQ(app->mYOffset, 64);
        EXPECT_DOUBLE_EQ(app->scaleX, 0.8);
        EXPECT_DOUBLE_EQ(main().mBtnInfo->x, infoX);
        EXPECT_DOUBLE_EQ(task().mBtnBack->y, backY);
    }
}

TEST_F(PondrelFreeTest, BuildsTheScreensInOrderOverTheStartUpBackgroundAndShowsTheMainScreen)
{
    startApp();
    ASSERT_EQ(app->numChildren(), 6);
    auto* bg = dynamic_cast<platform::Bitmap*>(app->getChildAt(0).get());
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->picture()->name(), "ImgBg");
    EXPECT_EQ(bg->x, -100);
    EXPECT_EQ(bg->y, -100);
    // The game screen lies beneath the trainer's screens, hidden.
    EXPECT_EQ(app->getChildAt(1).get(), static_cast<DisplayObject*>(app->mZVGameView.get()));
    EXPECT_FALSE(app->mZVGameView->visible);
    EXPECT_EQ(app->getChildAt(2).get(), app->mMainView.get());
    EXPECT_EQ(app->getChildAt(3).get(), static_cast<DisplayObject*>(app->mInfoView.get()));
    EXPECT_EQ(app->getChildAt(4).get(), app->mTaskView.get());
    EXPECT_EQ(app->getChildAt(5).get(), static_cast<DisplayObject*>(app->mReportView.get()));
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_TRUE(main().visible);
    EXPECT_EQ(main().alpha, 0);
    EXPECT_FALSE(task().visible);
    EXPECT_FALSE(app->mInfoView->visible);
    EXPECT_FALSE(app->mReportView->visible);

    // The background lies under the main screen's first fade-in and goes at its end, once.
    toTick(3);
    EXPECT_EQ(app->numChildren(), 6);
    toTick(4);
    ASSERT_EQ(app->numChildren(), 5);
    EXPECT_EQ(app->getChildAt(1).get(), app->mMainView.get());
    app->removeBackground();
    EXPECT_EQ(app->numChildren(), 5);
    // The next fade-in of the main screen removes nothing more.
    tapOn(*main().mBtnPlus1);
    mark();
    fadeIn();
    tapOn(*task().mBtnBack);
    mark();
    fadeIn();
    EXPECT_EQ(app->numChildren(), 5);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
}

TEST_F(PondrelFreeTest, NotationDefaultComesFromTheDeviceLanguageUnlessStored)
{
    struct Case {
        const char* language;
        int stored;  // 0 = none
        int expected;
    };
    const Case cases[] = {{"de", 0, 2}, {"ru", 0, 2}, {"en", 0, 1}, {"fr", 0, 1}, {"en", 2, 2}, {"de", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " stored " + std::to_string(c.stored));
        freshPlatform(1280, 800, c.language);
        if (c.stored)
            seedStore({}, 0, c.stored);
        startApp();
        EXPECT_EQ(app->mMathLocalization, c.expected);
        // The value is on disk from the start: a fresh reader of the folder finds it.
        platform::KeyValueStore onDisk("appData", hp().dataFolder());
        ASSERT_NE(onDisk.get("mathLocalization"), nullptr);
        EXPECT_EQ(onDisk.get("mathLocalization")->toInt(), c.expected);
    }
}

TEST_F(PondrelFreeTest, BackgroundStopsMusicAndSceneOnTheMainScreenAndTheForegroundOnlyTheScene)
{
    seedStore({2});  // plus-1 has a star: its row sparkles while the scene runs
    startApp();
    fadeIn();
    ASSERT_TRUE(musicPlaying());
    ASSERT_TRUE(main().mSun->mIsRotating);
    ASSERT_TRUE(main().mStarsPlus1->mSparkleTimer.running());

    hp().goToBackground();
    EXPECT_TRUE(app->mAppIsDeactivated);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_FALSE(main().mTreeLeavesLT->mIsRotating);
    EXPECT_FALSE(main().mCloudAnimationTimer.running());
    EXPECT_FALSE(main().mStarsPlus1->mSparkleTimer.running());

    hp().comeToForeground();
    EXPECT_FALSE(app->mAppIsDeactivated);
    EXPECT_TRUE(main().mSun->mIsRotating);
    EXPECT_TRUE(main().mTreeLeavesR->mIsRotating);
    EXPECT_TRUE(main().mCloudAnimationTimer.running());
    EXPECT_TRUE(main().mStarsPlus1->mSparkleTimer.running());
    // The music waits for the main screen's next fade-in.
    advance(2000);
    EXPECT_FALSE(musicPlaying());
    // The main screen's controls stayed live all along.
    tapOn(*main().mBtnMinusMode);
    EXPECT_EQ(engine().mCurrentTaskMode, GameEngine::MINUS_MODE);
}

TEST_F(PondrelFreeTest, AFadeInEndingInTheBackgroundMakesTheScreenLiveWithoutMusicOrScene)
{
    startApp();
    toTick(2);
    hp().goToBackground();
    fadeIn();
    EXPECT_EQ(main().alpha, 1);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_EQ(app->numChildren(), 5);  // the start-up background is gone all the same
    EXPECT_TRUE(main().mBtnPlus1->enabled());
    hp().comeToForeground();
    EXPECT_TRUE(main().mSun->mIsRotating);
    EXPECT_FALSE(musicPlaying());
}

TEST_F(PondrelFreeTest, TheBackgroundDuringASeriesLeavesTheSeriesWhereItWas)
{
    startApp();
    fadeIn();
    tapOn(*main().mBtnPlus1);
    mark();
    toTick(4 + 12);  // the screen's fade-in and the equation's
    const double sunAngle = main().mSun->rotation;
    hp().goToBackground();
    EXPECT_TRUE(app->mAppIsDeactivated);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    EXPECT_TRUE(task().visible);
    EXPECT_TRUE(task().mBoard->hasListener(platform::EventType::PointerDown));
    hp().comeToForeground();
    EXPECT_FALSE(app->mAppIsDeactivated);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    EXPECT_TRUE(task().visible);
    // Nothing of the hidden main screen moves.
    advance(500);
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_EQ(main().mSun->rotation, sunAngle);
    EXPECT_FALSE(musicPlaying());
}
