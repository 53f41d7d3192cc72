#pragma once
// An interval timer on the UI thread's clock.
// Rules: the first tick comes one period after start; due times are start + k x period (no drift);
// currentCount rises before the Timer listeners run; after them the timer stops when
// currentCount >= repeatCount > 0 (and TimerComplete is dispatched) unless a listener restarted it
// (reset + start) or raised repeatCount; a timer stopped before a due tick is dispatched never fires
// it; ties fire in start order. start on a running timer does nothing.
#include <cstdint>

#include "platform/Events.h"

namespace platform {

class TimerScheduler;

class Timer : public EventDispatcher {
public:
    // periodMs: time between ticks in milliseconds; repeatCount: ticks before it stops, 0 = endless.
    explicit Timer(double periodMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return mRunning; }
    int currentCount() const { return mCount; }

    // Ticks before the timer stops (0 = endless); may be changed at any time, also inside a tick.
    int repeatCount = 0;
    // Period in milliseconds; a change takes effect at the next start.
    double delay = 0;

private:
    friend class TimerScheduler;
    // Due time of the next tick: start + k x period.
    double nextDue() const { return mStartTime + static_cast<double>(mTicksSinceStart + 1) * mPeriod; }

    TimerScheduler* mScheduler = nullptr;  // set while running
    bool mRunning = false;
    int mCount = 0;
    double mStartTime = 0;
    double mPeriod = 0;
    uint64_t mStartOrder = 0;
    int64_t mTicksSinceStart = 0;  // ticks of this run (fired or skipped), for the due times
    uint64_t mRun = 0;             // grows with every start: tells a listener's restart apart
};

} // namespace platform
