/*
 * Puts the task screen together and carries it from fade-in to exit. The constructor builds the
 * widgets, places them and hands them with the screen itself to the learning engine, which then
 * works on the same objects. Showing the screen sets the idle button state and starts the fade-in;
 * its last tick wires the handlers and only then asks the engine for an equation. Presses on
 * clear, recognize and accept go straight to the engine, and button states come in through
 * setButtonsState. Leaving takes the handlers and the back key off before the screen is hidden.
 */
#include "views/TaskView.h"

#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/Board.h"
#include "utils/GameEngine.h"
#include "utils/Operand.h"
#include "utils/ProgressBar.h"
#include "views/MainView.h"
#include "views/ScreenHost.h"

using platform::EventType;

namespace {

// The badge's distance from the visible bottom edge, the progress bar's from the top edge.
constexpr double BADGE_MARGIN = 5;
constexpr double PROGRESS_BAR_TOP = 15;
// The board spans the design space and 100 units beyond each edge.
constexpr double BOARD_ORIGIN = -100;

// The image gets no place of its own here: placeAt later gives it the corner of the live button it
// stands in for.
std::shared_ptr<BitmapSprite> disabledImage(const char* name)
{
    return std::make_shared<BitmapSprite>(AssetFactory::create(name, true), 0, 0);
}

} // namespace

TaskView::TaskView(ScreenHost& app) : Screen(app)
{
    constexpr double W = ScreenHost::GAME_WIDTH;

    mImgBg = makeBackground(AssetFactory::ImgTaskBg, true);

    mOperand1 = std::make_shared<Operand>(app);
    mOperator = std::make_shared<Operand>(app);
    mOperand2 = std::make_shared<Operand>(app);
    mEquals = std::make_shared<Operand>(app);
    mResult = std::make_shared<Operand>(app);
    mBoard = std::make_shared<Board>(app.mGameEngine.get());
    // With the board's origin at -100, a screen coordinate becomes a board coordinate by adding
    // 100: a visible left edge at 0 is x 100 on the board, and one at -40 is x 60.
    mBoard->x = BOARD_ORIGIN;
    mBoard->y = BOARD_ORIGIN;
    mProgressBar = std::make_shared<ProgressBar>(ScreenHost::GAME_WIDTH, ScreenHost::GAME_HEIGHT);

    mBtnBack = makeButton(AssetFactory::ImgBtnBack, AssetFactory::ImgBtnBackH);
    mBtnAppLink = makeSingleImageButton(AssetFactory::ImgBtnBadgePondrel_Google);
    // The centre does not depend on the visible edges, so x is set once and updateOffset moves
    // only y. A badge 200 wide starts at 1280 / 2 - 100 = 540.
    mBtnAppLink->x = W / 2 - mBtnAppLink->width() / 2;

    mBtnClear = makeButton(AssetFactory::ImgBtnClear, AssetFactory::ImgBtnClearH);
    mBtnRecognize = makeButton(AssetFactory::ImgBtnRecognize, AssetFactory::ImgBtnRecognizeH);
    mBtnAccept = makeButton(AssetFactory::ImgBtnAccept, AssetFactory::ImgBtnAcceptH);
    mBtnClearDisabled = disabledImage(AssetFactory::ImgBtnClearDisabled);
    mBtnRecognizeDisabled = disabledImage(AssetFactory::ImgBtnRecognizeDisabled);
    mBtnAcceptDisabled = disabledImage(AssetFactory::ImgBtnAcceptDisabled);
    mBtnClear2 = makeButton(AssetFactory::ImgBtnClear2, AssetFactory::ImgBtnClearH2);
    mBtnRecognize2 = makeButton(AssetFactory::ImgBtnRecognize2, AssetFactory::ImgBtnRecognizeH2);
    mBtnAccept2 = makeButton(AssetFactory::ImgBtnAccept2, AssetFactory::ImgBtnAcceptH2);
    mBtnClearDisabled2 = disabledImage(AssetFactory::ImgBtnClearDisabled2);
    mBtnRecognizeDisabled2 = disabledImage(AssetFactory::ImgBtnRecognizeDisabled2);
    mBtnAcceptDisabled2 = disabledImage(AssetFactory::ImgBtnAcceptDisabled2);

    // Placed with the bands of this moment (none yet); the fitting places them again.
    updateOffset();

    // The screen goes over as a bare this pointer, so it has to live as long as the engine may
    // call it.
    mApp->mGameEngine->setOperands(mOperand1, mOperator, mOperand2, mEquals, mResult, mProgressBar, this, mBoard);

    // The badge answers whenever the screen is shown, also during the fade-in.
    mBtnAppLink->listen(EventType::Click, this, &TaskView::onAppLinkClick);
    mBtnBack->setEnabled(false);

    // The child writes over the equation; a shown control or disabled image keeps a touch off the board.
    addChild(mImgBg);
    for (const auto& e : {mOperand1, mOperator, mOperand2, mEquals, mResult})
        addChild(e);
    addChild(mBoard);
    addChild(mBtnBack);
    addChild(mBtnAppLink);
    addChild(mProgressBar);
    addChild(mBtnClear);
    addChild(mBtnClearDisabled);
    addChild(mBtnRecognize);
    addChild(mBtnRecognizeDisabled);
    addChild(mBtnAccept);
    addChild(mBtnAcceptDisabled);
    addChild(mBtnClear2);
    addChild(mBtnClearDisabled2);
    addChild(mBtnRecognize2);
    addChild(mBtnRecognizeDisabled2);
    addChild(mBtnAccept2);
    addChild(mBtnAcceptDisabled2);
    setButtonsState(false, false, false, false, false, false);
}

TaskView::~TaskView() = default;

// --- placement ---

double TaskView::bottomLeftX() const
{
    return leftEdge() - OVERHANG_LEFT_TOP;
}

// Counts back from the overhanging outer corner by the control's own width. With the right edge at
// 1280, a button 300 wide gets x = 1280 + 95 - 300 = 1075 and ends at 1375, 95 units off the
// screen.
double TaskView::bottomRightX(const platform::DisplayObject& o) const
{
    return rightEdge() + OVERHANG_RIGHT_BOTTOM - o.width();
}

double TaskView::bottomY(const platform::DisplayObject& o) const
{
    return bottomEdge() + OVERHANG_RIGHT_BOTTOM - o.height();
}

// Both get the same corner, so swapping one for the other does not make the control jump. The
// callers work the corner out from the live button's size, so the disabled image has to match that
// size to sit in the same corner.
void TaskView::placeAt(platform::DisplayObject& button, platform::DisplayObject& disabled, double x, double y)
{
    button.x = disabled.x = x;
    button.y = disabled.y = y;
}

// Needs every control and the board to exist, as it dereferences them all. Each place is computed
// from the edges and not from the previous place, so repeated calls do not add up.
void TaskView::updateOffset()
{
    anchorTopLeft(*mBtnBack);
    mBtnAppLink->y = bottomEdge() - mBtnAppLink->height() - BADGE_MARGIN;
    mProgressBar->y = topEdge() + PROGRESS_BAR_TOP;

    placeAt(*mBtnClear, *mBtnClearDisabled, bottomRightX(*mBtnClear), bottomY(*mBtnClear));
    placeAt(*mBtnRecognize, *mBtnRecognizeDisabled, bottomLeftX(), bottomY(*mBtnRecognize));
    // Accept shares its corner with recognize, here and in the second set, so a button state
    // should show only one of the two.
    placeAt(*mBtnAccept, *mBtnAcceptDisabled, bottomLeftX(), bottomY(*mBtnAccept));
    placeAt(*mBtnClear2, *mBtnClearDisabled2, bottomLeftX(), bottomY(*mBtnClear2));
    placeAt(*mBtnRecognize2, *mBtnRecognizeDisabled2, bottomRightX(*mBtnRecognize2), bottomY(*mBtnRecognize2));
    placeAt(*mBtnAccept2, *mBtnAcceptDisabled2, bottomRightX(*mBtnAccept2), bottomY(*mBtnAccept2));

    // The visible top-left corner, in board coordinates.
    mBoard->setKeepAliveCoordiantes(leftEdge() - BOARD_ORIGIN, topEdge() - BOARD_ORIGIN);
}

// --- life cycle ---

void TaskView::activate()
{
    mApp->mCurrentView = ScreenHost::VIEW_TASK;
    mBoard->resetBoard();
    setButtonsState(false, false, false, true, true, false);
    mBoard->activateKeepAlive();
    startFadeIn();
}

// Input is wired before the equation is requested, so buttons the engine shows from here on
// already have their handlers.
void TaskView::onFadeInEnd()
{
    enableInteractivity();
    mApp->mGameEngine->showTask();
}

void TaskView::deactivate()
{
    disableInteractivity();
    // Without this, a screen left during its fade-in would still reach onFadeInEnd, which would
    // wire the input and start a task behind the next screen.
    stopFadeIn();
    mBoard->deactivateKeepAlive();
    mBoard->disablePainting();
    visible = false;
}

void TaskView::enableInteractivity()
{
    mBtnBack->setEnabled(true);
    mBtnBack->listen(EventType::Click, this, &TaskView::onBackButtonClick);
    // Both sets: a hidden button takes no touch, so only the set in use can act.
    for (const auto& b : {mBtnClear, mBtnClear2})
        b->listen(EventType::Click, this, &TaskView::onClearButtonClick);
    for (const auto& b : {mBtnRecognize, mBtnRecognize2})
        b->listen(EventType::Click, this, &TaskView::onRecognizeButtonClick);
    for (const auto& b : {mBtnAccept, mBtnAccept2})
        b->listen(EventType::Click, this, &TaskView::onAcceptButtonClick);
}

// Mirrors enableInteractivity pair by pair: a button wired there but left out here would keep its
// handler after the screen is left.
void TaskView::disableInteractivity()
{
    mBtnBack->setEnabled(false);
    mBtnBack->unlisten(EventType::Click, this, &TaskView::onBackButtonClick);
    for (const auto& b : {mBtnClear, mBtnClear2})
        b->unlisten(EventType::Click, this, &TaskView::onClearButtonClick);
    for (const auto& b : {mBtnRecognize, mBtnRecognize2})
        b->unlisten(EventType::Click, this, &TaskView::onRecognizeButtonClick);
    for (const auto& b : {mBtnAccept, mBtnAccept2})
        b->unlisten(EventType::Click, this, &TaskView::onAcceptButtonClick);
    // The back key is taken at the start of the fade-in, not in enableInteractivity, but is given
    // back here, so leaving early releases it too.
    unlistenBackKey();
}

void TaskView::setButtonsState(bool clearVisible, bool recognizeVisible, bool acceptVisible, bool clearDisabledVisible,
                               bool recognizeDisabledVisible, bool acceptDisabledVisible)
{
    // The setting is read on every call, so a changed layout shows at the next one. Any value
    // other than 1 selects the plain set. In layout 1, the idle state of activate hides all six
    // plain controls and shows just mBtnClearDisabled2 and mBtnRecognizeDisabled2.
    const bool secondSet = mApp->mTaskViewButtonLayout == 1;
    auto apply = [&](bool inUse, platform::DisplayObject& clear, platform::DisplayObject& recognize,
                     platform::DisplayObject& accept, platform::DisplayObject& clearDisabled,
                     platform::DisplayObject& recognizeDisabled, platform::DisplayObject& acceptDisabled) {
        clear.visible = inUse && clearVisible;
        recognize.visible = inUse && recognizeVisible;
        accept.visible = inUse && acceptVisible;
        clearDisabled.visible = inUse && clearDisabledVisible;
        recognizeDisabled.visible = inUse && recognizeDisabledVisible;
        acceptDisabled.visible = inUse && acceptDisabledVisible;
    };
    apply(!secondSet, *mBtnClear, *mBtnRecognize, *mBtnAccept, *mBtnClearDisabled, *mBtnRecognizeDisabled,
          *mBtnAcceptDisabled);
    apply(secondSet, *mBtnClear2, *mBtnRecognize2, *mBtnAccept2, *mBtnClearDisabled2, *mBtnRecognizeDisabled2,
          *mBtnAcceptDisabled2);
}

void TaskView::goBackToMainMenu()
{
    GameEngine& engine = *mApp->mGameEngine;
    // Stopped first, so that no pending transition fires once the screen is left.
    engine.mBoardTransitionTimer.stop();
    engine.endSeries();
    deactivate();
    mApp->mMainView->activate();
}

// --- presses ---

void TaskView::onBackButtonClick()
{
    goBackToMainMenu();
}

void TaskView::onClearButtonClick()
{
    mApp->mGameEngine->clearBoard();
}

void TaskView::onRecognizeButtonClick()
{
    mApp->mGameEngine->recognize();
}

void TaskView::onAcceptButtonClick()
{
    mApp->mGameEngine->acceptCheck();
}

void TaskView::onAppLinkClick()
{
    // The screen stays active and the series is not ended, as neither deactivate nor the engine is
    // called.
    openStorePage(STORE_ID_PONDREL);
}
