// XDG_DATA_HOME set to a temporary folder of the test's own while it lives, so that an SDL platform
// keeps its data folder there and not in the user's; then the old value is back and the folder gone.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDataHome {
public:
    TempDataHome()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "pondrel-data-XXXXXX").string();
        if (mkdtemp(folder.data()))
            mFolder = folder;
        const char* old = std::getenv("XDG_DATA_HOME");
        mHad = old != nullptr;
        if (old)
            mOld = old;
        setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
    }
    ~TempDataHome()
    {
        mHad ? setenv("XDG_DATA_HOME", mOld.c_str(), 1) : unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder, ec);
    }
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    // Empty when no folder could be made.
    const std::string& folder() const { return mFolder; }

private:
    std::string mFolder;
    bool mHad = false;
    std::string mOld;
};
