#pragma once
// The per-user data folder where the stores live, and the lock that keeps one running copy of the
// program per data folder.
// The folder follows the XDG base-directory rules: $XDG_DATA_HOME when it is an absolute path,
// otherwise (unset, empty or relative) $HOME/.local/share, then <vendor>/<app>. With no absolute
// $HOME either there is no data folder, and the program keeps nothing: a relative path would put
// the stores wherever the program was started from.
#include <string>

namespace platform {

// The data folder for these two environment values (null when unset), or empty when there is none.
std::string dataFolderPath(const char* xdgDataHome, const char* home, const std::string& vendor,
                           const std::string& app);

// Makes a folder and whatever parents it lacks, new ones the owner's only (0700); an existing
// folder is left as it is. False, with the reason in `error`, when it cannot be made.
bool makeFolders(const std::string& folder, std::string& error);

// True when a path names a file inside a folder, or the folder itself, once links, "." and ".."
// are resolved as far as the path exists (a relative path is taken from the working folder);
// false for any path when the folder is empty.
bool pathIsInside(const std::string& path, const std::string& folder);

// An exclusive advisory lock on a file in a data folder, held for the life of the object. The
// system releases it when the process ends, however it ends, so a killed copy never leaves the
// folder locked. The lock file stays empty and is no store.
class DataFolderLock {
public:
    enum class State {
        Held,           // this copy holds the folder
        HeldElsewhere,  // another running copy holds it
        Unavailable,    // no lock could be had (no lock file, no locking on this file system)
    };

    // The lock file's name in the folder.
    static constexpr const char* FILE_NAME = "pondrel.lock";

    // Tries to take the lock at once, without waiting.
    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return mState; }
    // Why the lock is Unavailable (empty otherwise).
    const std::string& error() const { return mError; }

private:
    int mFd = -1;
    State mState = State::Unavailable;
    std::string mError;
};

} // namespace platform
