#pragma once
// What the trainer's screens share: the 4-tick fade-in after which a screen takes input, the device
// back key from the moment a screen is shown (the main screen only drops it during its fade-in and
// leaves it to the platform's quit after), and the visible edges that corner controls are anchored
// to; backgrounds, screen buttons and store links are built by ScreenKit.
#include "platform/Container.h"
#include "platform/Events.h"
#include "platform/Timer.h"
#include "utils/ScreenKit.h"
#include "utils/TrainerHost.h"

class ScreenHost;

class Screen : public platform::Container, public ScreenKit {
public:
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // One tick of every screen animation, in milliseconds (the shared tick).
    static constexpr double TICK_MS = TrainerHost::TICK_MS;
    // Ticks of a screen's fade-in; input is taken from the last one.
    static constexpr int FADE_IN_TICKS = 4;

    // The application object, through which the screens reach the engines and each other.
    ScreenHost* mApp = nullptr;
    // The fade-in: one tick, four repeats; mFadeInAlpha counts its ticks (0 at the start of each).
    platform::Timer mFadeInTimer;
    double mFadeInAlpha = 0;

    // Visible screen edges in design units (the design space is 1280 x 800; the bands lie outside).
    double leftEdge() const;
    double topEdge() const;
    double rightEdge() const;
    double bottomEdge() const;
    // How far an overhanging corner control's outer corner lies beyond the visible edges, in design
    // units: that margin of its image is off the screen, and the button is drawn in the rest.
    static constexpr double OVERHANG_LEFT_TOP = 100;
    static constexpr double OVERHANG_RIGHT_BOTTOM = 95;
    // Puts a control (the back buttons) at the overhanging top-left anchor of the visible screen.
    void anchorTopLeft(platform::DisplayObject& control) const;

protected:
    explicit Screen(ScreenHost& app);

    // Opacity 0, step 0, shown, the back key taken, the fade-in restarted from a count of 0.
    void startFadeIn();
    // Stops a running fade-in: its end never comes.
    void stopFadeIn();
    // The last fade-in tick: the screen's own end action (input on and more).
    virtual void onFadeInEnd() {}

    // The device back key, attached on the application (never twice) from the screen's fade-in to
    // its deactivate. During the fade-in the key is taken and dropped, as the screen's back button
    // does not act yet: left to the platform it would quit the program. After it the key goes back.
    void listenBackKey();
    void unlistenBackKey();
    // What the back key does; the screen's back button runs the same.
    virtual void onBackButtonClick() {}

private:
    void fadeIn();
    void onKeyPress(platform::KeyEvent& e);
};
