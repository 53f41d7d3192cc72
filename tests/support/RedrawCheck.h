// Two software canvases of one stage, frame after frame: one redraws only what changed since its
// last frame, as the window does, the other draws every frame whole. Each frame the two must agree
// in every pixel; the first pixel that does not is named with the frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Stage.h"
#include "platform/Renderer.h"
#include "platform/sdl/Screenshot.h"

class RedrawCheck {
public:
    RedrawCheck(int width, int height) { resize(width, height); }

    // New canvases of another size (a window resized): both start whole again.
    void resize(int width, int height)
    {
        mRegions = std::make_unique<platform::Screenshot>(width, height);
        mWhole = std::make_unique<platform::Screenshot>(width, height);
        mRegions->renderer().setRedrawRegions(true);
    }

    // Draws the frame both ways and compares them.
    ::testing::AssertionResult frame(const platform::Stage& stage, const std::string& scene)
    {
        ++mFrames;
        mRegions->render(stage);
        mWhole->render(stage);
        const platform::Renderer::Frame& f = mRegions->renderer().lastFrame();
        mArea += f.area;
        mFramesDrawn += f.regions.empty() ? 0 : 1;
        const platform::PixelBuffer a = mRegions->pixels();
        const platform::PixelBuffer b = mWhole->pixels();
        const size_t n = static_cast<size_t>(a.width()) * a.height();
        if (std::memcmp(a.data(), b.data(), n * 4) == 0)
            return ::testing::AssertionSuccess();
        for (size_t i = 0; i < n; ++i) {
            if (a.data()[i] != b.data()[i]) {
                char text[160];
                std::snprintf(text, sizeof text, "%s, frame %d: pixel (%d, %d) is 0x%08X with regions, 0x%08X whole",
                              scene.c_str(), mFrames, static_cast<int>(i % a.width()), static_cast<int>(i / a.width()),
                              a.data()[i], b.data()[i]);
                return ::testing::AssertionFailure() << text;
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Draws the frame with regions alone (a frame that is not compared).
    void regionFrame(const platform::Stage& stage) { mRegions->render(stage); }

    // Frames compared so far, those of them that drew anything with regions, and the pixels drawn.
    int frames() const { return mFrames; }
    int framesDrawn() const { return mFramesDrawn; }
    int64_t area() const { return mArea; }
    platform::Renderer& regionRenderer() { return mRegions->renderer(); }

private:
    std::unique_ptr<platform::Screenshot> mRegions;
    std::unique_ptr<platform::Screenshot> mWhole;
    int mFrames = 0;
    int mFramesDrawn = 0;
    int64_t mArea = 0;
};
