#pragma once
// Starts of the trainer's learning engine on the headless platform: a store folder that outlives
// restarts, a stand-in for the application object with the notation default of the device
// language, which counts the calls up to the main screen, and the engine.
#include <memory>
#include <string>

#include "FakeTrainerHost.h"
#include "support/Files.h"
#include "support/StoreFolderFixture.h"
#include "utils/GameEngine.h"

class EngineFixture : public StoreFolderFixture {
protected:
    ~EngineFixture() override { shutDown(); }

    // Starts the app as far as the engine, on a new platform over the kept store folder: the device
    // language picks the notation default (2 for "de" and "ru") before the engine reads "appData".
    GameEngine& boot(const std::string& language = "en")
    {
        restartPlatform().setDeviceLanguage(language);
        app = std::make_shared<FakeTrainerHost>();
        if (mPlatform->deviceLanguage() == "de" || mPlatform->deviceLanguage() == "ru")
            app->mMathLocalization = 2;
        engine = std::make_unique<GameEngine>(*app);
        return *engine;
    }
    // Ends the app without the platform's quit: changes not yet written are lost, as in a crash.
    void shutDown() override
    {
        engine.reset();
        app.reset();
    }

    std::string storePath() const { return folder + "/appData.json"; }
    // The store file's identity, which changes with every write.
    std::string storeFileId() const { return storeFileIdOf("appData"); }
    // The store as a fresh reader finds it on disk.
    platform::KeyValueStore onDisk() const { return platform::KeyValueStore("appData", folder); }

    std::shared_ptr<FakeTrainerHost> app;  // counts the refreshes of the main screen's stars
    std::unique_ptr<GameEngine> engine;
};

