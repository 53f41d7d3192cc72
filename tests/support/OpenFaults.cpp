#include "support/OpenFaults.h"

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <filesystem>
#include <mutex>

namespace openfaults {

namespace {

// One armed path at a time; opens may come from any thread.
std::mutex gMutex;
bool gArmed = false;  // constant-initialized: safe for opens made before this file's statics are
std::string gPath;
int gError = 0;
int gLeft = 0;
int gFailed = 0;

std::string normal(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

// The error to fail this open with, or 0 to let it through.
int errorFor(const char* path, int flags)
{
    if (!path || (flags & O_ACCMODE) != O_RDONLY)
        return 0;
    const std::lock_guard<std::mutex> lock(gMutex);
    if (!gArmed || gLeft == 0 || normal(path) != gPath)
        return 0;
    if (gLeft > 0)
        --gLeft;
    ++gFailed;
    return gError;
}

} // namespace

FailingReads::FailingReads(const std::string& path, int error, int count)
{
    const std::lock_guard<std::mutex> lock(gMutex);
    gPath = normal(path);
    gError = error;
    gLeft = count;
    gFailed = 0;
    gArmed = true;
}

FailingReads::~FailingReads()
{
    const std::lock_guard<std::mutex> lock(gMutex);
    gArmed = false;
    gPath.clear();
}

int FailingReads::failed() const
{
    const std::lock_guard<std::mutex> lock(gMutex);
    return gFailed;
}

} // namespace openfaults

// The linker sends our code's calls of open here (--wrap); __real_open is the C library's own.
extern "C" {
int __real_open(const char* path, int flags, ...);

int __wrap_open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, unsigned int));
        va_end(args);
    }
    if (const int error = openfaults::errorFor(path, flags)) {
        errno = error;
        return -1;
    }
    return __real_open(path, flags, mode);
}
}
