#pragma once
// Starts of the trainer's learning engine on the headless platform: a store folder that outlives
// restarts, a bare application object with the notation default of the device language, a
// recording main screen and the engine.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/HeadlessFixture.h"
#include "PondrelFree.h"
#include "ScreenFakes.h"
#include "utils/GameEngine.h"

class EngineFixture : public HeadlessFixture {
protected:
    EngineFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pondrel-engine-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
    }
    ~EngineFixture() override
    {
        shutDown();
        mPlatform.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Starts the app as far as the engine, on a new platform over the kept store folder: the device
    // language picks the notation default (2 for "de" and "ru") before the engine reads "appData".
    GameEngine& boot(const std::string& language = "en")
    {
        shutDown();
        mPlatform.reset();
        mPlatform = std::make_unique<platform::HeadlessPlatform>(1280, 800, folder);
        mPlatform->setDeviceLanguage(language);
        app = std::make_shared<PondrelFree>(PondrelFree::Bare{});
        if (mPlatform->deviceLanguage() == "de" || mPlatform->deviceLanguage() == "ru")
            app->mMathLocalization = 2;
        mainView = std::make_shared<FakeMainView>();
        app->mMainView = mainView;
        engine = std::make_unique<GameEngine>(*app);
        return *engine;
    }
    // Ends the app without the platform's quit: changes not yet written are lost, as in a crash.
    void shutDown()
    {
        engine.reset();
        mainView.reset();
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

    std::string storePath() const { return folder + "/appData.json"; }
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
    platform::KeyValueStore onDisk() const { return platform::KeyValueStore("appData", folder); }

    std::string folder;
    std::shared_ptr<PondrelFree> app;
    std::shared_ptr<FakeMainView> mainView;
    std::unique_ptr<GameEngine> engine;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
