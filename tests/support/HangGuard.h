#pragma once
// Ends the test program with a line when a step it guards hangs, instead of leaving a stuck program
// to the suite's time-out: for steps that a fault would keep from ever returning.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

class HangGuard {
public:
    // Guards from now until the guard goes, at most seconds long.
    explicit HangGuard(int seconds)
        : mThread([this, seconds] {
              for (int i = 0; i < seconds * 100 && !mDone; ++i)
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              if (!mDone) {
                  std::fputs("hang: a guarded step did not end\n", stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~HangGuard()
    {
        mDone = true;
        mThread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::atomic<bool> mDone{false};
    std::thread mThread;
};
