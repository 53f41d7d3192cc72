#include "platform/sdl/SoftwareDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Picture.h"
#include "platform/PixelBuffer.h"
#include "platform/Resampler.h"

namespace platform {

namespace {

// The texture of an upright copy of a source; a turned or scaled entry's own is keyed by its object.
constexpr uint32_t COPY = 0;
constexpr uint32_t RESAMPLED = 1;

SDL_Rect sdlRect(const IntRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

} // namespace

SoftwareDrawer::SoftwareDrawer(SDL_Renderer* renderer, SDL_Window* window)
    : mRenderer(renderer), mWindow(window), mOpaqueFormat(SDL_PIXELFORMAT_ARGB8888), mCache(renderer)
{
    // A window of 24-bit depth holds our bytes without the alpha byte: an opaque picture of that
    // format is copied with memcpy instead of being converted pixel by pixel.
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
        mOpaqueFormat = SDL_PIXELFORMAT_RGB888;
}

SoftwareDrawer::~SoftwareDrawer() = default;

bool SoftwareDrawer::targetSize(int& width, int& height)
{
    FrameFailures failures;
    return failures.check(SDL_GetRendererOutputSize(mRenderer, &width, &height), "SDL_GetRendererOutputSize");
}

Drawer::Result SoftwareDrawer::draw(const DisplayList& list, const Damage& damage)
{
    ++mFrameNumber;
    mFailures = {};
    mDraws = 0;
    mCopies.clear();
    const IntRect target = list.target();
    for (const DisplayItem& item : list.items) {
        if (item.m.isTranslation())
            addCopy(item);
        else
            addResampled(item, target);
    }
    for (const IntRect& r : damage.regions())
        drawRegion(r, list.background);
    setClip(nullptr);
    mCache.sweep(mFrameNumber);
    return {!mFailures.any, mDraws};
}

bool SoftwareDrawer::present(const Damage& damage)
{
    FrameFailures failures;
    // What the software renderer's present does, for the drawn rectangles only.
    failures.check(SDL_RenderFlush(mRenderer), "SDL_RenderFlush");
    if (mWindow) {
        mPresentRects.clear();
        for (const IntRect& r : damage.regions())
            mPresentRects.push_back(sdlRect(r));
        // It fails for a surface that is not the window's any more (resized since).
        failures.check(SDL_UpdateWindowSurfaceRects(mWindow, mPresentRects.data(), static_cast<int>(mPresentRects.size())),
                       "SDL_UpdateWindowSurfaceRects");
    }
    return !failures.any;
}

SDL_Texture* SoftwareDrawer::texture(const DisplayItem& item)
{
    // Copies are never filtered, so one texture serves both smoothings. A buffer (streaming) may
    // lose its opacity with its next change: it keeps its alpha.
    TextureCache::Look look;
    look.variant = COPY;
    look.format = item.opaque && !item.changing ? mOpaqueFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    return mCache.texture(item, look, mFrameNumber, mFailures);
}

bool SoftwareDrawer::addCopy(const DisplayItem& item)
{
    SDL_Texture* t = texture(item);
    if (!t)
        return false;
    const int ox = static_cast<int>(item.m.tx);
    const int oy = static_cast<int>(item.m.ty);
    Copy c;
    c.texture = t;
    c.alpha = item.alpha;
    c.plain = item.plain();
    c.clipped = item.clipped;
    c.clip = item.clip;
    c.bounds = item.bounds;
    // Only the part that holds ink is blended: the rest is transparent.
    const IntRect part = c.plain ? IntRect{0, 0, item.width, item.height} : item.ink;
    c.src = part;
    c.dst = {ox + part.x, oy + part.y, part.w, part.h};
    if (c.plain)
        c.covers = c.bounds;
    mCopies.push_back(c);
    return true;
}

bool SoftwareDrawer::addResampled(const DisplayItem& item, const IntRect& target)
{
    // Not empty: the entry's bounds lie inside it.
    const IntRect area = resampledArea(item.m, item.width, item.height, target);
    // An object drawn twice in a frame (one look of two buttons) keeps a texture for each.
    TextureCache::Key key{reinterpret_cast<uintptr_t>(item.key), RESAMPLED};
    for (TextureCache::Entry* found = mCache.find(key); found && found->frame == mFrameNumber; found = mCache.find(key))
        ++key.variant;
    TextureCache::Entry& r = mCache.at(key);
    r.frame = mFrameNumber;
    if (!r.texture || r.source != item.source || r.smooth != item.smooth || !(r.m == item.m) || !(r.area == area)) {
        if (area.w > r.capacityW || area.h > r.capacityH) {
            // Room for every turn of the entry at this scale (its diagonal), so that a turning
            // picture keeps its texture; a growing one gets a quarter more than it needs.
            const Matrix& m = item.m;
            int cw = area.w, ch = area.h;
            if (!m.isUpright()) {
                const double diagonal =
                    std::hypot(std::hypot(m.a, m.b) * item.width, std::hypot(m.c, m.d) * item.height);
                cw = ch = std::max({cw, ch, static_cast<int>(std::ceil(diagonal)) + 2});
            }
            if (r.texture) {
                cw = std::max(cw, r.capacityW + r.capacityW / 4);
                ch = std::max(ch, r.capacityH + r.capacityH / 4);
            }
            cw = std::min(cw, std::max(area.w, target.w));
            ch = std::min(ch, std::max(area.h, target.h));
            if (r.texture)
                SDL_DestroyTexture(r.texture);
            r.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
            if (!mFailures.check(r.texture, "SDL_CreateTexture")) {
                mCache.erase(key);
                return false;
            }
            r.capacityW = cw;
            r.capacityH = ch;
        }
        r.source = item.source;
        r.smooth = item.smooth;
        r.m = item.m;
        r.area = area;
        r.version = item.version;
        r.opaque = true;
        r.ink = {};
        // A picture that gave its pixels up for a texture paints them again; they are kept from then on.
        if (!resampleInto(r, item.pixels ? *item.pixels : item.picture->pixels(), area)) {
            mCache.erase(key);
            return false;
        }
    } else if (item.changing && r.version != item.version) {
        // Only the target pixels whose samples read the changed ones.
        const IntRect changed = samplingPixels(item.pixels->changesSince(r.version), item.m, item.smooth, area);
        r.version = item.version;
        if (!changed.isEmpty() && !resampleInto(r, *item.pixels, changed)) {
            mCache.erase(key);
            return false;
        }
    }
    Copy c;
    c.texture = r.texture;
    c.alpha = item.alpha;
    c.plain = r.opaque && item.alpha == 255;
    c.clipped = item.clipped;
    c.clip = item.clip;
    c.bounds = item.bounds;
    IntRect part = c.plain ? area : r.ink;
    if (item.changing && !c.plain)
        part = samplingPixels(item.pixels->inkedBounds(), item.m, item.smooth, area);
    c.src = {part.x - area.x, part.y - area.y, part.w, part.h};
    c.dst = part;
    if (c.plain)
        c.covers = c.bounds;
    mCopies.push_back(c);
    return true;
}

bool SoftwareDrawer::resampleInto(TextureCache::Entry& r, const PixelBuffer& pixels, const IntRect& sub)
{
    void* data = nullptr;
    int pitch = 0;
    const SDL_Rect lock{sub.x - r.area.x, sub.y - r.area.y, sub.w, sub.h};
    // A texture that cannot be filled is not drawn: it holds no picture.
    if (!mFailures.check(SDL_LockTexture(r.texture, &lock, &data, &pitch), "SDL_LockTexture"))
        return false;
    const Resampled done = resample(pixels, r.m, r.smooth, r.area, sub, static_cast<uint32_t*>(data), pitch);
    SDL_UnlockTexture(r.texture);
    r.ink = r.ink.united(done.ink);
    r.opaque = r.opaque && done.opaque;
    return true;
}

void SoftwareDrawer::drawRegion(const IntRect& region, uint32_t background)
{
    // What lies under an opaque copy that covers the whole rectangle is never seen.
    size_t start = 0;
    bool covered = false;
    for (size_t i = mCopies.size(); i-- > 0;) {
        if (mCopies[i].covers.holds(region)) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        setClip(&region);
        const SDL_Rect r = sdlRect(region);
        mFailures.check(SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE), "SDL_SetRenderDrawBlendMode");
        mFailures.check(SDL_SetRenderDrawColor(mRenderer, (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                                               background & 0xFF, background >> 24),
                        "SDL_SetRenderDrawColor");
        mFailures.check(SDL_RenderFillRect(mRenderer, &r), "SDL_RenderFillRect");
    }
    for (size_t i = start; i < mCopies.size(); ++i) {
        if (mCopies[i].bounds.overlaps(region))
            drawCopy(mCopies[i], region);
    }
}

void SoftwareDrawer::drawCopy(const Copy& copy, const IntRect& region)
{
    const IntRect clip = copy.clipped ? region.intersected(copy.clip) : region;
    if (clip.isEmpty() || !copy.dst.overlaps(clip))
        return;
    setClip(&clip);
    ++mDraws;
    mFailures.check(SDL_SetTextureBlendMode(copy.texture, copy.plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND),
                    "SDL_SetTextureBlendMode");
    mFailures.check(SDL_SetTextureAlphaMod(copy.texture, copy.alpha), "SDL_SetTextureAlphaMod");
    const SDL_Rect s = sdlRect(copy.src);
    const SDL_Rect d = sdlRect(copy.dst);
    mFailures.check(SDL_RenderCopy(mRenderer, copy.texture, &s, &d), "SDL_RenderCopy");
}

void SoftwareDrawer::setClip(const IntRect* clip)
{
    mClip.set(mRenderer, clip, mFailures);
}

} // namespace platform
