// The info screen on the headless platform with the whole application: the report and reset buttons
// by the stored state, the two toggles, the reset, the store links, the fade-in gating and the way
// back and on, all through taps at screen pixels and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "platform/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "utils/GameEngine.h"
#include "utils/StarContainer.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/ReportView.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_StartGameButton.h"

using platform::KeyEvent;
using platform::Value;

namespace {

constexpr double TICK = 1000.0 / 24.0;
// Just past the fourth tick of a fade-in.
constexpr double FADE_IN = 4 * TICK + 1;

class InfoViewTest : public HeadlessFixture {
protected:
    // Seeds "appData" as a previous run left it, then starts the app on the main screen.
    // gameStars: the game's stars of levels 0, 1, ... in "zorvelEmbedData" (none stored when empty).
    void startApp(const std::vector<int>& progress = {}, const std::vector<std::vector<int>>& reportPlus = {},
                  int layout = 1, int notation = 1, const std::vector<int>& gameStars = {})
    {
        freshPlatform();
        platform::KeyValueStore& store = hp().store("appData");
        if (!progress.empty())
            store.set("gameProgress", Value::ints(progress));
        Value::List entries;
        for (const auto& e : reportPlus)
            entries.push_back(Value::ints(e));
        store.set("reportPlus", Value(entries));
        store.set("taskViewButtonLayout", Value(layout));
        store.set("mathLocalization", Value(notation));
        store.write();
        if (!gameStars.empty()) {
            Value::List levels;
            for (size_t i = 0; i < 12; ++i)
                levels.push_back(Value(Value::List{Value(), Value(), Value(i < gameStars.size() ? gameStars[i] : 0)}));
            platform::KeyValueStore& game = hp().store("zorvelEmbedData");
            game.set("gameProgress", Value(levels));
            game.set("totalNumberOfStars", Value(7));
            game.set("mathLocalization", Value(notation));
            game.write();
        }
        app = std::make_shared<PondrelFree>();
        stage().addChild(app);
        advance(FADE_IN);
    }
    // Main screen to info screen by the main screen's info button, once the main screen takes input.
    void openInfo(bool waitForFadeIn = true)
    {
        advance(FADE_IN);
        tapOn(*app->mMainView->mBtnInfo);
        if (waitForFadeIn)
            advance(FADE_IN);
    }
    // A new platform with an empty store folder; the old app goes first.
    void freshPlatform()
    {
        if (app) {
            stage().removeChild(app);
            app.reset();
        }
        mPlatform.reset();
        mPlatform = std::make_unique<platform::HeadlessPlatform>();
    }
    InfoView& info() { return *app->mInfoView; }
    // A tap at the centre of a control's rectangle, in screen pixels.
    void tapOn(const platform::DisplayObject& o)
    {
        const platform::Rect b = o.bounds();
        const platform::Point p = o.parent()->localToGlobal({b.x + b.w / 2, b.y + b.h / 2});
        hp().tap(p.x, p.y);
    }
    int plays(const std::string& sound)
    {
        int n = 0;
        for (const auto& p : hp().soundRecorder().plays())
            n += p.name == sound ? 1 : 0;
        return n;
    }
    platform::KeyValueStore onDisk(const char* name = "appData") { return platform::KeyValueStore(name, hp().dataFolder()); }

    std::shared_ptr<PondrelFree> app;
};

const std::vector<int> NO_PROGRESS(12, 0);
const std::vector<int> ONE_PASSED = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> FIVE_PASSED = {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> PLUS_ENTRY = {3, 4, 7, 1, 0, 2};

} // namespace

TEST_F(InfoViewTest, ReportAndResetButtonsFollowTheStoredState)
{
    struct Case {
        const char* name;
        std::vector<int> progress;
        std::vector<std::vector<int>> reportPlus;
        bool reportLive;
        bool resetLive;
        std::vector<int> gameStars = {};
    };
    const Case cases[] = {
        {"nothing stored", NO_PROGRESS, {}, false, false},
        {"a passed series only", ONE_PASSED, {}, false, true},
        {"a report entry only", NO_PROGRESS, {PLUS_ENTRY}, true, true},
        {"game stars on level 0 only", NO_PROGRESS, {}, false, true, {1}},
        // Stars of level 1 alone can be reset too (the game's progress counts every level).
        {"game stars on level 1 only", NO_PROGRESS, {}, false, true, {0, 2}},
        {"no game stars", NO_PROGRESS, {}, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startApp(c.progress, c.reportPlus, 1, 1, c.gameStars);
        openInfo();
        EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
        EXPECT_EQ(info().mBtnReport->visible, c.reportLive);
        EXPECT_EQ(info().mImgDisabledReportButton->visible, !c.reportLive);
        EXPECT_EQ(info().mBtnReset->visible, c.resetLive);
        EXPECT_EQ(info().mImgDisabledResetButton->visible, !c.resetLive);
        // The disabled images lie exactly on their buttons.
        EXPECT_EQ(info().mImgDisabledReportButton->x, info().mBtnReport->x);
        EXPECT_EQ(info().mImgDisabledResetButton->y, info().mBtnReset->y);

        // A touch on a disabled image does nothing.
        if (!c.reportLive) {
            tapOn(*info().mImgDisabledReportButton);
            advance(FADE_IN);
            EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
            EXPECT_FALSE(app->mReportView->visible);
        }
    }
}

TEST_F(InfoViewTest, EachToggleShowsItsSettingSwapsOnPressAndSetsAppAndStoreAndWritesIt)
{
    startApp(NO_PROGRESS, {}, 2, 2);
    openInfo();
    // Shown from the settings at activate.
    EXPECT_FALSE(info().mBtnLayout1->visible);
    EXPECT_TRUE(info().mBtnLayout2->visible);
    EXPECT_FALSE(info().mBtnMathUS->visible);
    EXPECT_TRUE(info().mBtnMathEU->visible);
    // Both buttons of a pair share one place.
    EXPECT_EQ(info().mBtnLayout1->x, info().mBtnLayout2->x);
    EXPECT_EQ(info().mBtnMathUS->y, info().mBtnMathEU->y);

    platform::KeyValueStore& store = hp().store("appData");

    tapOn(*info().mBtnLayout2);
    EXPECT_TRUE(info().mBtnLayout1->visible);
    EXPECT_FALSE(info().mBtnLayout2->visible);
    EXPECT_EQ(app->mTaskViewButtonLayout, 1);
    EXPECT_EQ(store.get("taskViewButtonLayout")->toInt(), 1);
    EXPECT_EQ(app->mMathLocalization, 2);  // the layout toggle leaves the notation alone

    tapOn(*info().mBtnLayout1);
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);
    EXPECT_EQ(store.get("taskViewButtonLayout")->toInt(), 2);
    EXPECT_FALSE(info().mBtnLayout1->visible);
    EXPECT_TRUE(info().mBtnLayout2->visible);

    tapOn(*info().mBtnMathEU);
    EXPECT_TRUE(info().mBtnMathUS->visible);
    EXPECT_FALSE(info().mBtnMathEU->visible);
    EXPECT_EQ(app->mMathLocalization, 1);
    EXPECT_EQ(store.get("mathLocalization")->toInt(), 1);
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);

    tapOn(*info().mBtnMathUS);
    EXPECT_EQ(app->mMathLocalization, 2);
    EXPECT_EQ(store.get("mathLocalization")->toInt(), 2);

    // Each press is written at once: a kill or a lost display cannot take it back.
    tapOn(*info().mBtnMathEU);
    EXPECT_EQ(onDisk().get("mathLocalization")->toInt(), 1);
    EXPECT_EQ(onDisk().get("taskViewButtonLayout")->toInt(), 2);
    tapOn(*info().mBtnLayout2);
    EXPECT_EQ(app->mMathLocalization, 1);
    EXPECT_EQ(app->mTaskViewButtonLayout, 1);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(onDisk().get("mathLocalization")->toInt(), 1);
    EXPECT_EQ(onDisk().get("taskViewButtonLayout")->toInt(), 1);
}

TEST_F(InfoViewTest, ResetEmptiesProgressAndReportsWritesTheStoreAndDisablesBothButtonsAtOnce)
{
    startApp(FIVE_PASSED, {PLUS_ENTRY}, 2, 2);
    openInfo();
    StarContainer& stars = *app->mMainView->mStarsPlus1;
    ASSERT_EQ(stars.mGameProgress, 5);
    ASSERT_EQ(stars.mImgStar2->alpha, 1);
    ASSERT_TRUE(info().mBtnReset->visible);
    ASSERT_TRUE(info().mBtnReport->visible);

    tapOn(*info().mBtnReset);

    EXPECT_EQ(plays("SndTrash"), 1);
    EXPECT_FALSE(info().mBtnReset->visible);
    EXPECT_TRUE(info().mImgDisabledResetButton->visible);
    EXPECT_FALSE(info().mBtnReport->visible);
    EXPECT_TRUE(info().mImgDisabledReportButton->visible);
    // The screen stays shown and live.
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
    EXPECT_TRUE(info().visible);

    GameEngine& engine = *app->mGameEngine;
    EXPECT_FALSE(engine.hasProgress());
    EXPECT_TRUE(engine.mReportPlus.empty());
    // Written: a fresh reader finds no progress and no report, and the settings as they were.
    platform::KeyValueStore disk = onDisk();
    std::vector<int> progress;
    ASSERT_TRUE(disk.get("gameProgress")->asInts(progress));
    EXPECT_EQ(progress, NO_PROGRESS);
    EXPECT_TRUE(disk.get("reportPlus")->list().empty());
    EXPECT_EQ(disk.get("taskViewButtonLayout")->toInt(), 2);
    EXPECT_EQ(disk.get("mathLocalization")->toInt(), 2);
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);
    EXPECT_EQ(app->mMathLocalization, 2);
    // The main screen's star rows show the emptied progress at once.
    EXPECT_EQ(stars.mGameProgress, 0);
    EXPECT_LT(stars.mImgStar1->alpha, 1);
    EXPECT_LT(stars.mImgStar2->alpha, 1);

    // A touch on the disabled reset image does nothing more.
    tapOn(*info().mImgDisabledResetButton);
    EXPECT_EQ(plays("SndTrash"), 1);
}

TEST_F(InfoViewTest, ControlsAndBackKeyAreInertDuringTheFadeIn)
{
    startApp(ONE_PASSED, {PLUS_ENTRY});
    openInfo(false);
    for (int tick = 1; tick <= 3; ++tick) {
        advance(TICK);
        EXPECT_DOUBLE_EQ(info().alpha, tick / 4.0);
        tapOn(*info().mBtnLayout1);
        tapOn(*info().mBtnMathUS);
        tapOn(*info().mBtnAppLink1);
        tapOn(*info().mBtnReset);
    }
    EXPECT_TRUE(info().mBtnLayout1->visible);
    EXPECT_EQ(app->mTaskViewButtonLayout, 1);
    EXPECT_EQ(app->mMathLocalization, 1);
    EXPECT_TRUE(hp().openedUrls().empty());
    EXPECT_EQ(plays("SndTrash"), 0);
    EXPECT_TRUE(app->mGameEngine->hasProgress());

    // The back key is taken and dropped until the last tick: neither back nor the platform's quit.
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested());
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
    EXPECT_TRUE(info().visible);

    advance(TICK);
    EXPECT_DOUBLE_EQ(info().alpha, 1.0);
    tapOn(*info().mBtnLayout1);
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);
}

TEST_F(InfoViewTest, StoreLinksOpenTheirPagesAndLeaveTheScreenAsItWas)
{
    startApp();
    openInfo();
    // Left to right the links read 1, 3, 2, 4, all in one row.
    EXPECT_LT(info().mBtnAppLink1->x, info().mBtnAppLink3->x);
    EXPECT_LT(info().mBtnAppLink3->x, PondrelFree::GAME_WIDTH / 2.0);
    EXPECT_EQ(info().mBtnAppLink2->x, PondrelFree::GAME_WIDTH / 2.0 + 60);
    EXPECT_LT(info().mBtnAppLink2->x, info().mBtnAppLink4->x);
    tapOn(*info().mBtnAppLink1);
    tapOn(*info().mBtnAppLink3);
    tapOn(*info().mBtnAppLink2);
    tapOn(*info().mBtnAppLink4);
    const std::string prefix = "market://details?id=";
    const std::vector<std::string> expected = {
        prefix + InfoView::STORE_ID_ZORVEL100, prefix + InfoView::STORE_ID_ZORVEL10X10,
        prefix + InfoView::STORE_ID_PONDREL, prefix + InfoView::STORE_ID_ZORVEL};
    EXPECT_EQ(hp().openedUrls(), expected);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
    EXPECT_TRUE(info().visible);
}

TEST_F(InfoViewTest, BackButtonAndBackKeyLeadToTheMainScreenAndTheReportButtonOnToTheReport)
{
    startApp(NO_PROGRESS, {PLUS_ENTRY});
    openInfo();
    EXPECT_FALSE(app->mMainView->visible);
    EXPECT_EQ(hp().soundRecorder().playing(), std::vector<std::string>{"SndBg"});  // the music plays on
    tapOn(*info().mBtnBack);
    EXPECT_FALSE(info().visible);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_TRUE(app->mMainView->visible);

    openInfo();
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested());  // taken by the screen
    EXPECT_FALSE(info().visible);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    // Once hidden the screen no longer listens: once the main screen has faded in, the next key is
    // the platform's.
    advance(FADE_IN);
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_TRUE(hp().quitRequested());

    openInfo();
    tapOn(*info().mBtnReport);
    EXPECT_FALSE(info().visible);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_REPORT);
    EXPECT_TRUE(app->mReportView->visible);
}

TEST_F(InfoViewTest, OnlyTheBackButtonFollowsTheVisibleTopLeftCorner)
{
    startApp();
    openInfo();
    const double resetX = info().mBtnReset->x;
    hp().resize(1920, 1000);  // bands left and right
    const double band = app->mXOffset / app->mScale;
    ASSERT_GT(band, 0);
    EXPECT_DOUBLE_EQ(info().mBtnBack->x, -100 - band);
    EXPECT_DOUBLE_EQ(info().mBtnBack->y, -100);
    EXPECT_EQ(info().mBtnReset->x, resetX);
    tapOn(*info().mBtnBack);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
}

TEST_F(InfoViewTest, ResetAlsoEmptiesTheGamesStarsWritesItsStoreAndRefreshesTheSlots)
{
    startApp(NO_PROGRESS, {}, 1, 2, {2, 3});
    MainView& main = *app->mMainView;
    ASSERT_TRUE(main.mZorvelBtn_1_Container->mImgStars_2->visible);
    ASSERT_TRUE(main.mZorvelBtn_2_Container->mImgStars_3->visible);
    openInfo();
    ASSERT_TRUE(info().mBtnReset->visible);

    tapOn(*info().mBtnReset);

    EXPECT_FALSE(info().mBtnReset->visible);
    EXPECT_FALSE(info().mBtnReport->visible);
    EXPECT_FALSE(app->mZVGameEngine->hasGameProgress());
    platform::KeyValueStore disk = onDisk("zorvelEmbedData");
    ASSERT_TRUE(disk.get("gameProgress") && disk.get("gameProgress")->isList());
    for (const Value& level : disk.get("gameProgress")->list())
        EXPECT_EQ(level.list().at(2).toInt(), 0);
    EXPECT_EQ(disk.get("totalNumberOfStars")->toInt(), 0);
    EXPECT_EQ(disk.get("mathLocalization")->toInt(), 2);  // the setting stays
    for (const auto& slot : {main.mZorvelBtn_1_Container, main.mZorvelBtn_2_Container}) {
        EXPECT_TRUE(slot->mImgStars_0->visible);
        EXPECT_FALSE(slot->mImgStars_2->visible || slot->mImgStars_3->visible);
    }
}

TEST_F(InfoViewTest, TheNotationToggleSetsBothEnginesAndWritesBothStoresAtOnce)
{
    startApp(NO_PROGRESS, {}, 1, 1, {0});
    openInfo();
    tapOn(*info().mBtnMathUS);
    EXPECT_EQ(app->mMathLocalization, 2);
    EXPECT_EQ(app->mZVGameEngine->mMathLocalization, ZV_GameEngine::LOCALIZATION_EU);
    EXPECT_EQ(onDisk("zorvelEmbedData").get("mathLocalization")->toInt(), 2);
    EXPECT_EQ(onDisk().get("mathLocalization")->toInt(), 2);
    tapOn(*info().mBtnMathEU);
    EXPECT_EQ(app->mZVGameEngine->mMathLocalization, ZV_GameEngine::LOCALIZATION_US);
    EXPECT_EQ(onDisk("zorvelEmbedData").get("mathLocalization")->toInt(), 1);
    EXPECT_EQ(onDisk().get("mathLocalization")->toInt(), 1);
    // The layout toggle is the trainer's alone.
    tapOn(*info().mBtnLayout1);
    EXPECT_EQ(app->mZVGameEngine->mMathLocalization, ZV_GameEngine::LOCALIZATION_US);
}
