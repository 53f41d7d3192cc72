/*
 * Draws a stage in software into a surface in memory and turns the result into a pixel buffer or a
 * PNG file. Rendering fills the canvas surface through the drawer, and reading the pixels copies
 * out whatever the last render left there, so a render has to come first; the static one-shot call
 * does both on a temporary object. Saving needs no canvas: it takes a finished buffer, converts it
 * for cairo and reports failure by its return value, whereas construction throws.
 */
#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/Renderer.h"
#include "platform/sdl/SoftwareDrawer.h"

namespace platform {

struct Screenshot::Canvas {
    SDL_Surface* surface = nullptr;
    ~Canvas()
    {
        if (surface) SDL_FreeSurface(surface);
    }
};

Screenshot::Screenshot(int width, int height) : mWidth(width), mHeight(height), mCanvas(std::make_unique<Canvas>())
{
    // Checked before SDL is asked for a surface. A throw from here on still frees the canvas,
    // since it is already a constructed member.
    if (width <= 0 || height <= 0) throw std::runtime_error("screenshot: empty size");
    mCanvas->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!mCanvas->surface) throw std::runtime_error(std::string("screenshot: ") + SDL_GetError());
    mDrawer = std::make_unique<Renderer>(std::make_unique<SoftwareDrawer>(mCanvas->surface));
}

Screenshot::~Screenshot()
{
    // Released by hand so that the surface outlives the drawer whatever order the members are
    // declared in.
    mDrawer.reset();  // it draws into the canvas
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
    // Copied row by row because the surface's pitch is in bytes and may exceed width * 4, while
    // the buffer's rows are packed.
    for (int y = 0; y < mHeight; ++y) {
        std::memcpy(out.data() + static_cast<size_t>(y) * mWidth, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(mWidth) * 4);
    }
    SDL_UnlockSurface(s);
    return out;
}

// A stage with a zero or negative size makes the constructor throw.
PixelBuffer Screenshot::take(const Stage& stage, uint32_t background)
{
    Screenshot shot(stage.stageWidth, stage.stageHeight);
    shot.render(stage, background);
    return shot.pixels();
}

namespace {

// Keeps the reason of a failed save for the caller that asked for it.
void fail(std::string* error, int err)
{
    if (error) *error = std::strerror(err);
}

} // namespace

bool Screenshot::savePng(const PixelBuffer& pixels, const std::string& path, std::string* error)
{
    if (pixels.width() <= 0 || pixels.height() <= 0) {
        if (error) *error = "an empty picture";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width(), pixels.height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        fail(error, ENOMEM);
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
            // Rounds to nearest: c = 200 at a = 128 gives (25600 + 127) / 255 = 100. Alpha 255
            // keeps c unchanged and alpha 0 gives 0.
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);

    // Written whole to a new file beside the target and renamed over it: a failed or cut-off write
    // never leaves a torn picture, and whatever the path named before (a file, a link) is replaced,
    // not written through. The new file gets the mode any new file would (the umask applies).
    const std::string tmpBase = path + ".tmp-" + std::to_string(::getpid()) + "-";
    std::string tmp;
    int fd = -1;
    for (int n = 0; fd < 0 && n < 100; ++n) {
        tmp = tmpBase + std::to_string(n);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        // Only a taken name is worth another number; other errors would repeat. After 100 taken
        // names errno is still EEXIST, which is reported below.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // errno is read before cairo's cleanup can overwrite it.
        fail(error, errno);
        cairo_surface_destroy(surface);
        return false;
    }
    int writeErr = 0;
    struct Sink {
        int fd;
        int* err;
    } sink{fd, &writeErr};
    const auto write = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        auto* out = static_cast<Sink*>(closure);
        while (length > 0) {
            // A write may take only part of the data: 5000 of 8192 bytes leaves 3192 for the next
            // pass. Zero counts as an error, so the loop cannot spin.
            const ssize_t n = ::write(out->fd, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                *out->err = n < 0 ? errno : EIO;
                return CAIRO_STATUS_WRITE_ERROR;
            }
            data += n;
            length -= static_cast<unsigned int>(n);
        }
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, &sink);
    cairo_surface_destroy(surface);
    bool ok = status == CAIRO_STATUS_SUCCESS;
    // Cairo returns only its own status, so the sink's errno gives the real reason; EIO stands in
    // when cairo failed without a write error.
    int err = ok ? 0 : (writeErr ? writeErr : EIO);
    // Closing can report a late write error, so it must succeed before the rename. An earlier
    // error is kept over this one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        fail(error, err);
    }
    return ok;
}

} // namespace platform
