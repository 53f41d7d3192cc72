#pragma once
// What the game needs of the program that embeds it: the store the game keeps its stars in, the
// main screen's game slots to refresh after a star, the way back to the main screen, and how the
// design space is fitted to the screen (its sounds are its own engine's). The application object implements it;
// the game includes no header of the trainer's screens or of the application object.
#include <string>

#include "platform/KeyValueStore.h"

class ZV_GameHost {
public:
    virtual ~ZV_GameHost() = default;
    ZV_GameHost(const ZV_GameHost&) = delete;
    ZV_GameHost& operator=(const ZV_GameHost&) = delete;

    // The persistent store of that name, opened for the game.
    virtual platform::KeyValueStore& gameStore(const std::string& name) = 0;
    // The main screen's game slots show their levels' stars again (after a star was awarded).
    virtual void refreshGameSlots() = 0;
    // The game screen has been left: the main screen is shown.
    virtual void showMainScreen() = 0;
    // Screen pixels per design unit, and the letterbox bands beside and above the design space in
    // screen pixels.
    virtual double displayScale() const = 0;
    virtual double displayXOffset() const = 0;
    virtual double displayYOffset() const = 0;

protected:
    ZV_GameHost() = default;
};
