#pragma once
// A headless fixture for tests of an engine's store: the store folder outlives restarts, and each
// start puts a new platform over it, as the app finds its files again at its next start.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/HeadlessFixture.h"

class StoreFolderFixture : public HeadlessFixture {
protected:
    StoreFolderFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "pondrel-stores-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
    }
    // A derived fixture ends its app in its own destructor, before the platform goes here.
    ~StoreFolderFixture() override
    {
        mPlatform.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Ends the app built on the platform (what a derived fixture built); the platform stays.
    virtual void shutDown() {}
    // A new platform over the kept folder; the old one writes the changes it still holds as it goes,
    // as the app does on quit.
    platform::HeadlessPlatform& restartPlatform()
    {
        shutDown();
        mPlatform.reset();
        mPlatform = std::make_unique<platform::HeadlessPlatform>(1280, 800, folder);
        mPlatform->setModuleFolder(testModuleFolder());
        return *mPlatform;
    }
    // An empty store folder again (for tables of start-ups).
    void wipeFolder()
    {
        shutDown();
        mPlatform.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        restartPlatform();
    }
    // The identity of the file of a store: every write renames a new file over the old one, so its
    // inode and modification time change with each write ("none" when there is no file).
    std::string storeFileIdOf(const std::string& storeName) const
    {
        struct stat st {};
        if (stat((folder + "/" + storeName + ".json").c_str(), &st) != 0)
            return "none";
        return std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    }

    std::string folder;
};
