#pragma once
// The SDL platform whose clock moves exactly one frame per step, however long the step takes:
// input, drawing and sound stay real, so a scripted run plays the same on a slow or busy machine.
#include "platform/sdl/SdlPlatform.h"

class SteppedSdlPlatform : public platform::SdlPlatform {
public:
    SteppedSdlPlatform(int w, int h) : SdlPlatform(w, h) {}
    // One frame of the program's clock, then one step of the loop.
    void frame()
    {
        mClock += 1000.0 / FRAME_RATE;
        step();
    }
    // The program's clock in milliseconds.
    double clock() const { return mClock; }

protected:
    void pollInput() override
    {
        SdlPlatform::pollInput();
        setNow(mClock);
    }

private:
    double mClock = 0;
};
