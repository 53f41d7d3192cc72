/*
 * Keeps one SDL texture for each pair of source number and variant, made on its first draw and
 * reused after that. texture() stamps the entry with the frame number; sweep(), given the same
 * number once the frame is drawn, drops what was not stamped, while a picture's entry stays until
 * its weak pointer expires. New textures and partial refreshes both go through upload(). SDL calls
 * that return a status report to FrameFailures, so one flag tells whether the frame is complete.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>

#include <string>

#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/PixelBuffer.h"

namespace platform {

bool FrameFailures::check(int status, const char* call)
{
    if (status == 0)
        return true;
    if (!any)
        trace(std::string("drawing: ") + call + " failed: " + SDL_GetError());
    any = true;
    return false;
}

void SdlClip::set(SDL_Renderer* renderer, const IntRect* r, FrameFailures& failures)
{
    if (!r) {
        // A negative width stands for no clip, so an empty rectangle of width 0 is still a clip of
        // its own.
        if (mNow.w < 0)
            return;
        mNow = {0, 0, -1, -1};
        failures.check(SDL_RenderSetClipRect(renderer, nullptr), "SDL_RenderSetClipRect");
        return;
    }
    if (mNow == *r)
        return;
    mNow = *r;
    const SDL_Rect rect{r->x, r->y, r->w, r->h};
    failures.check(SDL_RenderSetClipRect(renderer, &rect), "SDL_RenderSetClipRect");
}

SDL_Texture* TextureCache::texture(const DisplayItem& item, const Look& look, uint64_t frame, FrameFailures& failures)
{
    const Key key{item.source, look.variant};
    // A new key gets an empty entry here. If making the texture fails, the entry stays with a null
    // texture and the next call tries again.
    Entry& e = mEntries[key];
    e.frame = frame;
    if (item.picture) {
        // Once made, a picture's texture is never filled again, because its pixels are gone. After
        // a failed make the pixels are kept for another try.
        if (!e.texture) {
            e.ofPicture = true;
            e.picture = item.pictureOwner;
            e.texture = make(item.picture->pixels(), look.format, false, look.smoothing, look.edgeColours, failures);
            // The texture is the copy that is drawn from now on; the pixels would only double it.
            if (e.texture)
                item.picture->releasePixels();
        }
        return e.texture;
    }
    if (!e.texture) {
        e.texture = make(*item.pixels, look.format, item.changing, look.smoothing, look.edgeColours, failures);
        e.version = item.version;
    } else if (item.changing && e.version != item.version) {
        // Only the changed rectangle goes up; with edge colours also the ring around it, whose
        // colours follow their changed neighbours.
        IntRect changed = item.pixels->changesSince(e.version);
        if (look.edgeColours)
            changed = changed.grown(1).intersected({0, 0, item.width, item.height});
        e.version = item.version;
        if (!upload(e.texture, *item.pixels, changed, look.edgeColours, failures)) {
            // A texture that missed an update is out of step with its version, so it goes and the
            // next call makes it anew. The reference e is dead after this.
            erase(key);
            return nullptr;
        }
    }
    return e.texture;
}

void TextureCache::erase(const Key& key)
{
    const auto it = mEntries.find(key);
    if (it == mEntries.end())
        return;
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    mEntries.erase(it);
}

void TextureCache::sweep(uint64_t frame)
{
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const Entry& e = it->second;
        if (e.ofPicture ? e.picture.expired() : e.frame != frame) {
            if (e.texture)
                SDL_DestroyTexture(e.texture);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear()
{
    for (auto& [key, e] : mEntries) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    }
    mEntries.clear();
}

size_t TextureCache::size() const
{
    size_t n = 0;
    for (const auto& [key, e] : mEntries)
        n += e.texture != nullptr;
    return n;
}

SDL_Texture* TextureCache::make(const PixelBuffer& pixels, uint32_t format, bool streaming, bool smoothing,
                                bool edgeColours, FrameFailures& failures)
{
    // Pixels without area give no texture, and this does not count as a failure of the frame.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(mRenderer, format, streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       pixels.width(), pixels.height());
    if (!failures.check(t, "SDL_CreateTexture"))
        return nullptr;
    // Our pixels are straight alpha, which is what the standard blend mode expects (each draw
    // chooses between it and a plain copy).
    if (!failures.check(SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND), "SDL_SetTextureBlendMode") ||
        !failures.check(SDL_SetTextureScaleMode(t, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest),
                        "SDL_SetTextureScaleMode") ||
        !upload(t, pixels, {0, 0, pixels.width(), pixels.height()}, edgeColours, failures)) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

bool TextureCache::upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool edgeColours,
                          FrameFailures& failures)
{
    if (r.isEmpty())
        return true;
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (!edgeColours) {
        // The pitch is a whole buffer row in bytes: at width 100, a rectangle at (3, 2) starts at
        // pixel 203 with a pitch of 400.
        return failures.check(SDL_UpdateTexture(texture, &rect, pixels.data() + static_cast<size_t>(r.y) * pixels.width() + r.x,
                                                pixels.width() * 4),
                              "SDL_UpdateTexture");
    }
    // A filtered texture gets colour under its invisible edge pixels (see copyWithEdgeColours).
    copyWithEdgeColours(pixels, r, mColoured);
    // The coloured copy holds just the rectangle, so its pitch comes from r.w and not from the
    // buffer's width.
    return failures.check(SDL_UpdateTexture(texture, &rect, mColoured.data(), r.w * 4), "SDL_UpdateTexture");
}

} // namespace platform
