#pragma once
// What the trainer's screens share: the 4-tick fade-in after which a screen takes input, the device
// back key of the task, info and report screens from the moment they are shown, the visible edges
// that corner controls are anchored to, and how backgrounds, screen buttons and store links are built.
#include <string>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Events.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "utils/Codes.h"

class PondrelFree;

class Screen : public platform::Container {
public:
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // One tick of every screen animation, in milliseconds (the shared tick).
    static constexpr double TICK_MS = ::TICK_MS;
    // Ticks of a screen's fade-in; input is taken from the last one.
    static constexpr int FADE_IN_TICKS = 4;
    // Prefix of a store page; the store id of the target app follows.
    static constexpr const char* STORE_LINK_PREFIX = "market://details?id=";
    // Store id of the paid edition of this app: the info screen's link 2 and the task screen's badge.
    static constexpr const char* STORE_ID_PONDREL = "app.pondrel.full";

    // The application object (null only in the engine tests' stand-ins, which build nothing).
    PondrelFree* mApp = nullptr;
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

    // A screen background: the named picture (the design space and 100 units beyond each edge) with
    // its top-left corner at (-100, -100), so that it fills the bands of any screen shape.
    static platform::BitmapPtr makeBackground(const char* name, bool smoothing);
    // A screen button: the normal image for idle and hover, the pressed one for pressed and as the
    // hit area. Both images are smoothed.
    static platform::PushButtonPtr makeButton(const char* normal, const char* pressed);
    // The same from images the screen keeps (they are not copied).
    static platform::PushButtonPtr makeButton(const platform::BitmapPtr& normal, const platform::BitmapPtr& pressed);
    // The game's buttons (the main screen's game slots, the panels' restart): the normal image for
    // idle and hover and as the hit area, the pressed one only while pressed.
    static platform::PushButtonPtr makeButtonNormalHitArea(const platform::BitmapPtr& normal,
                                                           const platform::BitmapPtr& pressed);
    // A store link, a store badge or an inert button: one smoothed image for every look.
    static platform::PushButtonPtr makeSingleImageButton(const char* image);
    // Opens the store page of a store id; the screen stays as it is whatever happens.
    static void openStorePage(const char* storeId);

protected:
    // For the engine tests' stand-ins: no application object, nothing built.
    Screen();
    explicit Screen(PondrelFree& app);

    // Opacity 0, step 0, shown, the fade-in restarted from a count of 0.
    void startFadeIn();
    // Stops a running fade-in: its end never comes.
    void stopFadeIn();
    // The last fade-in tick: the screen's own end action (input on and more).
    virtual void onFadeInEnd() {}

    // The device back key, attached on the application (never twice) from the screen's activate to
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
