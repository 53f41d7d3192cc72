#pragma once
// Starts of the game's engine on the headless platform: a store folder that outlives restarts, a bare
// application object and the engine, with the device language and the module folder of each start.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PondrelFree.h"
#include "platform/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "zorvel/utils/ZV_GameEngine.h"

// Test access to the engine's private parts.
struct ZV_GameEngineProbe {
    static platform::ModuleLoader& loader(ZV_GameEngine& e) { return e.mModuleLoader; }
    static platform::KeyValueStore& store(ZV_GameEngine& e) { return *e.mSO; }
};

class ZV_EngineFixture : public HeadlessFixture {
protected:
    ZV_EngineFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pondrel-zvengine-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
    }
    ~ZV_EngineFixture() override
    {
        shutDown();
        mPlatform.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Starts the app as far as the game's engine, on a new platform over the kept store folder. The
    // worker module is looked up in moduleFolder (by default one without it, so the load fails).
    ZV_GameEngine& boot(const std::string& language = "en", const std::string& moduleFolder = "")
    {
        shutDown();
        mPlatform.reset();
        mPlatform = std::make_unique<platform::HeadlessPlatform>(1280, 800, folder);
        mPlatform->setDeviceLanguage(language);
        mPlatform->setModuleFolder(moduleFolder.empty() ? testModuleFolder() : moduleFolder);
        app = std::make_shared<PondrelFree>(PondrelFree::Bare{});
        engine = std::make_unique<ZV_GameEngine>(*app);
        return *engine;
    }
    // Ends the app without the platform's quit: changes not yet written are lost, as in a crash.
    void shutDown()
    {
        engine.reset();
        app.reset();
    }
    // An empty store folder again (for tables of start-ups).
    void wipeFolder()
    {
        shutDown();
        mPlatform.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        mPlatform = std::make_unique<platform::HeadlessPlatform>(1280, 800, folder);
    }
    // Runs the UI event queue until the module load has ended; true when it completed.
    bool waitForLoad()
    {
        const bool ended = hp().runUntil([this] { return hp().hasTrace("workerLoadComplete()") || hp().hasTrace("workerLoadError()"); });
        EXPECT_TRUE(ended) << "the module load never ended";
        return hp().hasTrace("workerLoadComplete()");
    }

    std::string storePath() const { return folder + "/zorvelEmbedData.json"; }
    // The store file's identity: every write renames a new file over the old one, so its inode and
    // modification time change with each write ("none" when there is no file).
    std::string storeFileId() const
    {
        struct stat st {};
        if (stat(storePath().c_str(), &st) != 0)
            return "none";
        return std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    }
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

    std::string folder;
    std::shared_ptr<PondrelFree> app;
    std::unique_ptr<ZV_GameEngine> engine;
};
