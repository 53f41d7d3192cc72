#pragma once
// Starts of the game's engine on the headless platform: a store folder that outlives restarts, a
// recording stand-in for the program around the game, and the engine, with the device language and
// the module folder of each start.
#include <memory>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"
#include "support/StoreFolderFixture.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"

// Test access to the engine's private parts.
struct ZV_GameEngineProbe {
    static platform::ModuleLoader& loader(ZV_GameEngine& e) { return e.mModuleLoader; }
    static platform::KeyValueStore& store(ZV_GameEngine& e) { return *e.mSO; }
};

class ZV_EngineFixture : public StoreFolderFixture {
protected:
    ~ZV_EngineFixture() override { shutDown(); }

    // Starts the app as far as the game's engine, on a new platform over the kept store folder. The
    // worker module is looked up in moduleFolder (by default one without it, so the load fails).
    ZV_GameEngine& boot(const std::string& language = "en", const std::string& moduleFolder = "")
    {
        restartPlatform().setDeviceLanguage(language);
        if (!moduleFolder.empty())
            mPlatform->setModuleFolder(moduleFolder);
        app = std::make_shared<FakeGameHost>();
        engine = std::make_unique<ZV_GameEngine>(*app);
        return *engine;
    }
    void shutDown() override
    {
        engine.reset();
        app.reset();
    }
    // Runs the UI event queue until the module load has ended; true when it completed.
    bool waitForLoad()
    {
        const bool ended = hp().runUntil([this] { return hp().hasTrace("workerLoadComplete()") || hp().hasTrace("workerLoadError()"); });
        EXPECT_TRUE(ended) << "the module load never ended";
        return hp().hasTrace("workerLoadComplete()");
    }

    std::string storePath() const { return folder + "/zorvelEmbedData.json"; }
    // The store file's identity, which changes with every write.
    std::string storeFileId() const { return storeFileIdOf("zorvelEmbedData"); }
    // The store as a fresh reader finds it on disk.
    platform::KeyValueStore onDisk() const { return platform::KeyValueStore("zorvelEmbedData", folder); }
    // The stars of the twelve levels.
    std::vector<int> stars() const
    {
        std::vector<int> out;
        for (unsigned level = 0; level < ZV_GameEngine::NUMBER_OF_LEVELS; ++level)
            out.push_back(engine->getLevelProgress(level));
        return out;
    }

    std::shared_ptr<FakeGameHost> app;  // counts the refreshes of the game slots
    std::unique_ptr<ZV_GameEngine> engine;
};
