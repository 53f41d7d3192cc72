// The report screen on the headless platform with the whole application: the mode column for one to
// four non-empty lists, the row texts and colours in both notations, the mode buttons, scrolling by
// holding a button, and the way back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "platform/TextField.h"
#include "support/HeadlessFixture.h"
#include "utils/GameEngine.h"
#include "views/InfoView.h"
#include "views/MainView.h"
#include "views/ReportView.h"

using platform::KeyEvent;

namespace {

constexpr double TICK = 1000.0 / 24.0;
constexpr double FADE_IN = 4 * TICK + 1;

class ReportViewTest : public HeadlessFixture {
protected:
    ReportViewTest()
    {
        app = std::make_shared<PondrelFree>();
        stage().addChild(app);
        advance(FADE_IN);
    }

    GameEngine& engine() { return *app->mGameEngine; }
    ReportView& report() { return *app->mReportView; }
    std::vector<ReportEntry>& list(int mode)
    {
        switch (mode) {
        case GameEngine::PLUS_MODE: return engine().mReportPlus;
        case GameEngine::MINUS_MODE: return engine().mReportMinus;
        case GameEngine::MULTIPLY_MODE: return engine().mReportMultiply;
        default: return engine().mReportDivide;
        }
    }
    // From the main screen through the info screen's report button, each screen once it takes input.
    void openReport(bool waitForFadeIn = true)
    {
        advance(FADE_IN);
        tapOn(*app->mMainView->mBtnInfo);
        advance(FADE_IN);
        tapOn(*app->mInfoView->mBtnReport);
        if (waitForFadeIn)
            advance(FADE_IN);
    }
    // Back to the info screen and on to the report again.
    void reopenReport()
    {
        tapOn(*report().mBtnBack);
        advance(FADE_IN);
        tapOn(*app->mInfoView->mBtnReport);
        advance(FADE_IN);
    }
    // Back to the main screen (from the report screen).
    void backToMain()
    {
        tapOn(*report().mBtnBack);
        advance(FADE_IN);
        tapOn(*app->mInfoView->mBtnBack);
    }
    platform::Container& shownList()
    {
        platform::ContainerPtr lists[] = {report().mReportPlus, report().mReportMinus, report().mReportMultiply,
                                          report().mReportDivide};
        return *lists[report().mReportMode];
    }
    double scrollY() { return shownList().scrollRect->y; }
    // The text of field f (0 to 4) of row r of a list.
    static const platform::TextField& field(const platform::Container& list, int r, int f)
    {
        return static_cast<const platform::TextField&>(*list.getChildAt(r * 5 + f));
    }
    static std::vector<std::string> rowTexts(const platform::Container& list, int r)
    {
        std::vector<std::string> texts;
        for (int f = 0; f < 5; ++f)
            texts.push_back(field(list, r, f).text());
        return texts;
    }
    platform::Point centreOf(const platform::DisplayObject& o)
    {
        const platform::Rect b = o.bounds();
        return o.parent()->localToGlobal({b.x + b.w / 2, b.y + b.h / 2});
    }
    void tapOn(const platform::DisplayObject& o)
    {
        const platform::Point p = centreOf(o);
        hp().tap(p.x, p.y);
    }
    void pressOn(const platform::DisplayObject& o)
    {
        const platform::Point p = centreOf(o);
        hp().pointerDown(p.x, p.y);
    }
    void releaseOn(const platform::DisplayObject& o)
    {
        const platform::Point p = centreOf(o);
        hp().pointerUp(p.x, p.y);
    }
    // n plus entries of task type 0 (1 + 1 = ?, 2 + 1 = ?, ...).
    void fillPlus(int n)
    {
        for (int i = 1; i <= n; ++i)
            engine().mReportPlus.push_back({i, 1, i + 1, 0, 0, 1});
    }

    std::shared_ptr<PondrelFree> app;
};

} // namespace

TEST_F(ReportViewTest, ModeColumnHasOneButtonPerNonEmptyListCentredOnTheFrameAndShowsTheFirst)
{
    struct Case {
        std::vector<int> modes;  // the non-empty lists
        int notation;
    };
    const Case cases[] = {
        {{GameEngine::MINUS_MODE}, 1},
        {{GameEngine::MINUS_MODE, GameEngine::DIVIDE_MODE}, 1},
        {{GameEngine::MINUS_MODE, GameEngine::DIVIDE_MODE}, 2},
        {{GameEngine::PLUS_MODE, GameEngine::MULTIPLY_MODE, GameEngine::DIVIDE_MODE}, 2},
        {{GameEngine::PLUS_MODE, GameEngine::MINUS_MODE, GameEngine::MULTIPLY_MODE, GameEngine::DIVIDE_MODE}, 1},
    };
    const ReportEntry sample[] = {{3, 4, 7, 0, 0, 1}, {9, 4, 5, 3, 0, 1}, {3, 4, 12, 6, 0, 1}, {12, 3, 4, 9, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modes.size() << " lists, notation " << c.notation);
        for (int m = 0; m < 4; ++m)
            list(m).clear();
        for (int m : c.modes)
            list(m).push_back(sample[m]);
        app->mMathLocalization = c.notation;
        openReport();
        ASSERT_EQ(app->mCurrentView, PondrelFree::VIEW_REPORT);

        const bool en = c.notation == 1;
        const platform::PushButtonPtr buttons[] = {
            report().mBtnPlusMode, report().mBtnMinusMode, en ? report().mBtnMultiplyMode_EN : report().mBtnMultiplyMode,
            en ? report().mBtnDivideMode_EN : report().mBtnDivideMode};
        const platform::BitmapPtr marks[] = {
            report().mImgPlusModeActive, report().mImgMinusModeActive,
            en ? report().mImgMultiplyModeActive_EN : report().mImgMultiplyModeActive,
            en ? report().mImgDivideModeActive_EN : report().mImgDivideModeActive};
        // The other notation's buttons and marks never show.
        EXPECT_FALSE((en ? report().mBtnMultiplyMode : report().mBtnMultiplyMode_EN)->visible);
        EXPECT_FALSE((en ? report().mBtnDivideMode : report().mBtnDivideMode_EN)->visible);

        const int k = static_cast<int>(c.modes.size());
        EXPECT_EQ(report().mReportMode, c.modes.front());
        const double h = report().mImgBtnPlusMode->height();
        const double middle = report().mImgFrame->y + report().mImgFrame->height() / 2;
        const double columnTop = middle - (k * h + (k - 1) * 6) / 2;
        int shownControls = 0;
        for (int m = 0; m < 4; ++m) {
            shownControls += buttons[m]->visible ? 1 : 0;
            shownControls += marks[m]->visible ? 1 : 0;
        }
        EXPECT_EQ(shownControls, k == 1 ? 0 : k);
        if (k >= 2) {
            for (int i = 0; i < k; ++i) {
                const int m = c.modes[static_cast<size_t>(i)];
                EXPECT_DOUBLE_EQ(buttons[m]->y, columnTop + i * (h + 6));
                EXPECT_EQ(marks[m]->y, buttons[m]->y);
                EXPECT_EQ(marks[m]->x, buttons[m]->x);
                // The shown mode's place holds its mark; every other mode its button.
                EXPECT_EQ(buttons[m]->visible, i != 0);
                EXPECT_EQ(marks[m]->visible, i == 0);
            }
        }
        // Only the first non-empty list is visible.
        platform::ContainerPtr lists[] = {report().mReportPlus, report().mReportMinus, report().mReportMultiply,
                                          report().mReportDivide};
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(lists[m]->visible, m == c.modes.front());
        backToMain();
        ASSERT_EQ(app->mCurrentView, PondrelFree::VIEW_MAIN);
    }
}

TEST_F(ReportViewTest, RowsShowTheAskedPlaceAsQuestionMarkInEitherNotation)
{
    struct Case {
        int mode;
        ReportEntry entry;
        int notation;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {GameEngine::PLUS_MODE, {3, 4, 7, 0, 1, 2}, 1, {"3", "+ 4", "= ?", "1", "2"}},
        {GameEngine::PLUS_MODE, {3, 4, 7, 1, 0, 2}, 1, {"3", "+ ?", "= 7", "0", "2"}},
        {GameEngine::PLUS_MODE, {3, 4, 7, 2, 0, 1}, 2, {"?", "+ 4", "= 7", "0", "1"}},
        {GameEngine::MINUS_MODE, {51, 9, 42, 3, 2, 13}, 1, {"51", "- 9", "= ?", "2", "13"}},
        {GameEngine::MINUS_MODE, {51, 9, 42, 5, 0, 1}, 2, {"?", "- 9", "= 42", "0", "1"}},
        {GameEngine::MULTIPLY_MODE, {6, 7, 42, 7, 0, 1}, 1, {"6", "\u00D7 ?", "= 42", "0", "1"}},
        {GameEngine::MULTIPLY_MODE, {6, 7, 42, 6, 0, 1}, 2, {"6", "\u00B7 7", "= ?", "0", "1"}},
        {GameEngine::DIVIDE_MODE, {12, 3, 4, 10, 1, 1}, 2, {"12", ": ?", "= 4", "1", "1"}},
        {GameEngine::DIVIDE_MODE, {100, 10, 10, 11, 0, 3}, 1, {"?", "\u00F7 10", "= 10", "0", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[2]);
        for (int m = 0; m < 4; ++m)
            list(m).clear();
        list(c.mode).push_back(c.entry);
        app->mMathLocalization = c.notation;
        openReport();
        ASSERT_EQ(report().mReportMode, c.mode);
        const platform::Container& rows = shownList();
        ASSERT_EQ(rows.numChildren(), 5);
        EXPECT_EQ(rowTexts(rows, 0), c.texts);
        const double xs[] = {0, 55, 145, 300, 390};
        const uint32_t colours[] = {0x000000, 0x000000, 0x000000, 0x008800, 0xCC0000};
        for (int f = 0; f < 5; ++f) {
            EXPECT_EQ(field(rows, 0, f).x, xs[f]);
            EXPECT_EQ(field(rows, 0, f).y, 5);
            EXPECT_EQ(field(rows, 0, f).size(), 40);
            EXPECT_EQ(field(rows, 0, f).color(), colours[f]);
        }
        backToMain();
    }
}

TEST_F(ReportViewTest, TheWidestRowsFitTheirColumnsInTheCondensedBoldFace)
{
    // The widest texts each field can get: a three-digit first operand, a sign and two digits in both
    // notations, a three-digit result and three-digit counts; and counts far beyond any real one.
    struct Case {
        int mode;
        ReportEntry entry;
        int notation;
    };
    const Case cases[] = {
        {GameEngine::MINUS_MODE, {100, 99, 1, 3, 999, 999}, 1},
        {GameEngine::PLUS_MODE, {1, 99, 100, 1, 0, 1}, 1},
        {GameEngine::PLUS_MODE, {1, 99, 100, 0, 0, 1}, 1},
        {GameEngine::MULTIPLY_MODE, {10, 10, 100, 6, 1, 1}, 1},
        {GameEngine::MULTIPLY_MODE, {10, 10, 100, 6, 1, 1}, 2},
        {GameEngine::DIVIDE_MODE, {100, 10, 10, 9, 1, 1}, 1},
        {GameEngine::DIVIDE_MODE, {100, 10, 10, 9, 1, 1}, 2},
        {GameEngine::MINUS_MODE, {100, 99, 1, 3, 2147483647, 2147483647}, 2},
    };
    const double xs[] = {0, 55, 145, 300, 390};
    for (const Case& c : cases) {
        for (int m = 0; m < 4; ++m)
            list(m).clear();
        list(c.mode).push_back(c.entry);
        app->mMathLocalization = c.notation;
        openReport();
        const platform::Container& rows = shownList();
        ASSERT_EQ(rows.numChildren(), 5);
        const double window = rows.scrollRect->w;
        for (int f = 0; f < 5; ++f) {
            const platform::TextField& t = field(rows, 0, f);
            SCOPED_TRACE(t.text());
            EXPECT_TRUE(t.bold() && t.condensed());
            EXPECT_EQ(t.size(), 40);
            EXPECT_EQ(t.x, xs[f]);
            // The box (glyphs and their margin) ends 6 units before the next field, or at the window.
            const double right = t.x + t.localBounds().w * t.scaleX;
            const double limit = f < 4 ? xs[f + 1] - 6 : window;
            EXPECT_LE(right, limit + 1e-9);
            // Only a field that needs it is narrowed, and never more than it needs.
            if (t.scaleX < 1) {
                EXPECT_NEAR(right, limit, 1e-9);
            }
        }
        backToMain();
    }
    // A short field keeps the face's own width.
    list(GameEngine::PLUS_MODE) = {{3, 4, 7, 0, 1, 2}};
    openReport();
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(field(shownList(), 0, f).scaleX, 1) << f;
}

TEST_F(ReportViewTest, RowsFollowTheListOrderAndSkipEntriesThatAreNotWellFormed)
{
    engine().mReportPlus = {
        {1, 2, 3, 0, 0, 4},
        {2, 2, 4, 7, 0, 1},   // a multiply task type in the plus list
        {5, 5, 10, 1, -1, 1}, // a negative count
        {4, 4, 8, 2, 3, 1},
    };
    openReport();
    const platform::Container& rows = shownList();
    ASSERT_EQ(rows.numChildren(), 10);
    EXPECT_EQ(rowTexts(rows, 0), (std::vector<std::string>{"1", "+ 2", "= ?", "0", "4"}));
    EXPECT_EQ(rowTexts(rows, 1), (std::vector<std::string>{"?", "+ 4", "= 8", "3", "1"}));
    EXPECT_EQ(field(rows, 1, 0).y, 55);
    EXPECT_GT(report().mReportHeightPlus, 50);
    EXPECT_EQ(report().mReportHeightMinus, 0);
}

TEST_F(ReportViewTest, ModeButtonsSwapMarksAndEachListKeepsItsScrollPositionUntilTheNextVisit)
{
    fillPlus(20);
    engine().mReportMinus.push_back({9, 4, 5, 3, 0, 1});
    engine().mReportDivide.push_back({12, 3, 4, 9, 0, 1});
    app->mMathLocalization = 1;
    openReport();
    ASSERT_EQ(report().mReportMode, GameEngine::PLUS_MODE);

    pressOn(*report().mBtnScrollDown);
    advance(3 * TICK + 1);
    releaseOn(*report().mBtnScrollDown);
    EXPECT_EQ(scrollY(), 150);

    tapOn(*report().mBtnDivideMode_EN);
    EXPECT_EQ(report().mReportMode, GameEngine::DIVIDE_MODE);
    EXPECT_FALSE(report().mBtnDivideMode_EN->visible);
    EXPECT_TRUE(report().mImgDivideModeActive_EN->visible);
    EXPECT_TRUE(report().mBtnPlusMode->visible);
    EXPECT_FALSE(report().mImgPlusModeActive->visible);
    EXPECT_TRUE(report().mBtnMinusMode->visible);
    EXPECT_FALSE(report().mBtnMultiplyMode_EN->visible);  // an empty list has no button
    EXPECT_TRUE(report().mReportDivide->visible);
    EXPECT_FALSE(report().mReportPlus->visible);

    tapOn(*report().mBtnMinusMode);
    EXPECT_EQ(report().mReportMode, GameEngine::MINUS_MODE);
    EXPECT_TRUE(report().mImgMinusModeActive->visible);
    EXPECT_TRUE(report().mBtnDivideMode_EN->visible);
    EXPECT_FALSE(report().mImgDivideModeActive_EN->visible);

    tapOn(*report().mBtnPlusMode);
    EXPECT_EQ(scrollY(), 150);

    // A new visit builds every list anew at the top.
    reopenReport();
    EXPECT_EQ(report().mReportMode, GameEngine::PLUS_MODE);
    EXPECT_EQ(scrollY(), 0);
}

TEST_F(ReportViewTest, HoldingScrollButtonsMovesOneRowPerTickWithinTheBounds)
{
    fillPlus(30);
    openReport();
    const double H = report().mReportHeightPlus;
    ASSERT_GT(H, 1000);
    platform::PushButton& down = *report().mBtnScrollDown;
    platform::PushButton& up = *report().mBtnScrollUp;

    // Up at the top does nothing; a press shorter than a tick moves nothing.
    pressOn(up);
    advance(5 * TICK);
    releaseOn(up);
    EXPECT_EQ(scrollY(), 0);
    pressOn(down);
    advance(TICK - 5);
    releaseOn(down);
    advance(5 * TICK);
    EXPECT_EQ(scrollY(), 0);

    // Held: one step of 50 a tick, the first one tick after the press.
    pressOn(down);
    for (int tick = 1; tick <= 4; ++tick) {
        advance(TICK);
        EXPECT_EQ(scrollY(), 50 * tick);
    }
    // Until the first position past H - 500, and there it stays.
    advance(100 * TICK);
    const double end = scrollY();
    EXPECT_GT(end, H - 500);
    EXPECT_LE(end - 50, H - 500);
    releaseOn(down);
    // The last row lies wholly inside the 500-unit window.
    const platform::Container& rows = shownList();
    const platform::DisplayObject& lastField = *rows.getChildAt(rows.numChildren() - 1);
    EXPECT_LE(lastField.y + lastField.height(), end + 500);
    EXPECT_GE(lastField.y, end);

    // Leaving the button stops it as a release does.
    pressOn(up);
    advance(2 * TICK);
    EXPECT_EQ(scrollY(), end - 100);
    hp().pointerMove(10, 790);
    advance(5 * TICK);
    EXPECT_EQ(scrollY(), end - 100);
    hp().pointerUp(10, 790);

    // Held up: back to exactly 0.
    pressOn(up);
    advance(100 * TICK);
    releaseOn(up);
    EXPECT_EQ(scrollY(), 0);
}

TEST_F(ReportViewTest, AShortListDoesNotScroll)
{
    fillPlus(9);
    openReport();
    ASSERT_LT(report().mReportHeightPlus, 500);
    pressOn(*report().mBtnScrollDown);
    advance(10 * TICK);
    releaseOn(*report().mBtnScrollDown);
    EXPECT_EQ(scrollY(), 0);
}

TEST_F(ReportViewTest, ScrollingAndModesAreInertDuringTheFadeIn)
{
    fillPlus(30);
    engine().mReportMinus.push_back({9, 4, 5, 3, 0, 1});
    openReport(false);
    pressOn(*report().mBtnScrollDown);
    advance(3 * TICK);
    releaseOn(*report().mBtnScrollDown);
    tapOn(*report().mBtnMinusMode);
    hp().pressKey(KeyEvent::BACK_KEY);  // taken and dropped
    EXPECT_FALSE(hp().quitRequested());
    EXPECT_EQ(scrollY(), 0);
    EXPECT_EQ(report().mReportMode, GameEngine::PLUS_MODE);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_REPORT);
}

TEST_F(ReportViewTest, BackKeyWhileScrollingStopsItAndShowsTheInfoScreen)
{
    fillPlus(30);
    openReport();
    pressOn(*report().mBtnScrollDown);
    advance(2 * TICK);
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested());
    EXPECT_FALSE(report().visible);
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);
    EXPECT_TRUE(app->mInfoView->visible);
    // The lists, the frame and the header are gone with the screen; nothing ticks any more.
    EXPECT_EQ(report().mReportPlus, nullptr);
    EXPECT_EQ(report().getChildIndex(report().mImgFrame.get()), -1);
    EXPECT_EQ(report().getChildIndex(report().mImgReportHeader.get()), -1);
    EXPECT_FALSE(report().mScrollDownTimer.running());
    hp().pointerUp(0, 0);

    // A second press during the info screen's fade-in is dropped there: no quit, no second step back.
    hp().pressKey(KeyEvent::BACK_KEY);
    EXPECT_FALSE(hp().quitRequested());
    EXPECT_EQ(app->mCurrentView, PondrelFree::VIEW_INFO);

    // The next visit starts still, at the top, with the frame and header above the rows.
    advance(FADE_IN);
    tapOn(*app->mInfoView->mBtnReport);
    advance(FADE_IN + 5 * TICK);
    EXPECT_EQ(scrollY(), 0);
    const int frame = report().getChildIndex(report().mImgFrame.get());
    EXPECT_GT(frame, report().getChildIndex(report().mReportDivide.get()));
    EXPECT_EQ(report().getChildIndex(report().mImgReportHeader.get()), frame + 1);
}

TEST_F(ReportViewTest, WithEveryListEmptyTheModeOfTheLastVisitShowsAnEmptyFrame)
{
    engine().mReportDivide.push_back({12, 3, 4, 9, 0, 1});
    openReport();
    ASSERT_EQ(report().mReportMode, GameEngine::DIVIDE_MODE);
    tapOn(*report().mBtnBack);
    advance(FADE_IN);
    // The info screen offers no way here then; the screen itself still copes.
    engine().resetData();
    app->mInfoView->deactivate();
    report().activate();
    advance(FADE_IN);
    EXPECT_EQ(report().mReportMode, GameEngine::DIVIDE_MODE);
    EXPECT_TRUE(report().mReportDivide->visible);
    EXPECT_EQ(report().mReportDivide->numChildren(), 0);
    EXPECT_FALSE(report().mBtnPlusMode->visible);
    EXPECT_FALSE(report().mImgDivideModeActive_EN->visible);
    pressOn(*report().mBtnScrollDown);
    advance(5 * TICK);
    releaseOn(*report().mBtnScrollDown);
    EXPECT_EQ(scrollY(), 0);
}
