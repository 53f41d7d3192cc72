/*
 * Finds the user's data folder, makes it, tests whether a path lies in it and locks it against a
 * second running copy. The path is chosen as text without touching the disk, so the folder must
 * exist before a DataFolderLock can create its file there.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// An absolute path without its trailing separators ("/" stays "/"), or empty for anything else.
std::string absoluteBase(const char* value)
{
    if (!value || value[0] != '/')
        return "";
    std::string base = value;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

std::string dataFolderPath(const char* xdgDataHome, const char* home, const std::string& vendor,
                           const std::string& app)
{
    std::filesystem::path base = absoluteBase(xdgDataHome);
    if (base.empty()) {
        const std::string homeBase = absoluteBase(home);
        if (homeBase.empty())
            return "";
        base = std::filesystem::path(homeBase) / ".local" / "share";
    }
    // A vendor or app that began with "/" would replace the base instead of extending it, so both
    // must be relative names.
    return (base / vendor / app).lexically_normal().string();
}

bool makeFolders(const std::string& folder, std::string& error)
{
    // Each part in turn from the root, as mkdir -p does.
    std::string part;
    for (size_t at = 0; at != std::string::npos;) {
        // For "/a/b" the parts are "/a", then "/a/b": the search starts past the last separator,
        // and npos ends the loop after the full path.
        const size_t next = folder.find('/', at + 1);
        part = folder.substr(0, next);
        at = next;
        if (part.empty() || part == "/")
            continue;
        // EEXIST also comes back for a plain file, so stat decides. It follows links, so a link to
        // a folder passes.
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) {
            struct stat st {};
            if (::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                continue;
            errno = ENOTDIR;
        }
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool pathIsInside(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path inner = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec)
        return false;
    const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, ec);
    if (ec)
        return false;
    // Part by part, so that a sibling whose name only begins like the folder's is outside.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty())
            continue;  // a trailing separator
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

DataFolderLock::DataFolderLock(const std::string& folder)
{
    const std::string file = (std::filesystem::path(folder) / FILE_NAME).string();
    // The lock belongs to the open file, which a program started from here would otherwise inherit
    // and keep locked; O_CLOEXEC prevents that.
    mFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (mFd < 0)
        mFd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);  // one we may lock but not write
    if (mFd < 0) {
        mError = file + ": " + std::strerror(errno);
        return;
    }
    int result;
    do
        result = ::flock(mFd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        mState = State::Held;
        return;
    }
    // A second lock object in this same process ends up here too, since each open of the file
    // locks separately.
    if (errno == EWOULDBLOCK) {
        mState = State::HeldElsewhere;
    } else {
        // The reason is taken before close, which may change errno; the state stays Unavailable.
        mError = file + ": " + std::strerror(errno);
    }
    ::close(mFd);
    mFd = -1;
}

DataFolderLock::~DataFolderLock()
{
    if (mFd >= 0)
        ::close(mFd);  // closing the file releases the lock
}

} // namespace platform
