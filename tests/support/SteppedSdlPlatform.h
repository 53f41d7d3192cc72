#pragma once
// The SDL platform whose clock moves exactly one frame per step, however long the step takes:
// input, drawing and sound stay real, so a scripted run plays the same on a slow or busy machine.
// Strokes come in as a finger on a touch screen gives them.
#include <SDL.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/StrokeFixtures.h"

class SteppedSdlPlatform : public platform::SdlPlatform {
public:
    // A window of w x h pixels.
    SteppedSdlPlatform(int w, int h) : SdlPlatform(w, h), mWindowW(w), mWindowH(h) {}
    // One frame of the program's clock, then one step of the loop.
    void frame()
    {
        mClock += 1000.0 / FRAME_RATE;
        step();
    }
    // The program's clock in milliseconds.
    double clock() const { return mClock; }
    // One finger along a path in the local coordinates of an object (a board): one frame per
    // reported position, and the finger lifted at the last.
    void touchStroke(const platform::DisplayObject& on, const fixtures::Polyline& path)
    {
        for (size_t i = 0; i < path.size(); ++i) {
            const platform::Point s = on.localToGlobal({path[i].x, path[i].y});
            SDL_Event e{};
            e.type = i == 0 ? SDL_FINGERDOWN : SDL_FINGERMOTION;
            e.tfinger.touchId = 3;
            e.tfinger.fingerId = 0;
            e.tfinger.x = static_cast<float>(s.x / mWindowW);
            e.tfinger.y = static_cast<float>(s.y / mWindowH);
            e.tfinger.windowID = windowId();
            SDL_PushEvent(&e);
            frame();
            if (i + 1 == path.size()) {
                e.type = SDL_FINGERUP;
                SDL_PushEvent(&e);
                frame();
            }
        }
    }

    // The trace lines written since the platform was made (not those of its making).
    std::vector<std::string> traces() const
    {
        std::lock_guard<std::mutex> lock(mTracesMutex);
        return mTraces;
    }

protected:
    void pollInput() override
    {
        SdlPlatform::pollInput();
        setNow(mClock);
    }
    void writeTrace(const std::string& line) override
    {
        {
            std::lock_guard<std::mutex> lock(mTracesMutex);
            mTraces.push_back(line);
        }
        SdlPlatform::writeTrace(line);
    }

private:
    mutable std::mutex mTracesMutex;
    std::vector<std::string> mTraces;
    double mClock = 0;
    int mWindowW;
    int mWindowH;
};
