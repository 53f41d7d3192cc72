/*
 * Builds the start scene back to front, since child order is drawing order, and then works by
 * visibility: the buttons of all four modes overlap in one column, and those of the mode held in
 * the game engine are shown, in the set that fits the notation. activate resets the scene, picks
 * the buttons and starts the fade-in; its end starts music and animation and wires input, and
 * deactivate undoes this before another screen is activated. Star rows and mode buttons are
 * matched by index, so the order in their tables carries meaning.
 */
#include "views/MainView.h"

#include <cmath>

#include "platform/Platform.h"
#include "utils/AssetFactory.h"
#include "utils/BitmapSprite.h"
#include "utils/GameEngine.h"
#include "utils/RotatingImage.h"
#include "utils/SoundManager.h"
#include "utils/StarContainer.h"
#include "views/InfoView.h"
#include "views/ScreenHost.h"
#include "views/TaskView.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_StartGameButton.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/views/ZV_GameView.h"

using platform::EventType;
using platform::PushButtonPtr;

namespace {

// The column of task-type buttons and the gaps around it, in design units.
constexpr double BUTTON_X = 10;
constexpr double FIRST_ROW_Y = 180;
constexpr double ROW_GAP = 15;
constexpr double STARS_DX = 15;
constexpr double STARS_DY = 10;
constexpr double TABS_GAP_Y = 20;
constexpr double TAB_GAP_X = 30;
// A press on the sun shorter than this and moved less than SUN_TAP_MOVE along both axes is a tap.
constexpr double SUN_TAP_MS = 800;
constexpr double SUN_TAP_MOVE = 20;
// Clouds leave when their right edge passes this x and come back at GAME_WIDTH + this; they come
// back within CLOUD_BAND units below the visible top edge.
constexpr double CLOUD_WRAP = 110;
constexpr double CLOUD_BAND = 70;
// The game slots end this far left of the design space's right edge; the disabled slot images
// stand this much further left.
constexpr double SLOT_MARGIN = 20;
constexpr double DISABLED_SLOT_DX = 14;

void show(const platform::DisplayObjectPtr& o, bool on)
{
    o->visible = on;
}

} // namespace

MainView::MainView(ScreenHost& app) : Screen(app)
{
    // Background and tree, behind every control.
    mImgBg = makeBackground(AssetFactory::ImgBg, false);
    addChild(mImgBg);
    mImgTreeTrunk = AssetFactory::create(AssetFactory::ImgTreeTrunk, false);
    mImgTreeTrunk->x = 940;
    mImgTreeTrunk->y = 590;
    addChild(mImgTreeTrunk);
    mTreeLeavesT = std::make_shared<RotatingImage>(AssetFactory::create(AssetFactory::ImgTreeLeavesT, false), 0.5, 940, 530);
    mTreeLeavesLT = std::make_shared<RotatingImage>(AssetFactory::create(AssetFactory::ImgTreeLeavesLT, false), -1, 910, 595);
    mTreeLeavesL = std::make_shared<RotatingImage>(AssetFactory::create(AssetFactory::ImgTreeLeavesL, false), 0.5, 875, 630);
    mTreeLeavesR = std::make_shared<RotatingImage>(AssetFactory::create(AssetFactory::ImgTreeLeavesR, false), -1, 1010, 610);
    for (const auto& leaves : {mTreeLeavesT, mTreeLeavesLT, mTreeLeavesL, mTreeLeavesR})
        addChild(leaves);

    mBtnInfo = makeButton(AssetFactory::ImgBtnInfo, AssetFactory::ImgBtnInfoH);
    addChild(mBtnInfo);

    // Task-type buttons: live ones have a pressed look, inert ones one image for every look.
    mBtnPlus1 = makeButton(AssetFactory::ImgBtnPlus1, AssetFactory::ImgBtnPlus1H);
    mBtnPlus2 = makeButton(AssetFactory::ImgBtnPlus2, AssetFactory::ImgBtnPlus2H);
    mBtnPlus3 = makeSingleImageButton(AssetFactory::ImgBtnPlus3);
    mBtnMinus1 = makeSingleImageButton(AssetFactory::ImgBtnMinus1);
    mBtnMinus2 = makeSingleImageButton(AssetFactory::ImgBtnMinus2);
    mBtnMinus3 = makeButton(AssetFactory::ImgBtnMinus3, AssetFactory::ImgBtnMinus3H);
    mBtnMultiply1 = makeSingleImageButton(AssetFactory::ImgBtnMultiply1);
    mBtnMultiply2 = makeButton(AssetFactory::ImgBtnMultiply2, AssetFactory::ImgBtnMultiply2H);
    mBtnMultiply3 = makeSingleImageButton(AssetFactory::ImgBtnMultiply3);
    mBtnMultiply1_EN = makeSingleImageButton(AssetFactory::ImgBtnMultiply1_EN);
    mBtnMultiply2_EN = makeButton(AssetFactory::ImgBtnMultiply2_EN, AssetFactory::ImgBtnMultiply2H_EN);
    mBtnMultiply3_EN = makeSingleImageButton(AssetFactory::ImgBtnMultiply3_EN);
    mBtnDivide1 = makeSingleImageButton(AssetFactory::ImgBtnDivide1);
    mBtnDivide2 = makeSingleImageButton(AssetFactory::ImgBtnDivide2);
    mBtnDivide3 = makeButton(AssetFactory::ImgBtnDivide3, AssetFactory::ImgBtnDivide3H);
    mBtnDivide1_EN = makeSingleImageButton(AssetFactory::ImgBtnDivide1_EN);
    mBtnDivide2_EN = makeSingleImageButton(AssetFactory::ImgBtnDivide2_EN);
    mBtnDivide3_EN = makeButton(AssetFactory::ImgBtnDivide3_EN, AssetFactory::ImgBtnDivide3H_EN);

    // One column per mode; the _EN set takes the places computed from the plain set.
    const std::array<ModeButtons, 4> columns = modeButtons();
    // Addresses of the members, so the loop can fill them by index. The index is the task type,
    // mode times three plus row: mode 2, row 1 gives 7, the eighth entry, mStarsMultiply2.
    const std::array<std::shared_ptr<StarContainer>*, 12> stars = {
        &mStarsPlus1,     &mStarsPlus2,     &mStarsPlus3,     &mStarsMinus1,  &mStarsMinus2,  &mStarsMinus3,
        &mStarsMultiply1, &mStarsMultiply2, &mStarsMultiply3, &mStarsDivide1, &mStarsDivide2, &mStarsDivide3};
    for (size_t mode = 0; mode < columns.size(); ++mode) {
        const ModeButtons& c = columns[mode];
        // Each column starts again at the top, and only the plain set's heights advance it. With
        // buttons 100 high the rows stand at 180, 295 and 410.
        double y = FIRST_ROW_Y;
        for (size_t row = 0; row < 3; ++row) {
            c.plain[row]->x = BUTTON_X;
            c.plain[row]->y = y;
            if (c.en[row]) {
                c.en[row]->x = BUTTON_X;
                c.en[row]->y = y;
            }
            y += c.plain[row]->height() + ROW_GAP;
        }
        // Built disabled, like every push button of the screen: enableInteractivity turns on the live ones.
        for (const PushButtonPtr& b : c.plain) {
            b->setEnabled(false);
            addChild(b);
        }
        for (const PushButtonPtr& b : c.en) {
            if (b) {
                b->setEnabled(false);
                addChild(b);
            }
        }
        // Runs after the placing loop, because the stars take their position from the placed
        // button. One star row serves both sets: beside a button 200 wide it starts at x 225.
        for (size_t row = 0; row < 3; ++row) {
            const PushButtonPtr& b = c.plain[row];
            const size_t taskType = mode * 3 + row;
            *stars[taskType] = std::make_shared<StarContainer>(b->x + b->width() + STARS_DX, b->y + STARS_DY,
                                                               static_cast<int>(taskType), app);
            addChild(*stars[taskType]);
        }
    }

    // Tabs in one row under the third row of buttons; each tab directly followed by its mark.
    mBtnPlusMode = makeButton(AssetFactory::ImgBtnPlusMode, AssetFactory::ImgBtnPlusModeH);
    mBtnMinusMode = makeButton(AssetFactory::ImgBtnMinusMode, AssetFactory::ImgBtnMinusModeH);
    mBtnMultiplyMode = makeButton(AssetFactory::ImgBtnMultiplyMode, AssetFactory::ImgBtnMultiplyModeH);
    mBtnMultiplyMode_EN = makeButton(AssetFactory::ImgBtnMultiplyMode_EN, AssetFactory::ImgBtnMultiplyModeH_EN);
    mBtnDivideMode = makeButton(AssetFactory::ImgBtnDivideMode, AssetFactory::ImgBtnDivideModeH);
    mBtnDivideMode_EN = makeButton(AssetFactory::ImgBtnDivideMode_EN, AssetFactory::ImgBtnDivideModeH_EN);
    mImgPlusModeActive = AssetFactory::create(AssetFactory::ImgBtnPlusModeH, true);
    mImgMinusModeActive = AssetFactory::create(AssetFactory::ImgBtnMinusModeH, true);
    mImgMultiplyModeActive = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH, true);
    mImgMultiplyModeActive_EN = AssetFactory::create(AssetFactory::ImgBtnMultiplyModeH_EN, true);
    mImgDivideModeActive = AssetFactory::create(AssetFactory::ImgBtnDivideModeH, true);
    mImgDivideModeActive_EN = AssetFactory::create(AssetFactory::ImgBtnDivideModeH_EN, true);
    // Both lines are measured from third-row buttons, so the columns have to be placed before.
    // With buttons 100 high, 410 + 100 + 20 gives 530.
    const double tabsY = mBtnPlus3->y + mBtnPlus3->height() + TABS_GAP_Y;
    const double multiplyTabsY = mBtnMultiply3->y + mBtnMultiply3->height() + TABS_GAP_Y;
    auto place = [](const platform::DisplayObjectPtr& o, double x, double y) {
        o->x = x;
        o->y = y;
    };
    place(mBtnPlusMode, BUTTON_X, tabsY);
    // From here each tab reads the x and width of the one before it, so these calls have to run
    // from left to right.
    place(mBtnMinusMode, mBtnPlusMode->x + mBtnPlusMode->width() + TAB_GAP_X, tabsY);
    place(mBtnMultiplyMode, mBtnMinusMode->x + mBtnMinusMode->width() + TAB_GAP_X, multiplyTabsY);
    place(mBtnDivideMode, mBtnMultiplyMode->x + mBtnMultiplyMode->width() + TAB_GAP_X, tabsY);
    place(mBtnMultiplyMode_EN, mBtnMultiplyMode->x, mBtnMultiplyMode->y);
    place(mBtnDivideMode_EN, mBtnDivideMode->x, mBtnDivideMode->y);
    place(mImgPlusModeActive, mBtnPlusMode->x, mBtnPlusMode->y);
    place(mImgMinusModeActive, mBtnMinusMode->x, mBtnMinusMode->y);
    place(mImgMultiplyModeActive, mBtnMultiplyMode->x, mBtnMultiplyMode->y);
    place(mImgMultiplyModeActive_EN, mBtnMultiplyMode->x, mBtnMultiplyMode->y);
    place(mImgDivideModeActive, mBtnDivideMode->x, mBtnDivideMode->y);
    place(mImgDivideModeActive_EN, mBtnDivideMode->x, mBtnDivideMode->y);
    addChild(mBtnPlusMode);
    addChild(mImgPlusModeActive);
    addChild(mBtnMinusMode);
    addChild(mImgMinusModeActive);
    addChild(mBtnMultiplyMode);
    addChild(mImgMultiplyModeActive);
    addChild(mBtnMultiplyMode_EN);
    addChild(mImgMultiplyModeActive_EN);
    addChild(mBtnDivideMode);
    addChild(mImgDivideModeActive);
    addChild(mBtnDivideMode_EN);
    addChild(mImgDivideModeActive_EN);

    // The sun in front of the controls; the clouds in front of everything. Both go to their start
    // places below.
    mSun = std::make_shared<RotatingImage>(AssetFactory::create(AssetFactory::ImgSun, false), 0.5, SUN_START_X,
                                           SUN_START_Y);
    addChild(mSun);

    // The game slots, in front of the sun and behind the clouds.
    auto slotButton = [] {
        return makeButtonNormalHitArea(ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_1, true),
                                       ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_1_H, true));
    };
    mZorvelBtn_1 = slotButton();
    mZorvelBtn_2 = slotButton();
    // Connected once and for good: a slot answers whenever it is shown, during the fade-in too.
    mZorvelBtn_1->listen(EventType::Click, this, &MainView::onZorvelBtn_1Click);
    mZorvelBtn_2->listen(EventType::Click, this, &MainView::onZorvelBtn_2Click);
    // The last argument is the same level number that the click handler passes to startGameLevel:
    // 0 for the first slot, 1 for the second.
    mZorvelBtn_1_Container = std::make_shared<ZV_StartGameButton>(*app.mZVGameEngine, mZorvelBtn_1, 0);
    mZorvelBtn_2_Container = std::make_shared<ZV_StartGameButton>(*app.mZVGameEngine, mZorvelBtn_2, 1);
    // With a button 150 wide the slot starts at GAME_WIDTH - 170 and the disabled image at
    // GAME_WIDTH - 184.
    const double slotX = ScreenHost::GAME_WIDTH - SLOT_MARGIN - mZorvelBtn_1->width();
    place(mZorvelBtn_1_Container, slotX, mBtnPlus1->y);
    place(mZorvelBtn_2_Container, slotX, mBtnMinus3->y);
    mZorvelImgDisabled_1 = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Disabled, false);
    mZorvelImgDisabled_2 = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Disabled, false);
    mZorvelImgDisabled_3 = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_Disabled, false);
    place(mZorvelImgDisabled_1, slotX - DISABLED_SLOT_DX, mBtnPlus1->y);
    place(mZorvelImgDisabled_2, slotX - DISABLED_SLOT_DX, mBtnPlus2->y);
    place(mZorvelImgDisabled_3, slotX - DISABLED_SLOT_DX, mBtnPlus3->y);
    addChild(mZorvelBtn_1_Container);
    addChild(mZorvelImgDisabled_1);
    addChild(mZorvelImgDisabled_2);
    addChild(mZorvelImgDisabled_3);
    addChild(mZorvelBtn_2_Container);

    mCloud1 = std::make_shared<BitmapSprite>(AssetFactory::create(AssetFactory::ImgCloud1, false), 0, 0);
    mCloud2 = std::make_shared<BitmapSprite>(AssetFactory::create(AssetFactory::ImgCloud2, false), 0, 0);
    mCloud3Small = std::make_shared<BitmapSprite>(AssetFactory::create(AssetFactory::ImgCloud3Small, false), 0, 0);
    mCloud4Small = std::make_shared<BitmapSprite>(AssetFactory::create(AssetFactory::ImgCloud4Small, false), 0, 0);
    for (const auto& cloud : {mCloud3Small, mCloud4Small, mCloud1, mCloud2})
        addChild(cloud);
    resetPositionOfDraggableObjects();
    // Has to follow the last addChild: it is the index of the front-most child, where
    // startCloudDrag puts the cloud it picks up.
    mLastCloudIndex = numChildren() - 1;

    mCloudAnimationTimer.listen(EventType::Timer, this, &MainView::animateClouds);

    for (const PushButtonPtr& b : {mBtnInfo, mBtnPlusMode, mBtnMinusMode, mBtnMultiplyMode, mBtnMultiplyMode_EN,
                                   mBtnDivideMode, mBtnDivideMode_EN})
        b->setEnabled(false);

    updateOffset();
}

MainView::~MainView() = default;

// In task-type order, like the list in the constructor. activateCurrentGameEngineButtons picks an
// entry by mode times three plus row, so a changed order would show stars beside the wrong button.
std::array<StarContainer*, 12> MainView::starRows() const
{
    return {mStarsPlus1.get(),     mStarsPlus2.get(),     mStarsPlus3.get(),     mStarsMinus1.get(),
            mStarsMinus2.get(),    mStarsMinus3.get(),    mStarsMultiply1.get(), mStarsMultiply2.get(),
            mStarsMultiply3.get(), mStarsDivide1.get(),   mStarsDivide2.get(),   mStarsDivide3.get()};
}

// The position of a column is its mode number, compared with the engine's current mode, so the
// order here has to agree with GameEngine's mode constants. An empty second set means null
// pointers, which callers test before use.
std::array<MainView::ModeButtons, 4> MainView::modeButtons() const
{
    return {{
        {{mBtnPlus1, mBtnPlus2, mBtnPlus3}, {}},
        {{mBtnMinus1, mBtnMinus2, mBtnMinus3}, {}},
        {{mBtnMultiply1, mBtnMultiply2, mBtnMultiply3}, {mBtnMultiply1_EN, mBtnMultiply2_EN, mBtnMultiply3_EN}},
        {{mBtnDivide1, mBtnDivide2, mBtnDivide3}, {mBtnDivide1_EN, mBtnDivide2_EN, mBtnDivide3_EN}},
    }};
}

std::array<RotatingImage*, 4> MainView::treeLeaves() const
{
    return {mTreeLeavesLT.get(), mTreeLeavesL.get(), mTreeLeavesT.get(), mTreeLeavesR.get()};
}

// Each entry holds the cloud, the distance it drifts left per timer tick, and its start x and y,
// with y counted from the visible top edge. The start heights stay within 0 to CLOUD_BAND; the 70
// of mCloud2 is exactly the limit and still counts as inside in updateOffset.
std::array<MainView::CloudMotion, 4> MainView::clouds() const
{
    return {{
        {mCloud1.get(), 1.2, 60, 20},
        {mCloud2.get(), 1, 500, 70},
        {mCloud3Small.get(), 0.8, 915, 5},
        {mCloud4Small.get(), 0.6, 1400, 50},
    }};
}

// Inert buttons are absent and so keep the disabled state from the constructor. Both notation sets
// are listed with the same handlers, so a change of notation needs no rewiring.
std::array<MainView::Control, 14> MainView::controls() const
{
    return {{
        {mBtnInfo.get(), &MainView::onInfoButtonClick},
        {mBtnPlus1.get(), &MainView::onBtnPlus1Click},
        {mBtnPlus2.get(), &MainView::onBtnPlus2Click},
        {mBtnMinus3.get(), &MainView::onBtnMinus3Click},
        {mBtnMultiply2.get(), &MainView::onBtnMultiply2Click},
        {mBtnMultiply2_EN.get(), &MainView::onBtnMultiply2Click},
        {mBtnDivide3.get(), &MainView::onBtnDivide3Click},
        {mBtnDivide3_EN.get(), &MainView::onBtnDivide3Click},
        {mBtnPlusMode.get(), &MainView::onBtnPlusModeClick},
        {mBtnMinusMode.get(), &MainView::onBtnMinusModeClick},
        {mBtnMultiplyMode.get(), &MainView::onBtnMultiplyModeClick},
        {mBtnMultiplyMode_EN.get(), &MainView::onBtnMultiplyModeClick},
        {mBtnDivideMode.get(), &MainView::onBtnDivideModeClick},
        {mBtnDivideMode_EN.get(), &MainView::onBtnDivideModeClick},
    }};
}

// --- life cycle ---

void MainView::activate()
{
    mApp->mCurrentView = ScreenHost::VIEW_MAIN;
    showContent();
}

void MainView::showContent()
{
    resetPositionOfDraggableObjects();
    activateCurrentGameEngineButtons();
    startFadeIn();
}

void MainView::onFadeInEnd()
{
    // The back key was only held for the fade-in (a quick second back, meant for the screen just
    // left, must not quit the program); from now on it is the platform's again.
    unlistenBackKey();
    // An app deactivated during the fade-in gets neither music nor animation from here; input is
    // wired all the same.
    if (!mApp->mAppIsDeactivated) {
        mApp->mSoundManager->playBgMusic();
        startAnimation();
    }
    enableInteractivity();
    mApp->removeBackground();
}

void MainView::deactivate(bool stopMusic)
{
    disableInteractivity();
    // A game slot can be pressed before the fade-in has ended. Without this call onFadeInEnd could
    // still run and start music, animation and input behind the next screen.
    stopFadeIn();
    // Needed for the same early exit: onFadeInEnd, which otherwise gives the back key up, has not
    // run then.
    unlistenBackKey();
    if (stopMusic)
        mApp->mSoundManager->stopBgMusic();
    stopAnimation();
    visible = false;
}

void MainView::updateOffset()
{
    mBtnInfo->x = rightEdge() - mBtnInfo->width();
    mBtnInfo->y = bottomEdge() - mBtnInfo->height();
    placeSunAtStart();
    const double low = topEdge();
    const double high = CLOUD_BAND + topEdge();
    // A cloud keeps its place unless it lies outside the band below the new top edge; x is not
    // touched. If the edge goes from 0 to -40, the band becomes -40 to 30: a cloud at 20 stays,
    // while mCloud1 at 50 goes to 20 - 40 = -20.
    for (const CloudMotion& c : clouds())
        if (c.cloud->y < low || c.cloud->y > high)
            c.cloud->y = c.startY + topEdge();
}

void MainView::placeSunAtStart()
{
    // Keeps the sun's distance to the visible top right corner. With 50 more units visible on the
    // right and 30 more above, it stands 50 right of and 30 above its start constants.
    mSun->setNewCoordinates(SUN_START_X + (rightEdge() - ScreenHost::GAME_WIDTH), SUN_START_Y + topEdge());
}

// Unlike updateOffset, moves every cloud whatever its height and resets x too. The constructor
// relies on it to give the clouds, built at 0, 0, their places.
void MainView::resetPositionOfDraggableObjects()
{
    placeSunAtStart();
    for (const CloudMotion& c : clouds()) {
        c.cloud->x = c.startX;
        c.cloud->y = c.startY + topEdge();
    }
}

// Hidden buttons are enabled and wired too, so a tab press only has to change visibility.
void MainView::enableInteractivity()
{
    for (const Control& c : controls()) {
        c.button->setEnabled(true);
        c.button->listen(EventType::Click, this, c.handler);
    }
    mSun->listen(EventType::PointerDown, this, &MainView::startSunDrag);
    mSun->listen(EventType::PointerUp, this, &MainView::stopSunDrag);
    // Leaving the sun ends the drag like a release, so one press can bring both events;
    // stopSunDrag acts on the first only.
    mSun->listen(EventType::PointerOut, this, &MainView::stopSunDrag);
    for (const CloudMotion& c : clouds()) {
        c.cloud->listen(EventType::PointerDown, this, &MainView::startCloudDrag);
        c.cloud->listen(EventType::PointerUp, this, &MainView::stopCloudDrag);
        c.cloud->listen(EventType::PointerOut, this, &MainView::stopCloudDrag);
    }
    for (RotatingImage* leaves : treeLeaves())
        leaves->listen(EventType::Click, this, &MainView::onTreeLeavesClick);
}

// Has to undo enableInteractivity pair by pair, with the same event and handler. The game slots
// are not touched: they stay connected, and hiding the screen is what takes them out of reach.
void MainView::disableInteractivity()
{
    for (const Control& c : controls()) {
        c.button->setEnabled(false);
        c.button->unlisten(EventType::Click, this, c.handler);
    }
    mSun->unlisten(EventType::PointerDown, this, &MainView::startSunDrag);
    mSun->unlisten(EventType::PointerUp, this, &MainView::stopSunDrag);
    mSun->unlisten(EventType::PointerOut, this, &MainView::stopSunDrag);
    for (const CloudMotion& c : clouds()) {
        c.cloud->unlisten(EventType::PointerDown, this, &MainView::startCloudDrag);
        c.cloud->unlisten(EventType::PointerUp, this, &MainView::stopCloudDrag);
        c.cloud->unlisten(EventType::PointerOut, this, &MainView::stopCloudDrag);
    }
    for (RotatingImage* leaves : treeLeaves())
        leaves->unlisten(EventType::Click, this, &MainView::onTreeLeavesClick);
}

void MainView::startAnimation()
{
    mSun->startAnimation();
    for (RotatingImage* leaves : treeLeaves())
        leaves->startAnimation();
    mCloudAnimationTimer.start();
    // Rows of hidden modes are started as well, so a tab press needs no start of its own.
    for (StarContainer* row : starRows())
        row->startAnimation();
}

void MainView::stopAnimation()
{
    mSun->stopAnimation();
    for (RotatingImage* leaves : treeLeaves())
        leaves->stopAnimation();
    mCloudAnimationTimer.stop();
    for (StarContainer* row : starRows())
        row->stopAnimation();
}

void MainView::updateStarsVisibility()
{
    for (StarContainer* row : starRows())
        row->setStarVisibility();
}

// Refreshes both slots whichever tab is current; InfoView calls it after a reset, while this
// screen is hidden.
void MainView::updateZorvelGameButtons()
{
    mZorvelBtn_1_Container->update();
    mZorvelBtn_2_Container->update();
}

// --- tabs and task types ---

void MainView::activateCurrentGameEngineButtons()
{
    const int m = mApp->mGameEngine->mCurrentTaskMode;
    const bool en = mApp->mMathLocalization == 1;
    const std::array<StarContainer*, 12> rows = starRows();
    const std::array<ModeButtons, 4> columns = modeButtons();
    for (size_t mode = 0; mode < columns.size(); ++mode) {
        const bool current = static_cast<int>(mode) == m;
        const ModeButtons& c = columns[mode];
        for (size_t row = 0; row < 3; ++row) {
            const bool hasEnSet = c.en[row] != nullptr;
            // Plus and minus show their plain buttons in either notation, as they have no second
            // set. For multiply under notation 1 the plain buttons are hidden and the _EN ones
            // take their place; under notation 2 it is the reverse.
            show(c.plain[row], current && !(hasEnSet && en));
            if (hasEnSet)
                show(c.en[row], current && en);
            rows[mode * 3 + row]->visible = current;
        }
    }

    // The current tab shows its mark in place of its button.
    show(mBtnPlusMode, m != GameEngine::PLUS_MODE);
    show(mImgPlusModeActive, m == GameEngine::PLUS_MODE);
    show(mBtnMinusMode, m != GameEngine::MINUS_MODE);
    show(mImgMinusModeActive, m == GameEngine::MINUS_MODE);
    const bool multiply = m == GameEngine::MULTIPLY_MODE;
    const bool divide = m == GameEngine::DIVIDE_MODE;
    // Two yes-or-no values give four cases, and each of the four multiply objects covers one, so
    // exactly one of them shows. With notation 1 and minus current it is mBtnMultiplyMode_EN.
    // Divide works the same way.
    show(mBtnMultiplyMode, !en && !multiply);
    show(mImgMultiplyModeActive, !en && multiply);
    show(mBtnMultiplyMode_EN, en && !multiply);
    show(mImgMultiplyModeActive_EN, en && multiply);
    show(mBtnDivideMode, !en && !divide);
    show(mImgDivideModeActive, !en && divide);
    show(mBtnDivideMode_EN, en && !divide);
    show(mImgDivideModeActive_EN, en && divide);

    // The game slots: level 0 on the first row under plus, level 1 on the third under minus, the
    // disabled image on every other row.
    const bool plus = m == GameEngine::PLUS_MODE;
    const bool minus = m == GameEngine::MINUS_MODE;
    // Slot and disabled image of a row get opposite values, apart from the second row, which has
    // no slot. Under multiply or divide all three disabled images show.
    show(mZorvelBtn_1_Container, plus);
    show(mZorvelImgDisabled_1, !plus);
    show(mZorvelImgDisabled_2, true);
    show(mZorvelBtn_2_Container, minus);
    show(mZorvelImgDisabled_3, !minus);
}

// The mode is kept in the engine and not here, so showContent finds the same tab on the next
// visit. It has to be stored first, because the button choice reads it back.
void MainView::setMode(int mode)
{
    mApp->mGameEngine->mCurrentTaskMode = mode;
    activateCurrentGameEngineButtons();
}

void MainView::onBtnPlusModeClick()
{
    setMode(GameEngine::PLUS_MODE);
}

void MainView::onBtnMinusModeClick()
{
    setMode(GameEngine::MINUS_MODE);
}

void MainView::onBtnMultiplyModeClick()
{
    setMode(GameEngine::MULTIPLY_MODE);
}

void MainView::onBtnDivideModeClick()
{
    setMode(GameEngine::DIVIDE_MODE);
}

// The engine is started before the task screen is activated, so that the screen opens on the
// chosen task type. The music stops here, unlike on the way to the info screen.
void MainView::startTaskType(int taskType)
{
    deactivate(true);
    mApp->mGameEngine->start(taskType);
    mApp->mTaskView->activate();
}

void MainView::onBtnPlus1Click()
{
    startTaskType(GameEngine::TASK_TYPE_PLUS_1);
}

void MainView::onBtnPlus2Click()
{
    startTaskType(GameEngine::TASK_TYPE_PLUS_2);
}

void MainView::onBtnMinus3Click()
{
    startTaskType(GameEngine::TASK_TYPE_MINUS_3);
}

void MainView::onBtnMultiply2Click()
{
    startTaskType(GameEngine::TASK_TYPE_MULTIPLY_2);
}

void MainView::onBtnDivide3Click()
{
    startTaskType(GameEngine::TASK_TYPE_DIVIDE_3);
}

// level is used directly as an index into ZV_TaskManager::LEVELS, so callers must pass a valid
// one; the two slots pass 0 and 1.
void MainView::startGameLevel(unsigned level)
{
    // Recorded first, so that a star sound ending later does not bring the music back into the game.
    mApp->mCurrentView = ScreenHost::VIEW_GAME_ZORVEL;
    deactivate(true);
    // The level's whole configuration on every press, then its mode and the asked place.
    mApp->mZVGameEngine->mTaskManager->startLevel(ZV_TaskManager::LEVELS[level]);
    mApp->mZVGameView->activate(level);
}

void MainView::onZorvelBtn_1Click()
{
    startGameLevel(0);
}

void MainView::onZorvelBtn_2Click()
{
    startGameLevel(1);
}

void MainView::onInfoButtonClick()
{
    // The music plays on into the info screen.
    deactivate();
    mApp->mInfoView->activate();
}

// --- scene ---

void MainView::startSunDrag(platform::PointerEvent&)
{
    mSun->startDrag();
    mSunLastX = mSun->x;
    mSunLastY = mSun->y;
    mSunDragStartTime = platform::getTimer();
    mSunPressed = true;
}

void MainView::stopSunDrag(platform::PointerEvent&)
{
    // PointerOut also comes when a pointer merely passes over, and may follow a PointerUp. Without
    // this test the second event of a tap could toggle the rotation again and cancel the first.
    if (!mSunPressed)
        return;
    mSunPressed = false;
    mSun->stopDrag();
    const bool quick = platform::getTimer() - mSunDragStartTime < SUN_TAP_MS;
    // Each axis is tested alone: a press of 300 ms that moved 5 and 12 units is a tap, one that
    // moved 5 and 25 is a drag. The limits themselves are excluded, so exactly 800 ms is no tap.
    const bool still = std::abs(mSun->x - mSunLastX) < SUN_TAP_MOVE && std::abs(mSun->y - mSunLastY) < SUN_TAP_MOVE;
    if (quick && still)
        mSun->toggleRotation(true);
}

void MainView::startCloudDrag(platform::PointerEvent& e)
{
    auto* cloud = dynamic_cast<BitmapSprite*>(e.currentTarget);
    if (!cloud)
        return;
    cloud->startDrag();
    // Makes animateClouds skip this cloud, which would otherwise pull it away from the pointer on
    // every tick.
    cloud->mDragMode = true;
    // Brings the cloud in front of the other three. The clouds hold the last four places among the
    // children, so the rest of the screen keeps its order.
    setChildIndex(cloud, mLastCloudIndex);
}

void MainView::stopCloudDrag(platform::PointerEvent& e)
{
    auto* cloud = dynamic_cast<BitmapSprite*>(e.currentTarget);
    if (!cloud)
        return;
    cloud->stopDrag();
    // The next timer tick drifts the cloud on from where it was dropped. A height outside the band
    // is kept until the cloud wraps, updateOffset runs or the screen is shown anew.
    cloud->mDragMode = false;
}

void MainView::onTreeLeavesClick(platform::PointerEvent& e)
{
    // Each part of the tree is toggled on its own. The leaves are not dragged, so a plain Click is
    // enough, without the sun's time and distance test.
    if (auto* leaves = dynamic_cast<RotatingImage*>(e.currentTarget))
        leaves->toggleRotation(true);
}

void MainView::animateClouds()
{
    for (const CloudMotion& c : clouds()) {
        BitmapSprite& cloud = *c.cloud;
        if (cloud.mDragMode)
            continue;
        cloud.x -= c.speed;
        // Tests the right edge, not x: a cloud 200 wide wraps once its x drops below -310, and
        // starts again with its left edge at GAME_WIDTH + 110.
        if (cloud.x + cloud.width() < -CLOUD_WRAP) {
            cloud.x = ScreenHost::GAME_WIDTH + CLOUD_WRAP;
            // Picks a new height on each round, inside the band that updateOffset accepts: a
            // random value of 0.5 puts the cloud 35 below the visible top edge.
            cloud.y = CLOUD_BAND * platform::random() + topEdge();
        }
    }
}
