#include "platform/StepPacer.h"

#include <algorithm>

namespace platform {

StepPacer::Wait StepPacer::next(double stepMs, double nowMs, bool framesWanted, bool tasksQueued, double nextDueMs)
{
    Wait w;
    if (framesWanted) {
        // The next frame of the grid, or a frame after the first step that wants frames. Behind by
        // more than a frame, it goes on from now rather than rush to catch up.
        double frame = (mFraming ? mFrameAt : stepMs) + mFrameMs;
        if (nowMs - frame > mFrameMs)
            frame = nowMs;
        mFraming = true;
        mFrameAt = frame;
        w.untilMs = frame;
        return w;
    }
    mFraming = false;
    if (tasksQueued) {
        w.untilMs = nowMs;  // a step's share of them ran; the rest runs at once
        return w;
    }
    w.untilMs = nextDueMs < 0 ? -1 : std::max(nextDueMs, nowMs);
    w.events = true;
    w.notBeforeMs = stepMs + mFrameMs;
    return w;
}

} // namespace platform
