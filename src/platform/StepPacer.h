#pragma once
// When a backend's loop steps next. While something listens for frames it steps once a frame, on a
// grid of frames that goes on from now after the loop fell behind by more than a frame. Otherwise
// it sleeps until the next timer is due or an event comes: a timer's step comes when it is due, an
// event's no sooner than a frame after the last step (input is still taken at most once a frame),
// and while tasks wait in the UI event queue it does not sleep at all.
namespace platform {

class StepPacer {
public:
    // frameMs: the time between frames, in milliseconds.
    explicit StepPacer(double frameMs) : mFrameMs(frameMs) {}

    // How the loop waits before its next step; times on the UI thread's clock, in milliseconds.
    struct Wait {
        // Sleep until then; negative: until an event comes, however long that is.
        double untilMs = 0;
        // An event ends the sleep early...
        bool events = false;
        // ...but the step it brings comes no sooner than this.
        double notBeforeMs = 0;
    };

    // The wait after a step that began at stepMs, now at nowMs: framesWanted while something listens
    // for frames, tasksQueued while tasks wait for a step, nextDueMs the earliest due time of a
    // running timer (negative: none runs).
    Wait next(double stepMs, double nowMs, bool framesWanted, bool tasksQueued, double nextDueMs);

private:
    double mFrameMs;
    // Stepping once a frame, and the frame the last step was for.
    bool mFraming = false;
    double mFrameAt = 0;
};

} // namespace platform
