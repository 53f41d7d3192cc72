#pragma once
// The info and settings screen: the way to the report of wrong answers, the reset of all progress,
// the toggles of the task screen's button layout and of the notation of multiply and divide, and
// four store links.
#include <array>

#include "platform/Bitmap.h"
#include "platform/PushButton.h"
#include "views/Screen.h"

class InfoView : public Screen {
public:
    // Builds every control hidden; the screen stays hidden until activate.
    explicit InfoView(ScreenHost& app);

    // Records the screen as shown, sets the controls from the engines and settings, fades in.
    void activate();
    // Input off, a running fade-in stopped, hidden.
    void deactivate();
    // Re-anchors the back button to the visible top-left corner.
    void updateOffset();

    // Back to the main screen.
    platform::PushButtonPtr mBtnBack;
    // To the report screen; live only while a report holds an entry (else its disabled image).
    platform::PushButtonPtr mBtnReport;
    platform::BitmapPtr mImgDisabledReportButton;
    // Reset of all progress; live only while there is progress to reset (else its disabled image).
    platform::PushButtonPtr mBtnReset;
    platform::BitmapPtr mImgDisabledResetButton;
    // Layout toggle: the button showing the current layout is shown; its press switches to the other.
    platform::PushButtonPtr mBtnLayout1;
    platform::PushButtonPtr mBtnLayout2;
    // Notation toggle, the same way: US is notation 1 (x and ÷), EU notation 2 (· and :).
    platform::PushButtonPtr mBtnMathUS;
    platform::PushButtonPtr mBtnMathEU;
    // Store links, left to right: link 1, link 3, link 2, link 4.
    platform::PushButtonPtr mBtnAppLink1;
    platform::PushButtonPtr mBtnAppLink2;
    platform::PushButtonPtr mBtnAppLink3;
    platform::PushButtonPtr mBtnAppLink4;
    // Background and logo.
    platform::BitmapPtr mImgBg;
    platform::BitmapPtr mImgLogo;
private:
    void showContent();
    // The last fade-in tick: input on.
    void onFadeInEnd() override;
    void enableInteractivity();
    void disableInteractivity();
    void onBackButtonClick() override;
    void onReportButtonClick();
    void onResetButtonClick();
    void onButtonLayout1Click();
    void onButtonLayout2Click();
    void onButtonMathUSClick();
    void onButtonMathEUClick();
    void onAppLink1Click();
    void onAppLink2Click();
    void onAppLink3Click();
    void onAppLink4Click();
    // The buttons that enableInteractivity wires, their handlers, and whether they are disabled
    // while the screen takes no input (the toggles never are: they are only unwired).
    struct Control {
        platform::PushButton* button;
        void (InfoView::*handler)();
        bool switched;
    };
    std::array<Control, 11> controls() const;
    // Shows the button or, in its place, its disabled image.
    static void setLive(const platform::PushButtonPtr& button, const platform::BitmapPtr& disabledImage, bool live);
};
