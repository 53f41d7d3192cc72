#pragma once
// Screenshots of the display tree: the software drawer of the window drawing into a surface with no
// window (deterministic: the same tree gives the same bytes), read back as a pixel buffer and saved
// as PNG through Cairo.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/PixelBuffer.h"
#include "platform/Stage.h"

namespace platform {

class Renderer;

class Screenshot {
public:
    // A width x height canvas; throws std::runtime_error when SDL cannot make it. It keeps its
    // textures between renders, as the window does between frames.
    Screenshot(int width, int height);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // Draws the stage on the canvas over a background (ARGB): the whole canvas, or with the
    // renderer's redraw regions on, what changed since the last render (as the window does).
    void render(const Stage& stage, uint32_t background = 0xFF000000);
    // The canvas's pixels (straight ARGB) as they are now.
    PixelBuffer pixels() const;
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    Renderer& renderer() { return *mDrawer; }

    // One screenshot of a stage at its stage size.
    static PixelBuffer take(const Stage& stage, uint32_t background = 0xFF000000);
    // Saves straight-ARGB pixels as a PNG file, through a new file renamed over the path; false
    // when it cannot be written, with the reason in `error` when one is given.
    static bool savePng(const PixelBuffer& pixels, const std::string& path, std::string* error = nullptr);

private:
    struct Canvas;
    int mWidth;
    int mHeight;
    std::unique_ptr<Canvas> mCanvas;
    std::unique_ptr<Renderer> mDrawer;
};

} // namespace platform
