#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <cairo.h>

#include <cstring>
#include <stdexcept>

#include "platform/Renderer.h"
#include "platform/sdl/SoftwareDrawer.h"

namespace platform {

struct Screenshot::Canvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Canvas()
    {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

Screenshot::Screenshot(int width, int height) : mWidth(width), mHeight(height), mCanvas(std::make_unique<Canvas>())
{
    if (width <= 0 || height <= 0) throw std::runtime_error("screenshot: empty size");
    mCanvas->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mCanvas->surface) throw std::runtime_error(std::string("screenshot: ") + SDL_GetError());
    mCanvas->renderer = SDL_CreateSoftwareRenderer(mCanvas->surface);
    if (!mCanvas->renderer) throw std::runtime_error(std::string("screenshot: ") + SDL_GetError());
    mDrawer = std::make_unique<Renderer>(std::make_unique<SoftwareDrawer>(mCanvas->renderer));
}

Screenshot::~Screenshot()
{
    mDrawer.reset();  // its textures belong to the canvas's renderer
}

void Screenshot::render(const Stage& stage, uint32_t background)
{
    mDrawer->draw(stage, background);
    mDrawer->present();
}

PixelBuffer Screenshot::pixels() const
{
    PixelBuffer out(mWidth, mHeight);
    SDL_Surface* s = mCanvas->surface;
    SDL_LockSurface(s);
    for (int y = 0; y < mHeight; ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * mWidth, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(mWidth) * 4);
    }
    SDL_UnlockSurface(s);
    return out;
}

PixelBuffer Screenshot::take(const Stage& stage, uint32_t background)
{
    Screenshot shot(stage.stageWidth, stage.stageHeight);
    shot.render(stage, background);
    return shot.pixels();
}

bool Screenshot::savePng(const PixelBuffer& pixels, const std::string& path)
{
    if (pixels.width() <= 0 || pixels.height() <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width(), pixels.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Cairo keeps premultiplied alpha.
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * stride);
        const uint32_t* src = pixels.data() + static_cast<size_t>(y) * pixels.width();
        for (int x = 0; x < pixels.width(); ++x) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace platform
