#pragma once
// The main screen's start button of one game level, with the strip of the level's stars (none to
// three) overlapping its lower edge.
#include <array>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PushButton.h"

class ZV_GameEngine;

class ZV_StartGameButton : public platform::Container {
public:
    // The button at the origin, made visible; the strips centred under it, 4 units up over its
    // lower edge, the one of the level's stars shown. buttonIndex is the game level (0 or 1).
    ZV_StartGameButton(ZV_GameEngine& gameEngine, platform::PushButtonPtr button, unsigned buttonIndex);

    // Shows the strip of the level's current stars (more than 3 show three; a level the engine
    // does not keep shows none).
    void update();

    // The wrapped push button (its click is the main screen's).
    platform::PushButtonPtr mButton;
    // The strips of 0, 1, 2 and 3 stars; at most one is visible.
    platform::BitmapPtr mImgStars_0, mImgStars_1, mImgStars_2, mImgStars_3;
    // The game level, also the index of its progress entry.
    const unsigned mButtonIndex;

private:
    std::array<platform::Bitmap*, 4> strips() const;

    ZV_GameEngine& mGameEngine;
};
