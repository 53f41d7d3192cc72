// The main screen on the whole application: the tab layout for every mode and notation, live and
// inert task-type buttons hit through the real hit test, what a task-type press does, and the
// music and scene started only in the foreground at the end of the fade-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AppFixture.h"
#include "utils/ProgressBar.h"
#include "utils/RotatingImage.h"
#include "utils/StarContainer.h"
#include "utils/fakes/GameEngineProbe.h"
#include "zorvel/utils/ZV_StartGameButton.h"

using platform::DisplayObject;
using platform::PushButton;

namespace {

class MainViewTest : public AppFixture {
protected:
    void startOnMain(int notation = 0)
    {
        if (notation)
            seedStore({}, 0, notation);
        startApp();
        fadeIn();
    }
    // Every object whose visibility the tab layout sets.
    std::vector<DisplayObject*> layoutObjects()
    {
        MainView& m = main();
        std::vector<DisplayObject*> all = {
            m.mBtnPlus1.get(), m.mBtnPlus2.get(), m.mBtnPlus3.get(), m.mBtnMinus1.get(), m.mBtnMinus2.get(),
            m.mBtnMinus3.get(), m.mBtnMultiply1.get(), m.mBtnMultiply2.get(), m.mBtnMultiply3.get(),
            m.mBtnMultiply1_EN.get(), m.mBtnMultiply2_EN.get(), m.mBtnMultiply3_EN.get(), m.mBtnDivide1.get(),
            m.mBtnDivide2.get(), m.mBtnDivide3.get(), m.mBtnDivide1_EN.get(), m.mBtnDivide2_EN.get(),
            m.mBtnDivide3_EN.get(), m.mBtnPlusMode.get(), m.mBtnMinusMode.get(), m.mBtnMultiplyMode.get(),
            m.mBtnMultiplyMode_EN.get(), m.mBtnDivideMode.get(), m.mBtnDivideMode_EN.get(),
            m.mImgPlusModeActive.get(), m.mImgMinusModeActive.get(), m.mImgMultiplyModeActive.get(),
            m.mImgMultiplyModeActive_EN.get(), m.mImgDivideModeActive.get(), m.mImgDivideModeActive_EN.get()};
        for (StarContainer* row : m.starRows())
            all.push_back(row);
        return all;
    }
    // What the layout of mode m under notation n shows.
    std::vector<DisplayObject*> expectedShown(int m, int n)
    {
        MainView& v = main();
        const bool en = n == 1;
        std::vector<DisplayObject*> shown;
        switch (m) {
        case 0: shown = {v.mBtnPlus1.get(), v.mBtnPlus2.get(), v.mBtnPlus3.get()}; break;
        case 1: shown = {v.mBtnMinus1.get(), v.mBtnMinus2.get(), v.mBtnMinus3.get()}; break;
        case 2:
            shown = en ? std::vector<DisplayObject*>{v.mBtnMultiply1_EN.get(), v.mBtnMultiply2_EN.get(), v.mBtnMultiply3_EN.get()}
                       : std::vector<DisplayObject*>{v.mBtnMultiply1.get(), v.mBtnMultiply2.get(), v.mBtnMultiply3.get()};
            break;
        default:
            shown = en ? std::vector<DisplayObject*>{v.mBtnDivide1_EN.get(), v.mBtnDivide2_EN.get(), v.mBtnDivide3_EN.get()}
                       : std::vector<DisplayObject*>{v.mBtnDivide1.get(), v.mBtnDivide2.get(), v.mBtnDivide3.get()};
            break;
        }
        for (int r = 0; r < 3; ++r)
            shown.push_back(v.starRows()[static_cast<size_t>(m * 3 + r)]);
        shown.push_back(m == 0 ? static_cast<DisplayObject*>(v.mImgPlusModeActive.get()) : v.mBtnPlusMode.get());
        shown.push_back(m == 1 ? static_cast<DisplayObject*>(v.mImgMinusModeActive.get()) : v.mBtnMinusMode.get());
        if (en) {
            shown.push_back(m == 2 ? static_cast<DisplayObject*>(v.mImgMultiplyModeActive_EN.get()) : v.mBtnMultiplyMode_EN.get());
            shown.push_back(m == 3 ? static_cast<DisplayObject*>(v.mImgDivideModeActive_EN.get()) : v.mBtnDivideMode_EN.get());
        } else {
            shown.push_back(m == 2 ? static_cast<DisplayObject*>(v.mImgMultiplyModeActive.get()) : v.mBtnMultiplyMode.get());
            shown.push_back(m == 3 ? static_cast<DisplayObject*>(v.mImgDivideModeActive.get()) : v.mBtnDivideMode.get());
        }
        return shown;
    }
    PushButton& tab(int m, int n)
    {
        MainView& v = main();
        switch (m) {
        case 0: return *v.mBtnPlusMode;
        case 1: return *v.mBtnMinusMode;
        case 2: return n == 1 ? *v.mBtnMultiplyMode_EN : *v.mBtnMultiplyMode;
        default: return n == 1 ? *v.mBtnDivideMode_EN : *v.mBtnDivideMode;
        }
    }
};

} // namespace

TEST_F(MainViewTest, EachTabShowsItsButtonsStarRowsAndMarkInTheNotationsSet)
{
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE("notation " + std::to_string(n));
        freshPlatform();
        // A value the store does not keep is set on the app; the first tab press lays it out.
        startOnMain(n == 3 ? 0 : n);
        app->mMathLocalization = n;
        for (int m : {1, 2, 3, 0}) {
            SCOPED_TRACE("mode " + std::to_string(m));
            tapOn(tab(m, n));
            EXPECT_EQ(engine().mCurrentTaskMode, m);
            const std::vector<DisplayObject*> shown = expectedShown(m, n);
            for (DisplayObject* o : layoutObjects()) {
                const bool expected = std::find(shown.begin(), shown.end(), o) != shown.end();
                EXPECT_EQ(o->visible, expected) << "object at " << o->x << ", " << o->y;
            }
            // The current tab has no button to press: its mark lies in its place.
            const platform::Point p = centreOf(tab(m, n));
            EXPECT_EQ(stage().hitTarget(p.x, p.y), &main());
        }
    }
}

TEST_F(MainViewTest, TheCurrentTabAndNotationShowAgainAtTheNextActivation)
{
    startOnMain();
    tapOn(*main().mBtnDivideMode_EN);
    tapOn(*main().mBtnDivide3_EN);
    mark();
    fadeIn();
    engine().setMathLocalization(2);
    tapOn(*task().mBtnBack);
    EXPECT_TRUE(main().mBtnDivide3->visible);
    EXPECT_FALSE(main().mBtnDivide3_EN->visible);
    EXPECT_TRUE(main().mImgDivideModeActive->visible);
    EXPECT_FALSE(main().mBtnMultiplyMode_EN->visible);
    EXPECT_TRUE(main().mBtnMultiplyMode->visible);
}

TEST_F(MainViewTest, LiveButtonsStartTheirTaskTypeAndInertOnesDoNothing)
{
    struct Case {
        int mode, notation, taskType;
        bool live;
    };
    const Case cases[] = {
        {0, 1, 0, true}, {0, 1, 1, true}, {0, 1, 2, false},  {1, 1, 3, false}, {1, 1, 4, false},
        {1, 1, 5, true}, {2, 1, 6, false}, {2, 1, 7, true},  {2, 2, 7, true},  {2, 1, 8, false},
        {3, 2, 9, false}, {3, 2, 10, false}, {3, 2, 11, true}, {3, 1, 11, true}, {3, 1, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("task type " + std::to_string(c.taskType) + " notation " + std::to_string(c.notation));
        freshPlatform();
        startOnMain(c.notation);
        tapOn(tab(c.mode, c.notation));
        PushButton* button = nullptr;
        for (DisplayObject* o : expectedShown(c.mode, c.notation))
            if (auto* b = dynamic_cast<PushButton*>(o); b && b->y == 180 + (c.taskType % 3) * 145)
                button = b;
        ASSERT_NE(button, nullptr);
        // The centre of the button hits the button itself (no star row or scene part over it).
        ASSERT_EQ(hitAtCentreOf(*button), button);

        const platform::Point p = centreOf(*button);
        hp().pointerDown(p.x, p.y);
        EXPECT_EQ(button->look(), c.live ? PushButton::Look::Pressed : PushButton::Look::Idle);
        hp().pointerUp(p.x, p.y);
        if (c.live) {
            EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
            EXPECT_EQ(GameEngineProbe::currentTaskType(engine()), c.taskType);
        } else {
            EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
            EXPECT_TRUE(main().visible);
            EXPECT_EQ(main().starRows()[static_cast<size_t>(c.taskType)]->mImgStar1->alpha, 0);
        }
    }
}

TEST_F(MainViewTest, ATaskTypePressHidesTheScreenStopsTheMusicStartsTheSeriesAndShowsTheTaskScreen)
{
    seedStore({0, 3});  // plus-2 passed three series: its second level row
    startOnMain();
    ASSERT_TRUE(musicPlaying());
    tapOn(*main().mBtnPlus2);
    // deactivate: hidden, input and scene off; the music stopped after it.
    EXPECT_FALSE(main().visible);
    EXPECT_FALSE(main().mBtnPlus2->enabled());
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_FALSE(musicPlaying());
    // start(1): the series of plus-2 at its level, its first task laid out and hidden.
    EXPECT_EQ(GameEngineProbe::currentTaskType(engine()), GameEngine::TASK_TYPE_PLUS_2);
    EXPECT_EQ(task().mProgressBar->mNumOfTasks, GameEngineProbe::numberOfQuestions(engine()));
    EXPECT_EQ(GameEngineProbe::param1(engine()), GameEngineProbe::levelFor(3).param1);
    // the task screen's activate, after start.
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_TASK);
    EXPECT_TRUE(task().visible);
    EXPECT_EQ(task().alpha, 0);
    EXPECT_TRUE(task().mBtnClearDisabled2->visible);
    EXPECT_TRUE(task().mBtnRecognizeDisabled2->visible);
    EXPECT_TRUE(task().mBoard->keepAliveActive());
}

TEST_F(MainViewTest, MusicAndSceneStartAtTheEndOfTheFadeInOnlyInTheForeground)
{
    startApp();
    toTick(3);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(main().mSun->mIsRotating);
    EXPECT_FALSE(main().mCloudAnimationTimer.running());
    toTick(4);
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(plays("SndBg"), 1);
    for (RotatingImage* part : {main().mSun.get(), main().mTreeLeavesT.get(), main().mTreeLeavesLT.get(),
                                main().mTreeLeavesL.get(), main().mTreeLeavesR.get()})
        EXPECT_TRUE(part->mIsRotating);
    EXPECT_TRUE(main().mCloudAnimationTimer.running());
    // The scene moves: sun and leaves turn their own ways, the clouds drift left.
    const double cloudX = main().mCloud1->x;
    toTick(5);
    EXPECT_DOUBLE_EQ(main().mSun->rotation, 0.5);
    EXPECT_DOUBLE_EQ(main().mTreeLeavesLT->rotation, -1);
    EXPECT_DOUBLE_EQ(main().mCloud1->x, cloudX - 1.2);

    // A second fade-in while the music plays starts no second playback.
    tapOn(*main().mBtnPlus1);
    mark();
    fadeIn();
    tapOn(*task().mBtnBack);
    mark();
    fadeIn();
    EXPECT_EQ(plays("SndBg"), 2);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(MainViewTest, GameSlotsShowPerTabFixedInTheDesignSpaceFromTheFadeInsFirstTick)
{
    startApp();
    MainView& v = main();
    const std::vector<DisplayObject*> slots = {v.mZorvelBtn_1_Container.get(), v.mZorvelImgDisabled_1.get(),
                                               v.mZorvelImgDisabled_2.get(), v.mZorvelImgDisabled_3.get(),
                                               v.mZorvelBtn_2_Container.get()};
    // Shown and answering from the first tick of the fade-in, under the plus tab at start-up.
    toTick(1);
    EXPECT_LT(v.alpha, 1);
    EXPECT_TRUE(v.mZorvelBtn_1_Container->visible);
    EXPECT_EQ(hitAtCentreOf(*v.mZorvelBtn_1), v.mZorvelBtn_1.get());
    fadeIn();

    // Which slot or disabled image stands in each row, by tab (both notation sets of a tab alike).
    const std::vector<std::vector<bool>> byTab = {
        {true, false, true, true, false},
        {false, true, true, false, true},
        {false, true, true, true, false},
        {false, true, true, true, false},
    };
    for (int m : {1, 2, 3, 0}) {
        tapOn(tab(m, app->mMathLocalization));
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i]->visible, byTab[static_cast<size_t>(m)][i]) << "tab " << m << ", slot " << i;
    }

    // Places: the slots' left edge 20 short of the right edge of the design space, on rows 1 and
    // 3; the disabled images 14 further left on rows 1 to 3. A resize moves none of them.
    const double slotX = 1280 - 20 - v.mZorvelBtn_1->width();
    const std::vector<std::pair<double, double>> places = {{slotX, v.mBtnPlus1->y},
                                                           {slotX - 14, v.mBtnPlus1->y},
                                                           {slotX - 14, v.mBtnPlus2->y},
                                                           {slotX - 14, v.mBtnPlus3->y},
                                                           {slotX, v.mBtnPlus3->y}};
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{2560, 1440}, std::pair{800, 1280}}) {
        hp().resize(w, h);
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_DOUBLE_EQ(slots[i]->x, places[i].first) << w << "x" << h << ", slot " << i;
            EXPECT_DOUBLE_EQ(slots[i]->y, places[i].second) << w << "x" << h << ", slot " << i;
        }
    }
    EXPECT_TRUE(v.mZorvelBtn_1->hitArea() == v.mZorvelBtn_1->lookObject(PushButton::Look::Idle));
    EXPECT_FALSE(v.mZorvelImgDisabled_1->smoothing);

    // Stacking: in front of the sun and the tabs' marks, behind every cloud, in slot order.
    int previous = v.getChildIndex(v.mSun.get());
    EXPECT_GT(previous, v.getChildIndex(v.mImgDivideModeActive_EN.get()));
    for (DisplayObject* slot : slots) {
        EXPECT_EQ(v.getChildIndex(slot), previous + 1);
        previous = v.getChildIndex(slot);
    }
    for (const auto& cloud : {v.mCloud1, v.mCloud2, v.mCloud3Small, v.mCloud4Small})
        EXPECT_GT(v.getChildIndex(cloud.get()), previous);
}
