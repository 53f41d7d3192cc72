#pragma once
// The task screen: the equation, the drawing board over it, the progress bar of the series, the
// clear, recognize and accept buttons of the button layout in use, a back button and a store badge.
// The series' logic is the learning engine's; the screen forwards presses and shows button states.
#include <memory>

#include "platform/Bitmap.h"
#include "platform/PushButton.h"
#include "utils/TaskScreenHost.h"
#include "views/Screen.h"

class Board;
class BitmapSprite;
class Operand;
class ProgressBar;

class TaskView : public Screen, public TaskScreenHost {
public:
    // Builds the equation elements, the board, the progress bar, both button sets and the badge,
    // hands them to the learning engine (which must exist); hidden until activate.
    explicit TaskView(ScreenHost& app);
    ~TaskView() override;

    // Records the task screen as shown, wipes the board, shows the idle buttons and fades in; the
    // first equation fades in when the screen has.
    void activate();
    // Input off, a running fade-in stopped, the board's keep-alive and painting off, hidden.
    void deactivate();
    // Re-anchors the corner buttons, their disabled images, the badge, the progress bar and the
    // board's keep-alive point to the visible screen edges.
    void updateOffset();
    // Shows or hides the clear, recognize and accept buttons and their disabled images, in the set
    // of the current button layout (the other set is hidden).
    void setButtonsState(bool clearVisible, bool recognizeVisible, bool acceptVisible, bool clearDisabledVisible,
                         bool recognizeDisabledVisible, bool acceptDisabledVisible) override;
    // Stops the engine's transition timer, sorts the reports, leaves the task screen and activates
    // the main screen.
    void goBackToMainMenu() override;

    // The equation: first operand, operator, second operand, equals sign, result.
    std::shared_ptr<Operand> mOperand1, mOperator, mOperand2, mEquals, mResult;
    // The drawing board at (-100, -100), over the equation.
    std::shared_ptr<Board> mBoard;
    // The series' markers, 15 units below the visible top edge.
    std::shared_ptr<ProgressBar> mProgressBar;
    // The chalkboard behind everything, over the bands.
    platform::BitmapPtr mImgBg;
    // Back to the main screen (top-left corner, overhanging); the back key does the same.
    platform::PushButtonPtr mBtnBack;
    // Store badge, live whenever the screen is shown.
    platform::PushButtonPtr mBtnAppLink;
    // The plain set (layout 2): clear at the bottom right, recognize and accept at the bottom left.
    platform::PushButtonPtr mBtnClear, mBtnRecognize, mBtnAccept;
    std::shared_ptr<BitmapSprite> mBtnClearDisabled, mBtnRecognizeDisabled, mBtnAcceptDisabled;
    // The second set (layout 1): clear at the bottom left, recognize and accept at the bottom right.
    platform::PushButtonPtr mBtnClear2, mBtnRecognize2, mBtnAccept2;
    std::shared_ptr<BitmapSprite> mBtnClearDisabled2, mBtnRecognizeDisabled2, mBtnAcceptDisabled2;

private:
    void onFadeInEnd() override;
    void enableInteractivity();
    void disableInteractivity();
    void onBackButtonClick() override;
    void onClearButtonClick();
    void onRecognizeButtonClick();
    void onAcceptButtonClick();
    void onAppLinkClick();
    // Puts a button and its disabled image at an anchored place.
    static void placeAt(platform::DisplayObject& button, platform::DisplayObject& disabled, double x, double y);
    double bottomLeftX() const;
    double bottomRightX(const platform::DisplayObject& o) const;
    double bottomY(const platform::DisplayObject& o) const;
};
