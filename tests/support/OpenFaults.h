// Opens of one file made to fail on purpose, for the tests of what a store does when its file is
// there but cannot be opened: file modes do not bind root, and an interrupted open cannot be had on
// demand. A test program set up with pondrel_open_faults routes its code's calls of the C library's
// open through here (the linker's wrap); every open passes on unless a test armed a failure for
// its path.
#pragma once

#include <string>

namespace openfaults {

// While it lives, opens of one path for reading fail with an error, the first `count` of them or
// every one; other paths, and opens for writing, go through.
class FailingReads {
public:
    static constexpr int ALWAYS = -1;

    FailingReads(const std::string& path, int error, int count = ALWAYS);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

    // The opens that failed on purpose so far.
    int failed() const;
};

} // namespace openfaults
