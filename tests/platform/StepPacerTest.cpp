// When the loop steps next: once a frame while frames are wanted, else at a due timer or an event.
#include <gtest/gtest.h>

#include "platform/StepPacer.h"

using namespace platform;

namespace {

constexpr double FRAME = 1000.0 / 60.0;

TEST(StepPacer, AStillLoopSleepsUntilATimerIsDueOrAnEventComes)
{
    struct Case {
        const char* what;
        double nextDue;
        bool tasks;
        double until;
        bool events;
    };
    // A step that began at 1000, now 1003.
    const Case cases[] = {
        {"nothing due: until an event, however long", -1, false, -1, true},
        {"a timer due: then, not at a frame", 1010.5, false, 1010.5, true},
        {"a timer due already: at once", 990, false, 1003, true},
        {"tasks still queued: no sleep at all", 1500, true, 1003, false},
    };
    for (const Case& c : cases) {
        StepPacer pacer(FRAME);
        const StepPacer::Wait w = pacer.next(1000, 1003, false, c.tasks, c.nextDue);
        EXPECT_DOUBLE_EQ(w.untilMs, c.until) << c.what;
        EXPECT_EQ(w.events, c.events) << c.what;
        // Input wakes it, and is still taken at most once a frame.
        if (c.events) {
            EXPECT_DOUBLE_EQ(w.notBeforeMs, 1000 + FRAME) << c.what;
        }
    }
}

TEST(StepPacer, FramesComeOnAGridThatGoesOnFromNowAfterFallingBehind)
{
    StepPacer pacer(FRAME);
    // The first step that wants frames: one frame after it; then a frame after the last frame,
    // however late in its frame the step began; events do not end the wait.
    StepPacer::Wait w = pacer.next(100, 101, true, false, 105);
    EXPECT_DOUBLE_EQ(w.untilMs, 100 + FRAME);
    EXPECT_FALSE(w.events);
    w = pacer.next(100 + FRAME + 9, 100 + FRAME + 12, true, true, -1);
    EXPECT_DOUBLE_EQ(w.untilMs, 100 + 2 * FRAME) << "queued tasks wait for the frame";
    // Behind by less than a frame: the next frame comes at once, still on the grid.
    w = pacer.next(100 + 3 * FRAME, 100 + 3.5 * FRAME, true, false, -1);
    EXPECT_DOUBLE_EQ(w.untilMs, 100 + 3 * FRAME);
    // Behind by more: from now on, rather than a burst of frames.
    w = pacer.next(400, 500, true, false, -1);
    EXPECT_DOUBLE_EQ(w.untilMs, 500);
    w = pacer.next(500, 501, true, false, -1);
    EXPECT_DOUBLE_EQ(w.untilMs, 500 + FRAME);

    // Frames no longer wanted: asleep; wanted again: a frame after that step.
    w = pacer.next(600, 601, false, false, 700);
    EXPECT_DOUBLE_EQ(w.untilMs, 700);
    EXPECT_TRUE(w.events);
    w = pacer.next(700, 702, true, false, -1);
    EXPECT_DOUBLE_EQ(w.untilMs, 700 + FRAME);
}

} // namespace
