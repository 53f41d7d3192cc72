#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "platform/PixelBuffer.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"

namespace platform {

namespace {

bool sameCommand(const Shape::Command& a, const Shape::Command& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.ew == b.ew &&
           a.eh == b.eh && a.thickness == b.thickness && a.lineRgb == b.lineRgb && a.lineAlpha == b.lineAlpha &&
           a.hasLine == b.hasLine && a.hasFill == b.hasFill && a.fillRgb == b.fillRgb && a.fillAlpha == b.fillAlpha;
}

bool sameCommands(const std::vector<Shape::Command>& a, const std::vector<Shape::Command>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameCommand);
}

void destroy(SDL_Texture*& texture)
{
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// The screen rectangle a clip covers: the transformed rectangle's bounds, edges rounded to pixels.
IntRect toPixels(const Rect& r)
{
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.right()));
    const int y1 = static_cast<int>(std::lround(r.bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Whether every pixel of the rectangle has full alpha.
bool allOpaque(const PixelBuffer& pixels, const IntRect& r)
{
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * pixels.width();
        uint32_t all = 0xFF000000u;
        for (int x = r.x; x < r.x + r.w; ++x) all &= row[x];
        if (all != 0xFF000000u) return false;
    }
    return true;
}

IntRect intersect(const IntRect& a, const IntRect& b)
{
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : mRenderer(renderer) {}

Renderer::~Renderer()
{
    clearCache();
}

void Renderer::clearCache()
{
    for (auto& [key, e] : mPictures) {
        destroy(e.texture[0]);
        destroy(e.texture[1]);
    }
    for (auto& [key, e] : mBuffers) {
        destroy(e.texture[0]);
        destroy(e.texture[1]);
    }
    for (auto& [key, e] : mDrawings) destroy(e.texture);
    mPictures.clear();
    mBuffers.clear();
    mDrawings.clear();
}

size_t Renderer::cachedTextureCount() const
{
    size_t n = mDrawings.size();
    for (const auto& [key, e] : mPictures) n += (e.texture[0] != nullptr) + (e.texture[1] != nullptr);
    for (const auto& [key, e] : mBuffers) n += (e.texture[0] != nullptr) + (e.texture[1] != nullptr);
    return n;
}

void Renderer::draw(const Stage& stage)
{
    mClip.reset();
    applyClip();
    if (stage.visible) {
        const Matrix m = stage.localMatrix();
        for (const DisplayObjectPtr& child : stage.children()) drawObject(child, m, stage.alpha);
    }
    mClip.reset();
    applyClip();
    sweep();
}

void Renderer::drawObject(const DisplayObjectPtr& obj, const Matrix& parentMatrix, double parentAlpha)
{
    if (!obj || !obj->visible) return;
    const double alpha = parentAlpha * obj->alpha;
    if (alpha <= 0) return;
    const Matrix m = parentMatrix.multiplied(obj->localMatrix());

    if (const auto* bitmap = dynamic_cast<const Bitmap*>(obj.get())) {
        drawBitmap(*bitmap, m, alpha);
    } else if (const auto* text = dynamic_cast<const TextField*>(obj.get())) {
        drawDrawing(obj, text->rendered(), {0, 0}, TextField::OVERSAMPLE, m, alpha);
    } else if (const auto* shape = dynamic_cast<const Shape*>(obj.get())) {
        drawDrawing(obj, shape->rendered(), shape->renderedOrigin(), Shape::OVERSAMPLE, m, alpha);
    } else if (const auto* button = dynamic_cast<const PushButton*>(obj.get())) {
        // The hit area look only decides where the button answers; it is never drawn.
        drawObject(button->currentLookObject(), m, alpha);
    } else if (const auto* container = dynamic_cast<const Container*>(obj.get())) {
        Matrix content = m;
        const std::optional<IntRect> outerClip = mClip;
        if (container->scrollRect) {
            const Rect& sr = *container->scrollRect;
            IntRect clip = toPixels(m.mapRect({0, 0, sr.w, sr.h}));
            if (mClip) clip = intersect(clip, *mClip);
            if (clip.isEmpty()) return;
            mClip = clip;
            applyClip();
            content = m.multiplied(container->contentMatrix());
        }
        for (const DisplayObjectPtr& child : container->children()) drawObject(child, content, alpha);
        if (container->scrollRect) {
            mClip = outerClip;
            applyClip();
        }
    }
}

void Renderer::drawBitmap(const Bitmap& bitmap, const Matrix& m, double alpha)
{
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    if (bitmap.picture()) {
        texture = pictureTexture(bitmap.picture(), bitmap.smoothing, opaque);
    } else if (bitmap.buffer()) {
        texture = bufferTexture(bitmap.buffer(), bitmap.smoothing, opaque);
    }
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    drawQuad(texture, opaque, {0, 0, static_cast<double>(w), static_cast<double>(h)}, m, alpha);
}

void Renderer::drawDrawing(const DisplayObjectPtr& obj, const PixelBuffer& pixels, Point origin, double oversample,
                           const Matrix& m, double alpha)
{
    if (pixels.width() <= 0 || pixels.height() <= 0) return;
    DrawingTexture& e = mDrawings[obj.get()];
    const auto* text = dynamic_cast<const TextField*>(obj.get());
    const auto* shape = dynamic_cast<const Shape*>(obj.get());

    bool stale = !e.texture || e.owner.lock() != obj || e.buffer != &pixels || e.version != pixels.version() ||
                 e.width != pixels.width() || e.height != pixels.height();
    if (text) {
        stale = stale || e.text != text->text() || e.size != text->size() || e.color != text->color() ||
                e.bold != text->bold();
    }
    if (shape) stale = stale || !sameCommands(e.commands, shape->commands());
    if (stale) {
        destroy(e.texture);
        e = DrawingTexture{};
        e.owner = obj;
        e.buffer = &pixels;
        e.version = pixels.version();
        e.width = pixels.width();
        e.height = pixels.height();
        if (text) {
            e.text = text->text();
            e.size = text->size();
            e.color = text->color();
            e.bold = text->bold();
        }
        if (shape) e.commands = shape->commands();
        // Drawings are oversampled and scaled back, so they are always filtered.
        e.opaque = allOpaque(pixels, {0, 0, pixels.width(), pixels.height()});
        e.texture = makeTexture(pixels, true, e.opaque, false);
    }
    if (!e.texture) return;
    const Rect r{origin.x, origin.y, pixels.width() / oversample, pixels.height() / oversample};
    drawQuad(e.texture, e.opaque, r, m, alpha);
}

void Renderer::drawQuad(SDL_Texture* texture, bool opaque, const Rect& r, const Matrix& m, double alpha)
{
    const Uint8 a = static_cast<Uint8>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
    if (a == 0) return;
    // Blending an opaque texel at full opacity gives the texel itself, so a plain copy draws the same.
    const bool plainCopy = opaque && a == 255;
    if (!plainCopy && copyTurned(texture, r, m, a)) return;
    SDL_SetTextureBlendMode(texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const Point corners[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                              m.apply({r.x, r.bottom()})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
        v[i].color = {255, 255, 255, a};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, texture, v, 4, indices, 6);
}

bool Renderer::copyTurned(SDL_Texture* texture, const Rect& r, const Matrix& m, uint8_t alpha)
{
    // Upright quads already become plain copies inside SDL. For turned ones that blend, its triangle
    // filler divides per pixel into a scratch surface, while its own turned copy walks the texture in
    // steps, about four times faster for unsmoothed textures; smoothed ones turn slower that way than
    // the triangles draw (and the triangles never filter).
    if (m.b == 0 && m.c == 0) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(texture, &scaleMode);
    if (scaleMode != SDL_ScaleModeNearest) return false;
    // Only a turn of a rectangle scaled along its own axes: no skew, no mirroring.
    const double norm = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    if (std::abs(m.a * m.c + m.b * m.d) > 1e-9 * norm || m.a * m.d - m.b * m.c <= 0) return false;
    const double w = std::hypot(m.a, m.b) * r.w;
    const double h = std::hypot(m.c, m.d) * r.h;
    // The copy scales the whole texture first, however little of it shows; huge quads stay triangles.
    if (w > MAX_TURNED_COPY || h > MAX_TURNED_COPY) return false;
    // SDL cuts the target rectangle to whole pixels; rounding it keeps the quad's centre within half a
    // pixel. The turn is about that centre, clockwise in degrees like ours.
    const Point c = m.apply({r.x + r.w / 2, r.y + r.h / 2});
    const SDL_FRect dst{std::round(static_cast<float>(c.x - w / 2)), std::round(static_cast<float>(c.y - h / 2)),
                        std::round(static_cast<float>(w)), std::round(static_cast<float>(h))};
    if (dst.w < 1 || dst.h < 1) return false;
    const SDL_FPoint centre{dst.w / 2, dst.h / 2};
    const double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyExF(mRenderer, texture, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void Renderer::upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool smoothing, bool opaque)
{
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (!smoothing || opaque) {
        SDL_UpdateTexture(texture, &rect, pixels.data() + static_cast<size_t>(r.y) * pixels.width() + r.x,
                          pixels.width() * 4);
        return;
    }
    // A filtered texture gets colour under its invisible edge pixels (see copyWithEdgeColours).
    std::vector<uint32_t> coloured;
    copyWithEdgeColours(pixels, r, coloured);
    SDL_UpdateTexture(texture, &rect, coloured.data(), r.w * 4);
}

SDL_Texture* Renderer::makeTexture(const PixelBuffer& pixels, bool smoothing, bool opaque, bool streaming)
{
    if (pixels.width() <= 0 || pixels.height() <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888,
                                       streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       pixels.width(), pixels.height());
    if (!t) return nullptr;
    // Our pixels are straight alpha, which is what the standard blend mode expects (each draw
    // chooses between it and a plain copy).
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    upload(t, pixels, {0, 0, pixels.width(), pixels.height()}, smoothing, opaque);
    return t;
}

SDL_Texture* Renderer::pictureTexture(const std::shared_ptr<const Picture>& picture, bool smoothing, bool& opaque)
{
    PictureTextures& e = mPictures[picture->id()];
    if (e.owner.expired()) e.owner = picture;
    SDL_Texture*& t = e.texture[smoothing ? 1 : 0];
    if (!t) {
        // A picture's pixels never change once painted, so one look serves both textures.
        if (!e.texture[0] && !e.texture[1]) {
            const PixelBuffer& pixels = picture->pixels();
            e.opaque = allOpaque(pixels, {0, 0, pixels.width(), pixels.height()});
        }
        t = makeTexture(picture->pixels(), smoothing, e.opaque, false);
        // The texture is the copy that is drawn from now on; the pixels would only double it.
        if (t) picture->releasePixels();
    }
    opaque = e.opaque;
    return t;
}

SDL_Texture* Renderer::bufferTexture(const std::shared_ptr<PixelBuffer>& buffer, bool smoothing, bool& opaque)
{
    BufferTextures& e = mBuffers[buffer.get()];
    if (e.owner.lock() != buffer || e.width != buffer->width() || e.height != buffer->height()) {
        // A buffer not seen before (possibly at the address of one that is gone).
        destroy(e.texture[0]);
        destroy(e.texture[1]);
        e.owner = buffer;
        e.width = buffer->width();
        e.height = buffer->height();
    }
    // Only the changed rectangle goes up, to every texture of this buffer.
    const IntRect changed = buffer->changedRect();
    if (!changed.isEmpty()) {
        // Once a texture holds a pixel that is not opaque it is blended until it is made again.
        const bool changedOpaque = (e.opaque[0] || e.opaque[1]) && allOpaque(*buffer, changed);
        for (int i = 0; i < 2; ++i) {
            if (!e.texture[i]) continue;
            e.opaque[i] = e.opaque[i] && changedOpaque;
            // The filtered texture also takes the ring around the change: the edge colours of the
            // invisible pixels there follow their changed neighbours.
            const IntRect r = i == 0 || e.opaque[i]
                                  ? changed
                                  : intersect({changed.x - 1, changed.y - 1, changed.w + 2, changed.h + 2},
                                              {0, 0, buffer->width(), buffer->height()});
            upload(e.texture[i], *buffer, r, i == 1, e.opaque[i]);
        }
    }
    const int i = smoothing ? 1 : 0;
    if (!e.texture[i]) {
        e.opaque[i] = allOpaque(*buffer, {0, 0, buffer->width(), buffer->height()});
        e.texture[i] = makeTexture(*buffer, smoothing, e.opaque[i], true);
    }
    buffer->takeChanges();
    opaque = e.opaque[i];
    return e.texture[i];
}

void Renderer::applyClip()
{
    if (mClip) {
        const SDL_Rect r{mClip->x, mClip->y, mClip->w, mClip->h};
        SDL_RenderSetClipRect(mRenderer, &r);
    } else {
        SDL_RenderSetClipRect(mRenderer, nullptr);
    }
}

void Renderer::sweep()
{
    // Textures of pictures, buffers and drawings that no longer exist.
    for (auto it = mPictures.begin(); it != mPictures.end();) {
        if (it->second.owner.expired()) {
            destroy(it->second.texture[0]);
            destroy(it->second.texture[1]);
            it = mPictures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mBuffers.begin(); it != mBuffers.end();) {
        if (it->second.owner.expired()) {
            destroy(it->second.texture[0]);
            destroy(it->second.texture[1]);
            it = mBuffers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = mDrawings.begin(); it != mDrawings.end();) {
        if (it->second.owner.expired()) {
            destroy(it->second.texture);
            it = mDrawings.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
