// The GPU drawer on a hidden window of its own (SDL's accelerated renderer: Mesa's GL under Xvfb in
// the tests), drawing a stage as the program's window does, only when something changed, and read
// back before it would be presented; and how far its pixels lie from the software drawer's.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/PixelBuffer.h"
#include "platform/Renderer.h"
#include "platform/Stage.h"
#include "platform/sdl/GpuDrawer.h"

class GpuCanvas {
public:
    // A w x h canvas drawing only what changed (redraw regions on); throws when SDL gives no
    // accelerated renderer.
    GpuCanvas(int w, int h) : mWidth(w), mHeight(h)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
        mWindow = SDL_CreateWindow("gpu canvas", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (mWindow)
            mSdl = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!mSdl || SDL_GetRendererInfo(mSdl, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
            const std::string error = SDL_GetError();
            close();
            throw std::runtime_error("no accelerated renderer: " + error);
        }
        mDriver = info.name;
        mRenderer = std::make_unique<platform::Renderer>(std::make_unique<platform::GpuDrawer>(mSdl));
        mRenderer->setRedrawRegions(true);
    }
    ~GpuCanvas() { close(); }
    GpuCanvas(const GpuCanvas&) = delete;
    GpuCanvas& operator=(const GpuCanvas&) = delete;

    void render(const platform::Stage& stage, uint32_t background = 0xFF000000) { mRenderer->draw(stage, background); }
    // The frame drawn last (the back buffer keeps it, as nothing is presented).
    platform::PixelBuffer pixels() const
    {
        platform::PixelBuffer out(mWidth, mHeight);
        if (SDL_RenderReadPixels(mSdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), mWidth * 4) != 0)
            throw std::runtime_error(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
        // The window is opaque whatever the back buffer's alpha holds.
        for (int i = 0, n = mWidth * mHeight; i < n; ++i)
            out.data()[i] |= 0xFF000000u;
        return out;
    }
    platform::Renderer& renderer() { return *mRenderer; }
    const std::string& driver() const { return mDriver; }

private:
    void close()
    {
        mRenderer.reset();
        if (mSdl)
            SDL_DestroyRenderer(mSdl);
        if (mWindow)
            SDL_DestroyWindow(mWindow);
        mSdl = nullptr;
        mWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    int mWidth;
    int mHeight;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mSdl = nullptr;
    std::string mDriver;
    std::unique_ptr<platform::Renderer> mRenderer;
};

// How two frames of one size differ: the mean difference of a colour channel (0 to 255), the share
// of pixels whose largest channel difference is more than FAR, and the largest difference.
//
// The tolerance between the GPU's frame and the software drawer's: the GPU filters turned and
// scaled pictures and drawings in its own way and blends with its own rounding, so most pixels
// differ by a step or two and the edges of turned pictures by more (measured with Mesa's GL: a
// mean of at most 0.17 and one pixel in 10^6 beyond FAR). A picture missing, misplaced, of the
// wrong opacity or clip moves both far more.
struct PixelDifference {
    static constexpr int FAR = 48;
    static constexpr double MEAN_TOLERANCE = 0.5;
    static constexpr double FAR_SHARE_TOLERANCE = 0.0005;
    double mean = 0;
    double farShare = 0;
    int largest = 0;

    bool withinTolerance() const { return mean < MEAN_TOLERANCE && farShare < FAR_SHARE_TOLERANCE; }

    static PixelDifference of(const platform::PixelBuffer& a, const platform::PixelBuffer& b)
    {
        PixelDifference d;
        const int n = a.width() * a.height();
        int64_t sum = 0, far = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t p = a.data()[i], q = b.data()[i];
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int c = std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
                sum += c;
                worst = std::max(worst, c);
            }
            far += worst > FAR;
            d.largest = std::max(d.largest, worst);
        }
        d.mean = n ? static_cast<double>(sum) / (3.0 * n) : 0;
        d.farShare = n ? static_cast<double>(far) / n : 0;
        return d;
    }
    std::string text() const
    {
        char s[128];
        std::snprintf(s, sizeof s, "mean %.3f, %.4f %% of pixels beyond %d, largest %d", mean, farShare * 100, FAR,
                      largest);
        return s;
    }
};
