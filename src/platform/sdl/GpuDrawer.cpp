#include "platform/sdl/GpuDrawer.h"

#include <SDL.h>

#include "platform/PixelBuffer.h"

namespace platform {

GpuDrawer::GpuDrawer(SDL_Renderer* renderer) : mRenderer(renderer), mCache(renderer)
{
}

bool GpuDrawer::targetSize(int& width, int& height)
{
    FrameFailures failures;
    return failures.check(SDL_GetRendererOutputSize(mRenderer, &width, &height), "SDL_GetRendererOutputSize");
}

SDL_Texture* GpuDrawer::texture(const DisplayItem& item)
{
    // A filtered texture of pixels that are not all opaque takes edge colours under its invisible
    // pixels, which a sample between texels reads.
    TextureCache::Look look;
    look.variant = item.smooth ? 1 : 0;
    look.format = SDL_PIXELFORMAT_ARGB8888;
    look.smoothing = item.smooth;
    look.edgeColours = item.smooth && !item.opaque;
    return mCache.texture(item, look, mFrameNumber, mFailures);
}

Drawer::Result GpuDrawer::draw(const DisplayList& list, const Damage& damage)
{
    (void)damage;  // always the whole target
    ++mFrameNumber;
    mFailures = {};
    mDraws = 0;
    // What lies under an opaque upright quad that covers the whole target is never seen.
    const IntRect target = list.target();
    size_t start = 0;
    bool covered = false;
    for (size_t i = list.items.size(); i-- > 0;) {
        const DisplayItem& it = list.items[i];
        if (!it.plain() || !it.m.isUpright())
            continue;
        const IntRect inside = centresInside(it.m.mapRect({0, 0, static_cast<double>(it.width), static_cast<double>(it.height)}));
        const IntRect covers = inside.grown(-1).intersected(it.clipped ? it.clip : target);
        if (covers.holds(target)) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        setClip(nullptr);
        const uint32_t bg = list.background;
        mFailures.check(SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
        mFailures.check(SDL_SetRenderDrawColor(mRenderer, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, bg >> 24),
                        "SDL_SetRenderDrawColor");
        mFailures.check(SDL_RenderClear(mRenderer), "SDL_RenderClear");
    }
    // Every texture is made or brought up to date, drawn or not, so that the sweep keeps it.
    for (size_t i = 0; i < list.items.size(); ++i) {
        SDL_Texture* t = texture(list.items[i]);
        if (t && i >= start)
            drawQuad(list.items[i], t);
    }
    setClip(nullptr);
    mCache.sweep(mFrameNumber);
    return {!mFailures.any, mDraws};
}

void GpuDrawer::drawQuad(const DisplayItem& item, SDL_Texture* texture)
{
    setClip(item.clipped ? &item.clip : nullptr);
    ++mDraws;
    // Blending an opaque texel at full opacity gives the texel itself, so a plain copy draws the same.
    mFailures.check(SDL_SetTextureBlendMode(texture, item.plain() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND),
                    "SDL_SetTextureBlendMode");
    const Matrix& m = item.m;
    const double w = item.width, h = item.height;
    const Point corners[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
        v[i].color = {255, 255, 255, item.alpha};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    mFailures.check(SDL_RenderGeometry(mRenderer, texture, v, 4, indices, 6), "SDL_RenderGeometry");
}

bool GpuDrawer::present(const Damage& damage)
{
    (void)damage;
    SDL_RenderPresent(mRenderer);
    return true;
}

bool GpuDrawer::readPixels(PixelBuffer& out)
{
    FrameFailures failures;
    return failures.check(SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), out.width() * 4),
                          "SDL_RenderReadPixels");
}

void GpuDrawer::setClip(const IntRect* clip)
{
    mClip.set(mRenderer, clip, mFailures);
}

} // namespace platform
