#include "platform/Timer.h"

#include <algorithm>

#include "platform/Platform.h"

namespace platform {

namespace {
// Due times are sums of doubles: a tick due within this much of now counts as due (12 x 1000/24 is
// 500 up to rounding).
constexpr double kDueSlackMs = 1e-6;
// A period of 0 would fire without end within one step.
constexpr double kMinPeriodMs = 1;

// The timer whose listeners run now, and whether one of them destroyed it (UI thread only).
Timer* gFiring = nullptr;
bool gFiringGone = false;

// Dispatches one event of a timer; false when a listener destroyed the timer.
bool dispatchGuarded(Timer* t, EventType type)
{
    Timer* outer = gFiring;
    bool outerGone = gFiringGone;
    gFiring = t;
    gFiringGone = false;
    Event e(type);
    t->dispatch(e);
    bool alive = !gFiringGone;
    gFiring = outer;
    gFiringGone = outerGone;
    return alive;
}
} // namespace

Timer::Timer(double periodMs, int repeat) : repeatCount(repeat), delay(periodMs) {}

Timer::~Timer()
{
    if (gFiring == this)
        gFiringGone = true;
    if (mScheduler)
        mScheduler->remove(this);
}

void Timer::start()
{
    if (mRunning || !Platform::exists())
        return;
    Platform::current().timers().add(this);
}

void Timer::stop()
{
    if (mScheduler)
        mScheduler->remove(this);
    mRunning = false;
}

void Timer::reset()
{
    stop();
    mCount = 0;
}

// --- TimerScheduler ---

TimerScheduler::~TimerScheduler()
{
    for (Timer* t : mTimers) {
        t->mScheduler = nullptr;
        t->mRunning = false;
    }
}

void TimerScheduler::add(Timer* timer)
{
    if (timer->mScheduler)
        timer->mScheduler->remove(timer);
    timer->mScheduler = this;
    timer->mRunning = true;
    timer->mStartTime = Platform::exists() ? Platform::current().now() : 0;
    timer->mPeriod = std::max(kMinPeriodMs, timer->delay);
    timer->mTicksSinceStart = 0;
    timer->mStartOrder = mNextOrder++;
    ++timer->mRun;
    mTimers.push_back(timer);
}

void TimerScheduler::remove(Timer* timer)
{
    auto it = std::find(mTimers.begin(), mTimers.end(), timer);
    if (it != mTimers.end())
        mTimers.erase(it);
    timer->mScheduler = nullptr;
    timer->mRunning = false;
}

double TimerScheduler::nextDue() const
{
    double best = -1;
    for (const Timer* t : mTimers)
        if (best < 0 || t->nextDue() < best)
            best = t->nextDue();
    return best;
}

void TimerScheduler::skipBacklog(double now)
{
    for (Timer* t : mTimers) {
        if (t->nextDue() >= now - TimerScheduler::STALL_MS)
            continue;
        int64_t latest = static_cast<int64_t>((now + kDueSlackMs - t->mStartTime) / t->mPeriod);  // ticks due by now
        t->mTicksSinceStart = std::max(t->mTicksSinceStart, latest - 1);
    }
}

void TimerScheduler::fireDue(double now, const std::function<void(double)>& setClock)
{
    for (;;) {
        // The earliest due tick; ties go to the timer started first.
        Timer* next = nullptr;
        for (Timer* t : mTimers) {
            if (t->nextDue() > now + kDueSlackMs)
                continue;
            if (!next || t->nextDue() < next->nextDue() ||
                (t->nextDue() == next->nextDue() && t->mStartOrder < next->mStartOrder))
                next = t;
        }
        if (!next)
            return;

        if (setClock)
            setClock(next->nextDue());
        ++next->mTicksSinceStart;
        ++next->mCount;
        uint64_t run = next->mRun;
        if (!dispatchGuarded(next, EventType::Timer))
            continue;
        // Stopped by a listener (no completion), or restarted by one (a new run that goes on).
        if (!next->mRunning || next->mRun != run)
            continue;
        if (next->repeatCount > 0 && next->mCount >= next->repeatCount) {
            remove(next);
            dispatchGuarded(next, EventType::TimerComplete);
        }
    }
}

} // namespace platform
