#pragma once
// How the screens' controls are built, for the trainer's screens and the game's alike: backgrounds
// that fill the bands, push buttons from a normal and a pressed image, single-image badges and
// links, and the store pages they open, with the store ids of every link.
#include "platform/Bitmap.h"
#include "platform/PushButton.h"

class ScreenKit {
public:
    // Prefix of a store page; the store id of the target app follows.
    static constexpr const char* STORE_LINK_PREFIX = "market://details?id=";
    // Store id of the paid edition of this app: the info screen's link 2 and the task screen's badge.
    static constexpr const char* STORE_ID_PONDREL = "app.pondrel.full";
    // Store ids of the info screen's other links; the first is the game screen's badge too.
    static constexpr const char* STORE_ID_ZORVEL100 = "app.zorvel.hundred";
    static constexpr const char* STORE_ID_ZORVEL10X10 = "app.zorvel.tentimesten";
    static constexpr const char* STORE_ID_ZORVEL = "app.zorvel";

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
    // A store link, a store badge or an inert button: one smoothed image of the trainer's catalogue
    // for every look.
    static platform::PushButtonPtr makeSingleImageButton(const char* image);
    // Opens the store page of a store id; the screen stays as it is whatever happens.
    static void openStorePage(const char* storeId);

protected:
    ScreenKit() = default;
};
