// The task screen on the whole application: the six flags of setButtonsState in both layouts, the
// controls and disabled images that keep touches off the board, the way back during writing and
// during a slide-out, the reports sorted on leaving, and a resize during a series.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/AppFixture.h"
#include "utils/BoardDigitPaths.h"
#include "utils/Operand.h"
#include "utils/fakes/GameEngineProbe.h"

using platform::DisplayObject;

namespace {

class TaskViewTest : public AppFixture {
protected:
    // Starts the app (with a stored layout when given) and opens plus-1 until the first equation
    // has faded in and writing is on.
    void openTask(int layout = 0)
    {
        if (layout)
            seedStore({}, layout);
        startApp();
        fadeIn();
        tapOn(*main().mBtnPlus1);
        mark();
        toTick(4 + 12);
    }
    // The six controls of a set: clear, recognize, accept, then their disabled images.
    std::array<DisplayObject*, 6> plainSet()
    {
        TaskView& t = task();
        return {t.mBtnClear.get(), t.mBtnRecognize.get(), t.mBtnAccept.get(), t.mBtnClearDisabled.get(),
                t.mBtnRecognizeDisabled.get(), t.mBtnAcceptDisabled.get()};
    }
    std::array<DisplayObject*, 6> secondSet()
    {
        TaskView& t = task();
        return {t.mBtnClear2.get(), t.mBtnRecognize2.get(), t.mBtnAccept2.get(), t.mBtnClearDisabled2.get(),
                t.mBtnRecognizeDisabled2.get(), t.mBtnAcceptDisabled2.get()};
    }
    // True when some pixel of the board holds ink.
    bool inked()
    {
        const platform::PixelBuffer& b = task().mBoard->bitmapData();
        const uint32_t* p = b.data();
        for (size_t i = 0, n = static_cast<size_t>(b.width()) * b.height(); i < n; ++i)
            if (p[i] >> 24)
                return true;
        return false;
    }
    // A stroke written in design units, from (x, y) 60 units to the right.
    void dash(double x, double y)
    {
        writePaths({fixtures::frames({{x + 100, y + 100}, {x + 160, y + 100}}, 12)});
    }
};

} // namespace

TEST_F(TaskViewTest, SetButtonsStateShowsTheSetOfTheLayoutByTheSixFlags)
{
    for (int layout : {1, 2}) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        freshPlatform();
        openTask(layout);
        const std::array<DisplayObject*, 6> inUse = layout == 1 ? secondSet() : plainSet();
        const std::array<DisplayObject*, 6> other = layout == 1 ? plainSet() : secondSet();
        // Clear lies on the left in layout 1 and on the right in layout 2; recognize and accept
        // share the other corner.
        EXPECT_EQ(inUse[0]->x < 0, layout == 1);
        EXPECT_EQ(inUse[1]->x < 0, layout == 2);
        EXPECT_EQ(inUse[1]->x, inUse[2]->x);
        for (int bits = 0; bits < 64; ++bits) {
            std::array<bool, 6> f{};
            for (int i = 0; i < 6; ++i)
                f[static_cast<size_t>(i)] = (bits >> i) & 1;
            task().setButtonsState(f[0], f[1], f[2], f[3], f[4], f[5]);
            for (size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(inUse[i]->visible, f[i]) << "flags " << bits << ", control " << i;
                EXPECT_FALSE(other[i]->visible) << "flags " << bits << ", control " << i << " of the other set";
            }
        }
    }
}

TEST_F(TaskViewTest, ALayoutChangedBetweenSeriesShowsAtTheNextActivation)
{
    openTask(1);
    EXPECT_TRUE(task().mBtnClearDisabled2->visible);
    engine().setTaskViewButtonLayout(2);
    tapOn(*task().mBtnBack);
    mark();
    fadeIn();
    tapOn(*main().mBtnPlus1);
    EXPECT_TRUE(task().mBtnClearDisabled->visible);
    EXPECT_TRUE(task().mBtnRecognizeDisabled->visible);
    for (DisplayObject* o : secondSet())
        EXPECT_FALSE(o->visible);
}

TEST_F(TaskViewTest, ShownControlsAndDisabledImagesKeepTouchesOffTheBoard)
{
    openTask(1);
    ASSERT_TRUE(task().mBoard->hasListener(platform::EventType::PointerDown));
    // The clear corner shows its disabled image: a stroke on its visible part draws nothing.
    const platform::Point onImage = app->localToGlobal({60, 740});
    EXPECT_EQ(stage().hitTarget(onImage.x, onImage.y), task().mBtnClearDisabled2.get());
    dash(40, 740);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_CLEAN);
    EXPECT_FALSE(task().mBtnClear2->visible);
    // The hidden accept image of the other corner takes no touch; the recognize image does.
    const platform::Point onRecognize = app->localToGlobal({1200, 740});
    EXPECT_EQ(stage().hitTarget(onRecognize.x, onRecognize.y), task().mBtnRecognizeDisabled2.get());
    // The same stroke in the open writes.
    dash(400, 560);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_PAINTED);
    EXPECT_TRUE(task().mBtnClear2->visible);
    EXPECT_TRUE(task().mBtnRecognize2->visible);
    EXPECT_FALSE(task().mBtnClearDisabled2->visible);
    // The back button, the badge and the progress bar lie over the board as well.
    for (DisplayObject* o : {static_cast<DisplayObject*>(task().mBtnBack.get()),
                             static_cast<DisplayObject*>(task().mBtnAppLink.get())}) {
        const platform::Point p = centreOf(*o);
        EXPECT_EQ(stage().hitTarget(p.x, p.y), o);
    }
}

TEST_F(TaskViewTest, TheButtonsForwardToTheEngineThroughAWholeTask)
{
    openTask(1);
    writeNumber(expected());
    tapOn(*task().mBtnRecognize2);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_RECOGNITION_SUCCESS);
    EXPECT_TRUE(task().mBtnAccept2->visible);
    tapOn(*task().mBtnClear2);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_CLEAN);
    writeNumber(expected());
    tapOn(*task().mBtnRecognize2);
    tapOn(*task().mBtnAccept2);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
    EXPECT_TRUE(task().mBtnClearDisabled2->visible);
    EXPECT_EQ(task().mProgressBar->mProgress, 1);
}

TEST_F(TaskViewTest, BackDuringASlideOutStopsItSortsTheReportsAndRaisesNoProgress)
{
    openTask(1);
    engine().mReportMinus = {{5, 3, 2, 3, 4, 1}, {9, 4, 5, 3, 0, 2}, {8, 2, 6, 3, 1, 2}};
    writeNumber(expected());
    tapOn(*task().mBtnRecognize2);
    tapOn(*task().mBtnAccept2);
    ASSERT_TRUE(engine().mBoardTransitionTimer.running());
    mark();
    toTick(2);
    const double slidX = task().mOperand1->x;
    tapOn(*task().mBtnBack);
    EXPECT_FALSE(engine().mBoardTransitionTimer.running());
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_FALSE(task().visible);
    const std::vector<ReportEntry> sorted = {{9, 4, 5, 3, 0, 2}, {8, 2, 6, 3, 1, 2}, {5, 3, 2, 3, 4, 1}};
    EXPECT_EQ(engine().mReportMinus, sorted);
    mark();
    toTick(30);
    EXPECT_EQ(task().mOperand1->x, slidX) << "the slide-out ends where it was";
    EXPECT_EQ(engine().getProgress(GameEngine::TASK_TYPE_PLUS_1), 0);

    // The next series starts with a fresh equation, board and buttons.
    tapOn(*main().mBtnPlus1);
    EXPECT_EQ(task().mProgressBar->mProgress, 0);
    EXPECT_TRUE(task().mBtnClearDisabled2->visible);
    mark();
    toTick(4 + 12);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_CLEAN);
    EXPECT_EQ(task().mOperand1->alpha, 1);
    EXPECT_EQ(task().mOperand1->x, GameEngine::LEFT_MARGIN);
}

TEST_F(TaskViewTest, BackWhileWritingStopsThePenAndTheNextVisitWipesTheBoard)
{
    openTask(1);
    dash(400, 560);
    ASSERT_TRUE(inked());
    hp().pressKey(platform::KeyEvent::BACK_KEY);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    EXPECT_FALSE(task().mBoard->hasListener(platform::EventType::PointerDown));
    EXPECT_FALSE(task().mBoard->keepAliveActive());
    mark();
    fadeIn();
    tapOn(*main().mBtnPlus1);
    EXPECT_FALSE(inked());
    EXPECT_TRUE(task().mBoard->keepAliveActive());
}

TEST_F(TaskViewTest, AResizeDuringASeriesMovesOnlyTheAnchoredControls)
{
    openTask(1);
    std::vector<double> equation;
    for (const auto& e : {task().mOperand1, task().mOperator, task().mOperand2, task().mEquals, task().mResult})
        equation.push_back(e->x), equation.push_back(e->y);
    const double progressX = task().mProgressBar->x;
    hp().resize(2560, 1440);
    std::vector<double> after;
    for (const auto& e : {task().mOperand1, task().mOperator, task().mOperand2, task().mEquals, task().mResult})
        after.push_back(e->x), after.push_back(e->y);
    EXPECT_EQ(after, equation);
    EXPECT_EQ(task().mProgressBar->x, progressX);
    EXPECT_NEAR(task().mBtnClear2->x, -100 - 128 / 1.8, 1e-9);
    EXPECT_NEAR(task().mBtnClearDisabled2->x, -100 - 128 / 1.8, 1e-9);
    // Writing goes on where the pen is, through the new fitting.
    dash(400, 560);
    EXPECT_EQ(engine().mBoardState, GameEngine::BOARD_STATE_PAINTED);
}
