#pragma once
// The main screen: operation tabs, the task-type buttons of the current operation with their star
// rows, the info button and the animated scene (sun, tree, clouds) that the child can play with.
#include <array>
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Events.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "views/Screen.h"

class BitmapSprite;
class RotatingImage;
class StarContainer;
class ZV_StartGameButton;

class MainView : public Screen {
public:
    // Builds every control (push buttons disabled) and the scene; hidden until activate.
    explicit MainView(ScreenHost& app);
    ~MainView() override;

    // Records the main screen as shown and fades it in on the current tab.
    void activate();
    // Input off, a running fade-in stopped, the music stopped when asked, the scene stopped, hidden.
    void deactivate(bool stopMusic = false);
    // Re-anchors the info button to the bottom-right corner and the sun and clouds to the top edge.
    void updateOffset();
    // The info button, the live task-type buttons, the tabs and the scene's handlers on.
    void enableInteractivity();
    // The exact reverse of enableInteractivity.
    void disableInteractivity();
    // Starts the sun, the leaves, the cloud drift and the twelve star rows.
    void startAnimation();
    // Stops the same.
    void stopAnimation();
    // Each of the twelve star rows re-reads its task type's progress and shows its stars.
    void updateStarsVisibility();
    // The sun and the clouds back to their start places.
    void resetPositionOfDraggableObjects();
    // Both game slots show their level's stars again (after a won level and after a reset).
    void updateZorvelGameButtons();

    // Task-type buttons, by task type; multiply and divide have an _EN set for notation 1.
    platform::PushButtonPtr mBtnPlus1, mBtnPlus2, mBtnPlus3;
    platform::PushButtonPtr mBtnMinus1, mBtnMinus2, mBtnMinus3;
    platform::PushButtonPtr mBtnMultiply1, mBtnMultiply2, mBtnMultiply3;
    platform::PushButtonPtr mBtnMultiply1_EN, mBtnMultiply2_EN, mBtnMultiply3_EN;
    platform::PushButtonPtr mBtnDivide1, mBtnDivide2, mBtnDivide3;
    platform::PushButtonPtr mBtnDivide1_EN, mBtnDivide2_EN, mBtnDivide3_EN;
    // Star rows, by task type.
    std::shared_ptr<StarContainer> mStarsPlus1, mStarsPlus2, mStarsPlus3;
    std::shared_ptr<StarContainer> mStarsMinus1, mStarsMinus2, mStarsMinus3;
    std::shared_ptr<StarContainer> mStarsMultiply1, mStarsMultiply2, mStarsMultiply3;
    std::shared_ptr<StarContainer> mStarsDivide1, mStarsDivide2, mStarsDivide3;
    // Tab buttons and the marks of the current tab (a plain copy of the tab's pressed image).
    platform::PushButtonPtr mBtnPlusMode, mBtnMinusMode;
    platform::PushButtonPtr mBtnMultiplyMode, mBtnMultiplyMode_EN, mBtnDivideMode, mBtnDivideMode_EN;
    platform::BitmapPtr mImgPlusModeActive, mImgMinusModeActive;
    platform::BitmapPtr mImgMultiplyModeActive, mImgMultiplyModeActive_EN;
    platform::BitmapPtr mImgDivideModeActive, mImgDivideModeActive_EN;
    // Bottom-right corner, flush with the screen edges.
    platform::PushButtonPtr mBtnInfo;
    // The game slots at the right, fixed in the design space: the start buttons of level 0 (on the
    // row of the first task type, under the plus tab) and level 1 (on the third row, under the
    // minus tab) with their push buttons, and the disabled slot images of rows 1 to 3, 14 units
    // further left. A start button answers whenever it is shown, from the fade-in's first tick.
    std::shared_ptr<ZV_StartGameButton> mZorvelBtn_1_Container, mZorvelBtn_2_Container;
    platform::PushButtonPtr mZorvelBtn_1, mZorvelBtn_2;
    platform::BitmapPtr mZorvelImgDisabled_1, mZorvelImgDisabled_2, mZorvelImgDisabled_3;

    // The scene.
    platform::BitmapPtr mImgBg;
    platform::BitmapPtr mImgTreeTrunk;
    std::shared_ptr<RotatingImage> mSun;
    std::shared_ptr<RotatingImage> mTreeLeavesT, mTreeLeavesLT, mTreeLeavesL, mTreeLeavesR;
    std::shared_ptr<BitmapSprite> mCloud1, mCloud2, mCloud3Small, mCloud4Small;
    // One tick, endless: the clouds' drift.
    platform::Timer mCloudAnimationTimer{Screen::TICK_MS, 0};
    // Stacking index of the front-most child once the screen is built; a grabbed cloud goes there.
    int mLastCloudIndex = 0;
    // The sun's position at its last press (design units) and the clock at that press (ms).
    double mSunLastX = 0;
    double mSunLastY = 0;
    double mSunDragStartTime = 0;

    // The star rows in task-type order (0 to 11).
    std::array<StarContainer*, 12> starRows() const;

    // The sun's start corner at a screen of 16:10 (design units); it moves with the visible top
    // and right edges.
    static constexpr double SUN_START_X = 1045;
    static constexpr double SUN_START_Y = -60;

private:
    void onFadeInEnd() override;
    void showContent();
    // Shows the current mode's buttons and star rows and marks its tab.
    void activateCurrentGameEngineButtons();
    // The task-type buttons of each mode in row order: the plain set and the _EN set (null for plus
    // and minus, which have one set).
    struct ModeButtons {
        std::array<platform::PushButtonPtr, 3> plain;
        std::array<platform::PushButtonPtr, 3> en;
    };
    std::array<ModeButtons, 4> modeButtons() const;
    // A task type's live button was pressed.
    void startTaskType(int taskType);
    void onInfoButtonClick();
    void onBtnPlus1Click();
    void onBtnPlus2Click();
    void onBtnMinus3Click();
    void onBtnMultiply2Click();
    void onBtnDivide3Click();
    void onBtnPlusModeClick();
    void onBtnMinusModeClick();
    void onBtnMultiplyModeClick();
    void onBtnDivideModeClick();
    void setMode(int mode);
    // A game slot was pressed: the game screen takes over with level 0 or 1.
    void startGameLevel(unsigned level);
    void onZorvelBtn_1Click();
    void onZorvelBtn_2Click();

    // The scene's input and motion.
    void startSunDrag(platform::PointerEvent& e);
    void stopSunDrag(platform::PointerEvent& e);
    void startCloudDrag(platform::PointerEvent& e);
    void stopCloudDrag(platform::PointerEvent& e);
    void onTreeLeavesClick(platform::PointerEvent& e);
    void animateClouds();
    // The sun to its start corner, which moves with the visible top and right edges.
    void placeSunAtStart();
    // The four clouds, in drift order (1, 2, 3Small, 4Small), with their speeds and start places.
    struct CloudMotion {
        BitmapSprite* cloud;
        double speed;
        double startX;
        double startY;  // below the visible top edge
    };
    std::array<CloudMotion, 4> clouds() const;
    // The four leaf parts, in the order they start turning (LT, L, T, R).
    std::array<RotatingImage*, 4> treeLeaves() const;

    // True from a press on the sun to the first release or pointer-out after it: later end
    // events of the same press are not taps.
    bool mSunPressed = false;
    // The buttons that enableInteractivity turns on, and their handlers.
    struct Control {
        platform::PushButton* button;
        void (MainView::*handler)();
    };
    std::array<Control, 14> controls() const;
};
