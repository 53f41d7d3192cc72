// The timer rules on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Timer.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

struct TimerRules : HeadlessFixture {
    std::vector<std::string> log;

    // Logs "<name>:<count>@<clock>" for every tick and "<name>:done" for the completion.
    int record(Timer& t, const std::string& name)
    {
        t.listenFunction(EventType::TimerComplete, [this, name](Event&) { log.push_back(name + ":done"); });
        return t.listenFunction(EventType::Timer, [this, name, &t](Event&) {
            log.push_back(name + ":" + std::to_string(t.currentCount()) + "@" + std::to_string(static_cast<int>(getTimer())));
        });
    }
};

TEST_F(TimerRules, FirstTickOnePeriodAfterStartAndStopAtRepeatCount)
{
    Timer t(100, 3);
    record(t, "a");
    advance(50);
    t.start();
    t.start();  // no-op while running: the schedule stays
    advance(99);
    EXPECT_TRUE(log.empty());
    advance(1);
    advance(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1@150", "a:2@250", "a:3@350", "a:done"}));
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(TimerRules, CountRisesBeforeTheHandler)
{
    Timer t(10, 0);
    std::vector<int> seen;
    t.listenFunction(EventType::Timer, [&](Event&) { seen.push_back(t.currentCount()); });
    t.start();
    advance(30);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerRules, RestartOrNewRepeatCountInsideTheLastTickKeepsItRunning)
{
    Timer restart(10, 2);
    int restarts = 0;
    restart.listenFunction(EventType::Timer, [&](Event&) {
        if (restart.currentCount() == 2 && restarts++ == 0) {
            restart.reset();
            restart.start();
        }
    });
    Timer raise(10, 2);
    raise.listenFunction(EventType::Timer, [&](Event&) {
        if (raise.currentCount() == 2)
            raise.repeatCount = 4;
    });
    int completions = 0;
    restart.listenFunction(EventType::TimerComplete, [&](Event&) { ++completions; });
    restart.start();
    raise.start();
    advance(25);
    EXPECT_TRUE(restart.running());
    EXPECT_EQ(restart.currentCount(), 0);
    EXPECT_TRUE(raise.running());
    advance(100);
    EXPECT_FALSE(restart.running());
    EXPECT_EQ(restart.currentCount(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(raise.currentCount(), 4);
}

TEST_F(TimerRules, StopInsideItsOwnHandlerAndByAnotherInTheSameStep)
{
    Timer self(10, 0);
    self.listenFunction(EventType::Timer, [&](Event&) {
        if (self.currentCount() == 2)
            self.stop();
    });
    Timer first(10, 0), second(10, 0);
    first.listenFunction(EventType::Timer, [&](Event&) { second.stop(); });
    int secondTicks = 0;
    second.listenFunction(EventType::Timer, [&](Event&) { ++secondTicks; });
    int selfCompletions = 0;
    self.listenFunction(EventType::TimerComplete, [&](Event&) { ++selfCompletions; });
    self.start();
    first.start();
    second.start();
    advance(100);
    EXPECT_EQ(self.currentCount(), 2);
    EXPECT_EQ(selfCompletions, 0);
    EXPECT_EQ(secondTicks, 0);  // its first tick was due in the same step as first's, after it
}

TEST_F(TimerRules, TimeOrderAcrossTimersAndTiesInStartOrder)
{
    Timer b(20, 2), a(10, 3), c(20, 1);
    record(b, "b");
    record(a, "a");
    record(c, "c");
    b.start();
    a.start();
    c.start();
    advance(1000);  // one call: every due tick in time order
    EXPECT_EQ(log, (std::vector<std::string>{"a:1@10", "b:1@20", "a:2@20", "c:1@20", "c:done", "a:3@30", "a:done",
                                             "b:2@40", "b:done"}));
}

TEST_F(TimerRules, TwelveTicksOfOneTwentyFourthInHalfASecond)
{
    Timer t(1000.0 / 24, 0);
    t.start();
    advance(500);
    EXPECT_EQ(t.currentCount(), 12);
}

TEST_F(TimerRules, NoDriftAndStoppedTimerRestartsFromNow)
{
    Timer t(1000.0 / 24, 0);
    t.start();
    for (int i = 0; i < 240; ++i)
        advance(1000.0 / 60);  // 4 s in frames
    EXPECT_EQ(t.currentCount(), 96);
    t.stop();
    advance(1000);
    EXPECT_EQ(t.currentCount(), 96);
    t.start();  // count kept, schedule from now
    advance(1000.0 / 24);
    EXPECT_EQ(t.currentCount(), 97);
}

TEST_F(TimerRules, TimerDestroyedInItsOwnHandler)
{
    auto t = std::make_unique<Timer>(10, 0);
    t->listenFunction(EventType::Timer, [&](Event&) { t.reset(); });
    t->start();
    advance(50);
    EXPECT_EQ(t, nullptr);
}

TEST_F(TimerRules, TheAppSkipsABacklogInsteadOfABurst)
{
    // What the app's step does after a stall: only the latest due tick of each timer fires, on the
    // same start + k x period grid.
    Timer t(100, 0);
    record(t, "a");
    t.start();
    double clock = 0;
    hp().timers().skipBacklog(1050);
    hp().timers().fireDue(1050, [&](double due) { clock = due; });
    EXPECT_EQ(t.currentCount(), 1);
    EXPECT_DOUBLE_EQ(clock, 1000);
    EXPECT_DOUBLE_EQ(hp().timers().nextDue(), 1100);
    hp().timers().skipBacklog(1060);  // nothing due: nothing changes
    EXPECT_DOUBLE_EQ(hp().timers().nextDue(), 1100);
    t.stop();
    EXPECT_LT(hp().timers().nextDue(), 0);
}

TEST_F(TimerRules, AFastTimerKeepsItsLengthAtTheFrameRateOfTheApp)
{
    // Steps of the app at 60 frames a second: a 10 ms timer has one or two ticks due at each, and
    // all of them fire, so ten ticks end about 100 ms after the start, not ten frames later.
    Timer t(10, 10);
    t.start();
    double end = -1;
    for (int frame = 1; frame <= 12 && end < 0; ++frame) {
        const double now = frame * 1000.0 / 60;
        hp().timers().skipBacklog(now);
        hp().timers().fireDue(now, {});
        if (!t.running()) end = now;
    }
    EXPECT_EQ(t.currentCount(), 10);
    EXPECT_NEAR(end, 100, 1);
    // A step after a real stall still skips: only the latest due tick fires.
    Timer slow(10, 0);
    slow.start();
    hp().timers().skipBacklog(100 + TimerScheduler::STALL_MS + 10);
    hp().timers().fireDue(100 + TimerScheduler::STALL_MS + 10, {});
    EXPECT_EQ(slow.currentCount(), 1);
}

TEST(TimerLifetime, ATimerMayOutliveItsPlatform)
{
    auto t = std::make_unique<Timer>(10, 0);
    {
        HeadlessPlatform p;
        t->start();
        p.advance(25);
        EXPECT_EQ(t->currentCount(), 2);
    }
    EXPECT_FALSE(t->running());
    t->start();  // no platform: nothing to run on
    EXPECT_FALSE(t->running());
    t.reset();
}

} // namespace
