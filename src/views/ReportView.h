#pragma once
// The report of wrongly answered tasks, one operation at a time: a row per entry with the asked
// number as "?", how often it was answered right (green) and wrong (red). The one screen with text.
#include <array>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "utils/GameEngine.h"
#include "views/Screen.h"

class ReportView : public Screen {
public:
    // Builds the buttons, images and timers; hidden, every mode button disabled.
    explicit ReportView(ScreenHost& app);

    // Records the screen as shown, builds the four lists anew, places the mode column and fades in.
    void activate();
    // Input off, fade-in and scrolling stopped, the lists, frame and header removed, hidden.
    void deactivate();
    // Re-anchors the back button to the visible top-left corner.
    void updateOffset();

    // Rows: text size, the rows' pitch and the first row's top, in design units.
    static constexpr double ROW_TEXT_SIZE = 40;
    static constexpr double ROW_HEIGHT = 50;
    static constexpr double FIRST_ROW_Y = 5;
    // The row texts are set in the condensed bold face. At size 40 even that is wider than some
    // columns ("100" needs about 79 units where the first column has 55): a field that would reach
    // into the next column, or out of the list window, is narrowed to end where that begins. All
    // other fields keep the face's own width.
    // One scroll step (one row), and the height of the list window the bound reckons with.
    static constexpr double SCROLL_STEP = 50;
    static constexpr double SCROLL_WINDOW = 500;
    // Colours of the row fields.
    static constexpr uint32_t TEXT_COLOR = 0x000000;
    static constexpr uint32_t RIGHT_COLOR = 0x008800;
    static constexpr uint32_t WRONG_COLOR = 0xCC0000;

    // The mode whose list is shown (a task mode, 0 plus to 3 divide).
    int mReportMode = GameEngine::PLUS_MODE;
    // One container of rows per mode, built anew by every activate (null before the first).
    platform::ContainerPtr mReportPlus;
    platform::ContainerPtr mReportMinus;
    platform::ContainerPtr mReportMultiply;
    platform::ContainerPtr mReportDivide;
    // Height of each list's rows as laid out (top of the first to bottom of the last; 0 when empty).
    double mReportHeightPlus = 0;
    double mReportHeightMinus = 0;
    double mReportHeightMultiply = 0;
    double mReportHeightDivide = 0;
    // Scrolling while a scroll button is held: one step per tick, no repeat limit.
    platform::Timer mScrollUpTimer;
    platform::Timer mScrollDownTimer;

    // Back to the info screen (top-left corner, overhanging).
    platform::PushButtonPtr mBtnBack;
    // Held down, they move the shown list a row per tick.
    platform::PushButtonPtr mBtnScrollUp;
    platform::PushButtonPtr mBtnScrollDown;
    // Mode buttons; multiply and divide have a plain set (notation 2) and an _EN set (notation 1).
    platform::PushButtonPtr mBtnPlusMode;
    platform::PushButtonPtr mBtnMinusMode;
    platform::PushButtonPtr mBtnMultiplyMode;
    platform::PushButtonPtr mBtnMultiplyMode_EN;
    platform::PushButtonPtr mBtnDivideMode;
    platform::PushButtonPtr mBtnDivideMode_EN;
    // The mark of the shown mode: a plain copy of its button's pressed image in the button's place.
    platform::BitmapPtr mImgPlusModeActive;
    platform::BitmapPtr mImgMinusModeActive;
    platform::BitmapPtr mImgMultiplyModeActive;
    platform::BitmapPtr mImgMultiplyModeActive_EN;
    platform::BitmapPtr mImgDivideModeActive;
    platform::BitmapPtr mImgDivideModeActive_EN;

    // The images, each in a field of its own.
    platform::BitmapPtr mImgBg;
    platform::BitmapPtr mImgFrame;
    platform::BitmapPtr mImgReportHeader;
    platform::BitmapPtr mImgBtnBack;
    platform::BitmapPtr mImgBtnBackH;
    platform::BitmapPtr mImgBtnScrollUp;
    platform::BitmapPtr mImgBtnScrollUpH;
    platform::BitmapPtr mImgBtnScrollDown;
    platform::BitmapPtr mImgBtnScrollDownH;
    platform::BitmapPtr mImgBtnPlusMode;
    platform::BitmapPtr mImgBtnPlusModeH;
    platform::BitmapPtr mImgBtnMinusMode;
    platform::BitmapPtr mImgBtnMinusModeH;
    platform::BitmapPtr mImgBtnMultiplyMode;
    platform::BitmapPtr mImgBtnMultiplyModeH;
    platform::BitmapPtr mImgBtnMultiplyMode_EN;
    platform::BitmapPtr mImgBtnMultiplyModeH_EN;
    platform::BitmapPtr mImgBtnDivideMode;
    platform::BitmapPtr mImgBtnDivideModeH;
    platform::BitmapPtr mImgBtnDivideMode_EN;
    platform::BitmapPtr mImgBtnDivideModeH_EN;

private:
    void showContent();
    // The last fade-in tick: input on.
    void onFadeInEnd() override;
    void enableInteractivity();
    void disableInteractivity();
    void onBackButtonClick() override;
    void startScrollUp();
    void stopScrollUp();
    void startScrollDown();
    void stopScrollDown();
    void scrollUp();
    void scrollDown();
    void activateCurrentReport();
    void onBtnPlusModeClick();
    void onBtnMinusModeClick();
    void onBtnMultiplyModeClick();
    void onBtnDivideModeClick();
    void createReportPlus();
    void createReportMinus();
    void createReportMultiply();
    void createReportDivide();

    // One list of rows at the list origin, with its height measured before its window is set.
    platform::ContainerPtr createReport(const std::vector<ReportEntry>& entries, int mode, const char* sign, double& height);
    // The list container of a mode and its height, and the mode's button and mark in the current
    // notation.
    platform::ContainerPtr& listOf(int mode);
    double heightOf(int mode) const;
    const platform::PushButtonPtr& buttonOf(int mode) const;
    const platform::BitmapPtr& markOf(int mode) const;
    // Shows mode m as the chosen one and every other non-empty mode as a button.
    void showModeColumn(int chosenMode);
    // The list of mReportMode (null before the first activate).
    platform::Container* shownList();

    // Every button's handlers with their events; each button is disabled while the screen takes no
    // input.
    struct Control {
        platform::PushButton* button;
        platform::EventType type;
        void (ReportView::*handler)();
    };
    std::array<Control, 13> controls() const;

    // Origin of the lists in the screen, set from the frame.
    double mListX = 0;
    double mListY = 0;
};
