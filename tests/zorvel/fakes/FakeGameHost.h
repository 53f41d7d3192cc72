#pragma once
// The program around the game, as the game sees it: a stand-in for the application object on the
// headless platform. It holds the game's engine and screen as start-up builds them, keeps the
// fitting fields under the application object's names, opens the platform's stores and counts the
// calls up to the main screen. No screen of the trainer and no application object is involved.
#include <memory>
#include <string>

#include "platform/Container.h"
#include "platform/Platform.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/views/ZV_GameView.h"

class FakeGameHost : public platform::Container, public ZV_GameHost {
public:
    ~FakeGameHost() override
    {
        // The screen goes before the engine it calls.
        removeChildren();
        mZVGameView.reset();
        mZVGameEngine.reset();
    }

    // The game's engine, then (withScreen) its screen added as this object's child, in the order of
    // the application's start-up.
    void buildGame(bool withScreen = true)
    {
        mZVGameEngine = std::make_shared<ZV_GameEngine>(*this);
        if (!withScreen)
            return;
        mZVGameView = std::make_shared<ZV_GameView>(*this, *mZVGameEngine);
        addChild(mZVGameView);
    }

    platform::KeyValueStore& gameStore(const std::string& name) override { return platform::Platform::current().store(name); }
    void refreshGameSlots() override { ++gameSlotRefreshes; }
    void showMainScreen() override { ++mainScreenShown; }
    double displayScale() const override { return mScale; }
    double displayXOffset() const override { return mXOffset; }
    double displayYOffset() const override { return mYOffset; }

    // The fitting, as the application object's fields of the same names.
    double mScale = 1;
    double mXOffset = 0;
    double mYOffset = 0;
    std::shared_ptr<ZV_GameEngine> mZVGameEngine;
    std::shared_ptr<ZV_GameView> mZVGameView;
    // Calls of refreshGameSlots and of showMainScreen.
    int gameSlotRefreshes = 0;
    int mainScreenShown = 0;
};
