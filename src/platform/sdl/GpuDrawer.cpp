#include "platform/sdl/GpuDrawer.h"

#include <SDL.h>

#include "platform/PixelBuffer.h"

namespace platform {

GpuDrawer::GpuDrawer(SDL_Renderer* renderer) : mRenderer(renderer), mCache(renderer)
{
}

GpuDrawer::~GpuDrawer()
{
    dropTextures();
}

void GpuDrawer::dropTextures()
{
    mCache.clear();
    if (mFrame)
        SDL_DestroyTexture(mFrame);
    mFrame = nullptr;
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

bool GpuDrawer::frameTexture(int width, int height, bool& made)
{
    made = false;
    if (mFrame && (mFrameW != width || mFrameH != height)) {
        SDL_DestroyTexture(mFrame);
        mFrame = nullptr;
    }
    if (!mFrame) {
        mFrame = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!mFailures.check(mFrame, "SDL_CreateTexture (frame)"))
            return false;
        mFrameW = width;
        mFrameH = height;
        made = true;
        // Copied to the window as it is: pixel for pixel, without blending.
        if (!mFailures.check(SDL_SetTextureBlendMode(mFrame, SDL_BLENDMODE_NONE), "SDL_SetTextureBlendMode") ||
            !mFailures.check(SDL_SetTextureScaleMode(mFrame, SDL_ScaleModeNearest), "SDL_SetTextureScaleMode"))
            return false;
    }
    return mFailures.check(SDL_SetRenderTarget(mRenderer, mFrame), "SDL_SetRenderTarget");
}

Drawer::Result GpuDrawer::draw(const DisplayList& list, const Damage& damage)
{
    ++mFrameNumber;
    mFailures = {};
    mDraws = 0;
    // Every texture is made or brought up to date, drawn or not, so that the sweep keeps it.
    mTextures.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i)
        mTextures[i] = texture(list.items[i]);

    bool whole = damage.whole();
    if (!mNoFrameTexture) {
        bool made = false;
        if (frameTexture(list.width, list.height, made)) {
            // A new frame texture holds nothing yet.
            whole = whole || made;
        } else {
            // Drawn whole into the back buffer, from now on.
            mNoFrameTexture = true;
            if (mFrame)
                SDL_DestroyTexture(mFrame);
            mFrame = nullptr;
            SDL_SetRenderTarget(mRenderer, nullptr);
            whole = true;
        }
    }
    mClip = {};  // a new target has no clip set
    if (whole) {
        drawRegion(list, list.target());
    } else {
        for (const IntRect& r : damage.regions())
            drawRegion(list, r);
    }
    setClip(nullptr);
    if (mFrame)
        mFailures.check(SDL_SetRenderTarget(mRenderer, nullptr), "SDL_SetRenderTarget");
    mClip = {};
    mCache.sweep(mFrameNumber);
    return {!mFailures.any, mDraws};
}

void GpuDrawer::drawRegion(const DisplayList& list, const IntRect& region)
{
    // What lies under an opaque upright quad that covers the whole rectangle is never seen.
    const IntRect target = list.target();
    size_t start = 0;
    bool covered = false;
    for (size_t i = list.items.size(); i-- > 0;) {
        const DisplayItem& it = list.items[i];
        if (!mTextures[i] || !it.plain() || !it.m.isUpright())
            continue;
        const Rect mapped = it.m.mapRect({0, 0, static_cast<double>(it.width), static_cast<double>(it.height)});
        const IntRect covers = centresInside(mapped).grown(-1).intersected(it.clipped ? it.clip : target);
        if (covers.holds(region)) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        setClip(&region);
        const uint32_t bg = list.background;
        const SDL_Rect r{region.x, region.y, region.w, region.h};
        mFailures.check(SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
        mFailures.check(SDL_SetRenderDrawColor(mRenderer, (bg >> 16) & 0xFF, (bg >> 8) & 0xFF, bg & 0xFF, bg >> 24),
                        "SDL_SetRenderDrawColor");
        mFailures.check(SDL_RenderFillRect(mRenderer, &r), "SDL_RenderFillRect");
    }
    for (size_t i = start; i < list.items.size(); ++i) {
        if (mTextures[i] && list.items[i].bounds.overlaps(region))
            drawQuad(list.items[i], mTextures[i], region);
    }
}

void GpuDrawer::drawQuad(const DisplayItem& item, SDL_Texture* texture, const IntRect& region)
{
    const IntRect clip = item.clipped ? region.intersected(item.clip) : region;
    if (clip.isEmpty())
        return;
    setClip(&clip);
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
    (void)damage;  // the frame texture is copied whole: the back buffer keeps nothing
    FrameFailures failures;
    if (mFrame) {
        failures.check(SDL_RenderSetClipRect(mRenderer, nullptr), "SDL_RenderSetClipRect");
        failures.check(SDL_RenderCopy(mRenderer, mFrame, nullptr, nullptr), "SDL_RenderCopy (frame)");
    }
    SDL_RenderPresent(mRenderer);
    return !failures.any;
}

bool GpuDrawer::readPixels(PixelBuffer& out)
{
    FrameFailures failures;
    if (mFrame && !failures.check(SDL_SetRenderTarget(mRenderer, mFrame), "SDL_SetRenderTarget"))
        return false;
    const bool read =
        failures.check(SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), out.width() * 4),
                       "SDL_RenderReadPixels");
    if (mFrame)
        failures.check(SDL_SetRenderTarget(mRenderer, nullptr), "SDL_SetRenderTarget");
    return read && !failures.any;
}

void GpuDrawer::setClip(const IntRect* clip)
{
    mClip.set(mRenderer, clip, mFailures);
}

} // namespace platform
