/*
 * Turns the engine's four report vectors into scrollable lists of text rows and lets the user
 * switch between them with a column of mode buttons. activate rebuilds the lists, picks the first
 * mode with entries and starts the fade-in; input comes on in onFadeInEnd, and deactivate undoes
 * all of this. mReportMode ties the parts together: it decides which list is visible, which one
 * the scroll timers move and which height bounds the movement. The small lookups by mode hide the
 * two notations, so the loops over modes work with whichever button set is current.
 */
#include "views/ReportView.h"

#include <string>

#include "platform/TextField.h"
#include "utils/AssetFactory.h"
#include "views/InfoView.h"
#include "views/ScreenHost.h"

using platform::BitmapPtr;
using platform::ContainerPtr;
using platform::EventType;
using platform::PushButtonPtr;

namespace {

// Left edges of a row's five fields in the list, in design units.
constexpr double FIELD_X[5] = {0, 55, 145, 300, 390};
// Space kept free before the next field, so that a narrowed field does not run into its neighbour.
constexpr double COLUMN_GAP = 6;

// One field of a row, no wider than room (up to the gap before the next field, or the window's edge).
platform::TextFieldPtr makeField(const std::string& text, double x, double y, uint32_t color, double room)
{
    auto field = std::make_shared<platform::TextField>();
    field->setText(text);
    field->setSize(ReportView::ROW_TEXT_SIZE);
    field->setBold(true);
    field->setCondensed(true);
    field->setColor(color);
    field->x = x;
    field->y = y;
    // The width depends on the text, size, bold and condensed settings, so it is measured after
    // all of them. For the first column room is 55 - 0 - 6 = 49, so a text 79 units wide gets
    // scaleX 49 / 79, about 0.62. Only x is scaled, which leaves the row height as it was.
    const double width = field->localBounds().w;
    if (width > room)
        field->scaleX = room / width;
    return field;
}

} // namespace

// The steps build on each other: buttons need their images, the layout needs the sizes of both,
// and controls() takes raw pointers from the finished button members. The lists, the frame and the
// header are not added here, because activate puts them in place on each visit.
ReportView::ReportView(ScreenHost& app)
    : Screen(app), mScrollUpTimer(TICK_MS, 0), mScrollDownTimer(TICK_MS, 0)
{
    // The background is drawn without smoothing, every other image with it.
    mImgBg = makeBackground(AssetFactory::ImgReportBg, false);
    mImgFrame = AssetFactory::create(AssetFactory::ImgFrame);
    mImgReportHeader = AssetFactory::create(AssetFactory::ImgReportHeader);
    mImgBtnBack = AssetFactory::create(AssetFactory::ImgBtnBack);
    mImgBtnBackH = AssetFactory::create(AssetFactory::ImgBtnBackH);
    mImgBtnScrollUp = AssetFactory::create(AssetFactory::ImgBtnScrollUp);
    mImgBtnScrollUpH = AssetFactory::create(AssetFactory::ImgBtnScrollUpH);
    mImgBtnScrollDown = AssetFactory::create(AssetFactory::ImgBtnScrollDown);
    mImgBtnScrollDownH = AssetFactory::create(AssetFactory::ImgBtnScrollDownH);
    mImgBtnPlusMode = AssetFactory::create(AssetFactory::ImgBtnPlusMode);
    mImgBtnPlusModeH = AssetFactory::create(AssetFactory::ImgBtnPlusModeH);
    mImgBtnMinusMode = AssetFactory::create(AssetFactory::ImgBtnMinusMode);
    mImgBtnMinusModeH = AssetFactory::create(AssetFactory::ImgBtnMinusModeH);
    mImgBtnMultiplyMode = AssetFactory::create(AssetFactory::ImgBtnMultiplyMode);
    mImgBtnMultiplyModeH = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH);
    mImgBtnMultiplyMode_EN = AssetFactory::create(AssetFactory::ImgBtnMultiplyMode_EN);
    mImgBtnMultiplyModeH_EN = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH_EN);
    mImgBtnDivideMode = AssetFactory::create(AssetFactory::ImgBtnDivideMode);
    mImgBtnDivideModeH = AssetFactory::create(AssetFactory::ImgBtnDivideModeH);
    mImgBtnDivideMode_EN = AssetFactory::create(AssetFactory::ImgBtnDivideMode_EN);
    mImgBtnDivideModeH_EN = AssetFactory::create(AssetFactory::ImgBtnDivideModeH_EN);

    mBtnBack = makeButton(mImgBtnBack, mImgBtnBackH);
    mBtnScrollUp = makeButton(mImgBtnScrollUp, mImgBtnScrollUpH);
    mBtnScrollDown = makeButton(mImgBtnScrollDown, mImgBtnScrollDownH);
    mBtnPlusMode = makeButton(mImgBtnPlusMode, mImgBtnPlusModeH);
    mBtnMinusMode = makeButton(mImgBtnMinusMode, mImgBtnMinusModeH);
    mBtnMultiplyMode = makeButton(mImgBtnMultiplyMode, mImgBtnMultiplyModeH);
    mBtnMultiplyMode_EN = makeButton(mImgBtnMultiplyMode_EN, mImgBtnMultiplyModeH_EN);
    mBtnDivideMode = makeButton(mImgBtnDivideMode, mImgBtnDivideModeH);
    mBtnDivideMode_EN = makeButton(mImgBtnDivideMode_EN, mImgBtnDivideModeH_EN);
    // The marks are bitmaps of their own, created a second time from the pressed images, because
    // the first copies were handed to the buttons.
    mImgPlusModeActive = AssetFactory::create(AssetFactory::ImgBtnPlusModeH);
    mImgMinusModeActive = AssetFactory::create(AssetFactory::ImgBtnMinusModeH);
    mImgMultiplyModeActive = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH);
    mImgMultiplyModeActive_EN = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH_EN);
    mImgDivideModeActive = AssetFactory::create(AssetFactory::ImgBtnDivideModeH);
    mImgDivideModeActive_EN = AssetFactory::create(AssetFactory::ImgBtnDivideModeH_EN);

    // Layout: the frame centred at the top, the lists inside it, the scroll buttons to its right and
    // the mode column between them.
    mImgFrame->x = ScreenHost::GAME_WIDTH / 2.0 - mImgFrame->width() / 2;
    mImgFrame->y = 10;
    mImgReportHeader->x = mImgFrame->x + 325;
    mImgReportHeader->y = 42;
    // The rows start 40 units right of and 90 below the frame's corner. createReport relies on the
    // same insets when it sizes the window, so a change here has to be matched there.
    mListX = mImgFrame->x + 40;
    mListY = mImgFrame->y + 90;
    mBtnScrollUp->x = mImgFrame->x + mImgFrame->width() + 40;
    mBtnScrollUp->y = mImgFrame->y;
    mBtnScrollDown->x = mBtnScrollUp->x;
    // The lower edge of this button lines up with the lower edge of the frame, as the upper button
    // lines up with its top.
    mBtnScrollDown->y = mImgFrame->y + mImgFrame->height() - mBtnScrollDown->height();
    // Centres the mode column under the scroll button. The width of the plus image serves for all
    // six buttons, so they share one left edge.
    const double modeX = mBtnScrollUp->x + mBtnScrollUp->width() / 2 - mImgBtnPlusMode->width() / 2;

    addChild(mImgBg);
    addChild(mBtnBack);
    addChild(mBtnScrollUp);
    addChild(mBtnScrollDown);
    // Pairing each button with its mark gives both the same x. Their y is set later by activate,
    // since it depends on how many modes have entries.
    const std::pair<PushButtonPtr, BitmapPtr> modeControls[] = {
        {mBtnPlusMode, mImgPlusModeActive},         {mBtnMinusMode, mImgMinusModeActive},
        {mBtnMultiplyMode, mImgMultiplyModeActive}, {mBtnMultiplyMode_EN, mImgMultiplyModeActive_EN},
        {mBtnDivideMode, mImgDivideModeActive},     {mBtnDivideMode_EN, mImgDivideModeActive_EN},
    };
    for (const auto& [btn, mark] : modeControls) {
        btn->x = modeX;
        mark->x = modeX;
        addChild(btn);
        addChild(mark);
    }
    // The scroll buttons occur three times in this table, once per event, so they are disabled
    // repeatedly with the same result.
    for (const Control& c : controls())
        c.button->setEnabled(false);

    // The timer listeners stay attached for the life of the screen; scrolling is switched by
    // starting and stopping the timers.
    mScrollUpTimer.listen(EventType::Timer, this, &ReportView::scrollUp);
    mScrollDownTimer.listen(EventType::Timer, this, &ReportView::scrollDown);
    updateOffset();
}

void ReportView::updateOffset()
{
    anchorTopLeft(*mBtnBack);
}

// --- showing and hiding ---

void ReportView::activate()
{
    mApp->mCurrentView = ScreenHost::VIEW_REPORT;
    // Lists of an earlier visit are dropped by deactivate; none may stay behind the new ones.
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode)
        if (const ContainerPtr& list = listOf(mode))
            removeChild(list);
    createReportPlus();
    createReportMinus();
    createReportMultiply();
    createReportDivide();
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode)
        addChild(listOf(mode));
    // Added after the lists so that the frame and the header are stacked in front of the rows.
    addChild(mImgFrame);
    addChild(mImgReportHeader);

    // k counts the modes with entries. With none or one there is nothing to choose between, and
    // the whole column stays hidden.
    int k = 0;
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode)
        k += mApp->mGameEngine->reportFor(mode).empty() ? 0 : 1;

    // Both notation sets are hidden, not just the current one, so that nothing from a visit under
    // the other notation stays visible.
    for (const PushButtonPtr& b : {mBtnPlusMode, mBtnMinusMode, mBtnMultiplyMode, mBtnMultiplyMode_EN, mBtnDivideMode, mBtnDivideMode_EN})
        b->visible = false;
    for (const BitmapPtr& m : {mImgPlusModeActive, mImgMinusModeActive, mImgMultiplyModeActive, mImgMultiplyModeActive_EN,
                               mImgDivideModeActive, mImgDivideModeActive_EN})
        m->visible = false;

    // The column of mode buttons is centred on the frame's middle, 6 units between buttons.
    const double h = mImgBtnPlusMode->height();
    const double middle = mImgFrame->y + mImgFrame->height() / 2;
    // Half the column's height is taken off the middle: k buttons of height h with k - 1 gaps of
    // 6. With h = 60 and k = 4 the column is 4 * 60 + 18 = 258 high, so top is middle - 129. For k
    // below 2 the value is not used.
    double top = 0;
    if (k == 2)
        top = middle - h - 3;
    else if (k == 3)
        top = middle - 1.5 * h - 6;
    else if (k == 4)
        top = middle - 2 * h - 9;
    // i is the place among the non-empty modes, so a skipped mode leaves no hole. If just minus
    // and divide have entries, minus gets top and divide gets top + h + 6.
    int i = 0;
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode) {
        if (mApp->mGameEngine->reportFor(mode).empty())
            continue;
        if (k >= 2) {
            buttonOf(mode)->visible = true;
            buttonOf(mode)->y = top + i * (h + 6);
            // The mark shares the button's place even while hidden; showModeColumn can then swap
            // the two by visibility alone.
            markOf(mode)->y = buttonOf(mode)->y;
        }
        // The first non-empty mode, in the order plus to divide, becomes the shown one. When no
        // mode has entries, mReportMode keeps its earlier value and points at an empty list.
        if (i == 0) {
            mReportMode = mode;
            if (k >= 2) {
                buttonOf(mode)->visible = false;
                markOf(mode)->visible = true;
            }
        }
        ++i;
    }

    // Has to follow the loop above, which settles mReportMode.
    activateCurrentReport();
    showContent();
}

void ReportView::showContent()
{
    startFadeIn();
}

void ReportView::onFadeInEnd()
{
    enableInteractivity();
}

void ReportView::deactivate()
{
    // Input goes off first, so no handler can act on lists that are about to be dropped.
    disableInteractivity();
    // A fade-in left running would end in onFadeInEnd and turn the input of a hidden screen back
    // on.
    stopFadeIn();
    // If a scroll button is still held, its release no longer reaches stopScrollUp or
    // stopScrollDown because the handlers are already detached, so the timers are stopped
    // directly.
    mScrollUpTimer.stop();
    mScrollDownTimer.stop();
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode) {
        // Taken by reference, so that the reset below clears the member itself and not a copy.
        // From then on shownList returns null until the next activate.
        ContainerPtr& list = listOf(mode);
        if (list)
            removeChild(list);
        list.reset();
    }
    // Taken out so that the next activate can add them again in front of its new lists.
    removeChild(mImgFrame);
    removeChild(mImgReportHeader);
    visible = false;
}

// One table serves enabling, disabling and the constructor, so a new button needs an entry only
// here. A scroll button has three entries: pressing starts its timer, and releasing or sliding off
// stops it. The two notations of multiply and divide share a handler because they stand for the
// same mode.
std::array<ReportView::Control, 13> ReportView::controls() const
{
    return {{
        {mBtnBack.get(), EventType::Click, &ReportView::onBackButtonClick},
        {mBtnScrollUp.get(), EventType::PointerDown, &ReportView::startScrollUp},
        {mBtnScrollUp.get(), EventType::PointerUp, &ReportView::stopScrollUp},
        {mBtnScrollUp.get(), EventType::PointerOut, &ReportView::stopScrollUp},
        {mBtnScrollDown.get(), EventType::PointerDown, &ReportView::startScrollDown},
        {mBtnScrollDown.get(), EventType::PointerUp, &ReportView::stopScrollDown},
        {mBtnScrollDown.get(), EventType::PointerOut, &ReportView::stopScrollDown},
        {mBtnPlusMode.get(), EventType::Click, &ReportView::onBtnPlusModeClick},
        {mBtnMinusMode.get(), EventType::Click, &ReportView::onBtnMinusModeClick},
        {mBtnMultiplyMode.get(), EventType::Click, &ReportView::onBtnMultiplyModeClick},
        {mBtnMultiplyMode_EN.get(), EventType::Click, &ReportView::onBtnMultiplyModeClick},
        {mBtnDivideMode.get(), EventType::Click, &ReportView::onBtnDivideModeClick},
        {mBtnDivideMode_EN.get(), EventType::Click, &ReportView::onBtnDivideModeClick},
    }};
}

void ReportView::enableInteractivity()
{
    for (const Control& c : controls()) {
        // Hidden mode buttons are enabled too, so showModeColumn has to deal with visibility only.
        c.button->setEnabled(true);
        c.button->listen(c.type, this, c.handler);
    }
}

void ReportView::disableInteractivity()
{
    for (const Control& c : controls()) {
        c.button->setEnabled(false);
        // Walks the same table with the same event, target and handler as enableInteractivity, so
        // what was attached there is what gets detached here.
        c.button->unlisten(c.type, this, c.handler);
    }
    unlistenBackKey();
}

void ReportView::onBackButtonClick()
{
    // The report is taken down before the info screen takes over.
    deactivate();
    mApp->mInfoView->activate();
}

// --- scrolling ---

void ReportView::startScrollUp() { mScrollUpTimer.start(); }
void ReportView::stopScrollUp() { mScrollUpTimer.stop(); }
void ReportView::startScrollDown() { mScrollDownTimer.start(); }
void ReportView::stopScrollDown() { mScrollDownTimer.stop(); }

void ReportView::scrollUp()
{
    platform::Container* list = shownList();
    // The window starts at 0 and moves in whole steps of 50, so going up it lands exactly on 0 and
    // the test keeps it from turning negative.
    if (list && list->scrollRect && list->scrollRect->y > 0)
        list->scrollRect->y -= SCROLL_STEP;
}

void ReportView::scrollDown()
{
    // The bound is the fixed window height: the frame's window is painted that high, so the last
    // row can always be brought fully into view.
    platform::Container* list = shownList();
    // With rows 580 high the bound is 80: y goes from 0 to 50 to 100 and stops there. A list lower
    // than 500, or an empty one with height 0, gives a negative bound and never moves.
    if (list && list->scrollRect && list->scrollRect->y <= heightOf(mReportMode) - SCROLL_WINDOW)
        list->scrollRect->y += SCROLL_STEP;
}

// --- modes ---

void ReportView::activateCurrentReport()
{
    // A mode whose list is null is skipped; the others are shown or hidden by comparison with
    // mReportMode.
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode)
        if (const ContainerPtr& list = listOf(mode))
            list->visible = mode == mReportMode;
}

// Expects activate to have placed the column and chosenMode to have entries, which holds for the
// click handlers because just those modes get a visible button. The scroll position is not
// touched: each list has its own scrollRect, so returning to a mode during the same visit shows
// the rows where they were left.
void ReportView::showModeColumn(int chosenMode)
{
    mReportMode = chosenMode;
    buttonOf(chosenMode)->visible = false;
    markOf(chosenMode)->visible = true;
    for (int mode = GameEngine::PLUS_MODE; mode <= GameEngine::DIVIDE_MODE; ++mode) {
        // Empty modes keep both button and mark hidden, as activate left them. For the rest the
        // mark is cleared without needing to know which mode was shown before.
        if (mode == chosenMode || mApp->mGameEngine->reportFor(mode).empty())
            continue;
        buttonOf(mode)->visible = true;
        markOf(mode)->visible = false;
    }
    activateCurrentReport();
}

void ReportView::onBtnPlusModeClick() { showModeColumn(GameEngine::PLUS_MODE); }
void ReportView::onBtnMinusModeClick() { showModeColumn(GameEngine::MINUS_MODE); }
void ReportView::onBtnMultiplyModeClick() { showModeColumn(GameEngine::MULTIPLY_MODE); }
void ReportView::onBtnDivideModeClick() { showModeColumn(GameEngine::DIVIDE_MODE); }

// --- lists ---

void ReportView::createReportPlus()
{
    // The height member is passed by reference and filled in by createReport, so a list and its
    // scroll bound are always renewed together.
    mReportPlus = createReport(mApp->mGameEngine->mReportPlus, GameEngine::PLUS_MODE, "+ ", mReportHeightPlus);
}

void ReportView::createReportMinus()
{
    mReportMinus = createReport(mApp->mGameEngine->mReportMinus, GameEngine::MINUS_MODE, "- ", mReportHeightMinus);
}

void ReportView::createReportMultiply()
{
    // Notation 1 writes a multiplication cross, any other value a raised dot. buttonOf and markOf
    // make the same test, so the sign in the rows agrees with the button shown.
    const char* sign = mApp->mMathLocalization == 1 ? "\u00D7 " : "\u00B7 ";
    mReportMultiply = createReport(mApp->mGameEngine->mReportMultiply, GameEngine::MULTIPLY_MODE, sign, mReportHeightMultiply);
}

void ReportView::createReportDivide()
{
    // Here notation 1 gives the division sign and any other value a colon.
    const char* sign = mApp->mMathLocalization == 1 ? "\u00F7 " : ": ";
    mReportDivide = createReport(mApp->mGameEngine->mReportDivide, GameEngine::DIVIDE_MODE, sign, mReportHeightDivide);
}

ContainerPtr ReportView::createReport(const std::vector<ReportEntry>& entries, int mode, const char* sign, double& height)
{
    auto list = std::make_shared<platform::Container>();
    list->x = mListX;
    list->y = mListY;
    // The 60 units are the 40 of the list's left inset plus 20 kept free at the right.
    const double windowWidth = mImgFrame->width() - 60;
    // This yields 49, 84, 149 and 84 units for the first four fields. The last has no neighbour,
    // so it may run to the window's edge without a gap.
    const double room[5] = {FIELD_X[1] - FIELD_X[0] - COLUMN_GAP, FIELD_X[2] - FIELD_X[1] - COLUMN_GAP,
                            FIELD_X[3] - FIELD_X[2] - COLUMN_GAP, FIELD_X[4] - FIELD_X[3] - COLUMN_GAP,
                            windowWidth - FIELD_X[4]};
    // Counts the rows actually laid out, not the entries read, so a rejected entry leaves no blank
    // line.
    int row = 0;
    for (const ReportEntry& entry : entries) {
        // The engine drops a bad entry when it loads the store, but the lists are public.
        if (!GameEngine::isReportEntryOfMode(entry, mode))
            continue;
        // Variant 0 asks the result, 1 the second operand, 2 the first operand.
        const int variant = entry[GameEngine::REPORT_TASK_TYPE] % 3;
        // Just the asked number is replaced by a question mark. A minus entry 7 - 3 = 4 of variant
        // 1 becomes the fields "7", "- ?" and "= 4".
        const std::string op1 = variant == 2 ? "?" : std::to_string(entry[GameEngine::OPERAND_1]);
        const std::string op2 = variant == 1 ? "?" : std::to_string(entry[GameEngine::OPERAND_2]);
        const std::string result = variant == 0 ? "?" : std::to_string(entry[GameEngine::RESULT]);
        // Row 0 sits at 5 and row 2 at 5 + 50 * 2 = 105. The pitch equals SCROLL_STEP, so a scroll
        // step moves the list by exactly one row.
        const double y = FIRST_ROW_Y + ROW_HEIGHT * row;
        list->addChild(makeField(op1, FIELD_X[0], y, TEXT_COLOR, room[0]));
        list->addChild(makeField(sign + op2, FIELD_X[1], y, TEXT_COLOR, room[1]));
        list->addChild(makeField("= " + result, FIELD_X[2], y, TEXT_COLOR, room[2]));
        list->addChild(makeField(std::to_string(entry[GameEngine::REPORT_RIGHT_ANSWERS]), FIELD_X[3], y, RIGHT_COLOR, room[3]));
        list->addChild(makeField(std::to_string(entry[GameEngine::REPORT_WRONG_ANSWERS]), FIELD_X[4], y, WRONG_COLOR, room[4]));
        ++row;
    }
    // An empty list is given 0 explicitly instead of relying on what a container without children
    // measures.
    height = row == 0 ? 0 : list->height();
    // The window is 130 lower than the frame: 90 above the list and 40 below it. Its y of 0 makes
    // a new list start at its first row.
    list->scrollRect = platform::Rect{0, 0, windowWidth, mImgFrame->height() - 130};
    return list;
}

// Returns the member itself, so callers can reset it as well as read it. Divide is the default
// branch, so any value outside the first three modes ends up there too.
ContainerPtr& ReportView::listOf(int mode)
{
    switch (mode) {
    case GameEngine::PLUS_MODE: return mReportPlus;
    case GameEngine::MINUS_MODE: return mReportMinus;
    case GameEngine::MULTIPLY_MODE: return mReportMultiply;
    default: return mReportDivide;
    }
}

// Has to map modes exactly as listOf does, or a list would be scrolled against another list's
// bound.
double ReportView::heightOf(int mode) const
{
    switch (mode) {
    case GameEngine::PLUS_MODE: return mReportHeightPlus;
    case GameEngine::MINUS_MODE: return mReportHeightMinus;
    case GameEngine::MULTIPLY_MODE: return mReportHeightMultiply;
    default: return mReportHeightDivide;
    }
}

const PushButtonPtr& ReportView::buttonOf(int mode) const
{
    // The notation is read at each call and not stored, so the buttons follow the setting in force
    // when activate runs.
    const bool en = mApp->mMathLocalization == 1;
    switch (mode) {
    case GameEngine::PLUS_MODE: return mBtnPlusMode;
    case GameEngine::MINUS_MODE: return mBtnMinusMode;
    case GameEngine::MULTIPLY_MODE: return en ? mBtnMultiplyMode_EN : mBtnMultiplyMode;
    default: return en ? mBtnDivideMode_EN : mBtnDivideMode;
    }
}

// Mirrors buttonOf; if the two chose different notation sets, a mark would be placed and shown for
// a button that is not in the column.
const BitmapPtr& ReportView::markOf(int mode) const
{
    const bool en = mApp->mMathLocalization == 1;
    switch (mode) {
    case GameEngine::PLUS_MODE: return mImgPlusModeActive;
    case GameEngine::MINUS_MODE: return mImgMinusModeActive;
    case GameEngine::MULTIPLY_MODE: return en ? mImgMultiplyModeActive_EN : mImgMultiplyModeActive;
    default: return en ? mImgDivideModeActive_EN : mImgDivideModeActive;
    }
}

// The pointer is borrowed from the list member and is null after deactivate, which is why both
// scroll handlers test it.
platform::Container* ReportView::shownList() { return listOf(mReportMode).get(); }
