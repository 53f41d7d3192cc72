#pragma once
// Ends the test program when a piece of work outlives a generous bound, so that a hang fails the
// test at once instead of holding the whole run until CTest's timeout. No timing is asserted
// beyond that bound.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    // Watches from now until the object dies; what names the work in the failure line.
    Watchdog(std::string what, std::chrono::milliseconds bound) : mWhat(std::move(what))
    {
        mThread = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(mMutex);
            if (!mWake.wait_for(lock, bound, [this] { return mDone; })) {
                std::fprintf(stderr, "HANG: %s did not end within %lld ms\n", mWhat.c_str(),
                             static_cast<long long>(bound.count()));
                std::fflush(stderr);
                std::_Exit(1);
            }
        });
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mDone = true;
        }
        mWake.notify_all();
        mThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string mWhat;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mDone = false;
    std::thread mThread;
};
