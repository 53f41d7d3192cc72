#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "platform/PixelBuffer.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"

namespace platform {

namespace {

// The kinds of source, in the top bits of a source id: a picture's id, a buffer's or a drawing's
// number from the renderer's own count.
constexpr uint64_t KIND_PICTURE = 1ull << 62;
constexpr uint64_t KIND_BUFFER = 2ull << 62;
constexpr uint64_t KIND_DRAWING = 3ull << 62;

// Marked rectangles closer than this many wasted pixels are drawn as one.
constexpr int64_t MERGE_SLACK = 64 * 64;
// Regions covering more than this share of the target are drawn as the whole target.
constexpr double WHOLE_SHARE = 0.6;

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

// The whole pixels between the rectangle's edges: the left and top ones taken to a pixel edge by
// first, the right and bottom ones by last.
template <typename First, typename Last>
IntRect pixelsBetween(const Rect& r, First first, Last last)
{
    const int x0 = static_cast<int>(first(r.x));
    const int y0 = static_cast<int>(first(r.y));
    const int x1 = static_cast<int>(last(r.right()));
    const int y1 = static_cast<int>(last(r.bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The screen rectangle a clip covers: the transformed rectangle's bounds, edges rounded to pixels.
IntRect toPixels(const Rect& r)
{
    const auto nearest = [](double v) { return std::lround(v); };
    return pixelsBetween(r, nearest, nearest);
}

// Every pixel the rectangle touches.
IntRect outerPixels(const Rect& r)
{
    return pixelsBetween(r, [](double v) { return std::floor(v); }, [](double v) { return std::ceil(v); });
}

// The pixels whose centres lie inside the rectangle.
IntRect centresInside(const Rect& r)
{
    const auto centre = [](double v) { return std::ceil(v - 0.5); };
    return pixelsBetween(r, centre, centre);
}

IntRect grown(const IntRect& r, int by)
{
    if (r.isEmpty()) return r;
    return {r.x - by, r.y - by, std::max(0, r.w + 2 * by), std::max(0, r.h + 2 * by)};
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

bool overlaps(const IntRect& a, const IntRect& b)
{
    return !a.isEmpty() && !b.isEmpty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool holds(const IntRect& outer, const IntRect& inner)
{
    return !outer.isEmpty() && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool operator==(const IntRect& a, const IntRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

int64_t areaOf(const IntRect& r)
{
    return r.isEmpty() ? 0 : static_cast<int64_t>(r.w) * r.h;
}

bool sameMatrix(const Matrix& a, const Matrix& b)
{
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

constexpr double EPSILON = 1e-9;

// A move by whole or part pixels only: copied as it is.
bool isTranslation(const Matrix& m)
{
    return std::abs(m.a - 1) < EPSILON && std::abs(m.b) < EPSILON && std::abs(m.c) < EPSILON &&
           std::abs(m.d - 1) < EPSILON;
}

bool isUpright(const Matrix& m)
{
    return std::abs(m.b) < EPSILON && std::abs(m.c) < EPSILON;
}

// The target pixels of area whose samples read any of the source pixels r under m (a filtered
// sample reads one pixel further).
IntRect samplingPixels(const IntRect& r, const Matrix& m, bool smooth, const IntRect& area)
{
    const IntRect read = grown(r, smooth ? 1 : 0);
    if (read.isEmpty()) return {};
    const Rect mapped = m.mapRect({static_cast<double>(read.x), static_cast<double>(read.y),
                                   static_cast<double>(read.w), static_cast<double>(read.h)});
    return intersect(grown(outerPixels(mapped), 1), area);
}

SDL_Rect sdlRect(const IntRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : mRenderer(renderer), mOpaqueFormat(SDL_PIXELFORMAT_ARGB8888)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) mSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A software window of 24-bit depth holds our bytes without the alpha byte: an opaque picture
    // of that format is copied with memcpy instead of being converted pixel by pixel.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer); window && mSoftware &&
                                                            SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) {
        mOpaqueFormat = SDL_PIXELFORMAT_RGB888;
    }
}

Renderer::~Renderer()
{
    clearCache();
}

void Renderer::setRedrawRegions(bool on)
{
    if (on != mRegionsOn) mWholeNext = true;
    mRegionsOn = on;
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
    for (auto& [key, e] : mResampled) destroy(e.texture);
    mPictures.clear();
    mBuffers.clear();
    mDrawings.clear();
    mResampled.clear();
    // The last frame's list names textures that are gone.
    mLastItems.clear();
    mWholeNext = true;
}

size_t Renderer::cachedTextureCount() const
{
    size_t n = 0;
    for (const auto& [key, e] : mPictures) n += (e.texture[0] != nullptr) + (e.texture[1] != nullptr);
    for (const auto& [key, e] : mBuffers) n += (e.texture[0] != nullptr) + (e.texture[1] != nullptr);
    for (const auto& [key, e] : mDrawings) n += e.texture != nullptr;
    for (const auto& [key, e] : mResampled) n += e.texture != nullptr;
    return n;
}

void Renderer::draw(const Stage& stage, uint32_t background)
{
    ++mFrameNumber;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0) w = h = 0;
    if (w != mTargetW || h != mTargetH || background != mBackground) mWholeNext = true;
    mTargetW = w;
    mTargetH = h;
    mBackground = background;

    mItems.clear();
    mClip.reset();
    if (stage.visible && w > 0 && h > 0) {
        const Matrix m = stage.localMatrix();
        for (const DisplayObjectPtr& child : stage.children()) collect(child, child.get(), m, stage.alpha);
    }

    mFrame.regions.clear();
    mFrame.draws = 0;
    mFrame.area = 0;
    mFrame.whole = !redrawRegions() || mWholeNext;
    const IntRect target{0, 0, w, h};
    if (target.isEmpty()) {
        mFrame.whole = false;
    } else if (mFrame.whole) {
        mFrame.regions.push_back(target);
    } else {
        findChanges();
        mergeRegions();
    }
    for (const IntRect& r : mFrame.regions) {
        drawRegion(r);
        mFrame.area += areaOf(r);
    }
    setClip(nullptr);
    mWholeNext = false;
    std::swap(mItems, mLastItems);
    sweep();
}

void Renderer::collect(const DisplayObjectPtr& obj, const void* key, const Matrix& parentMatrix, double parentAlpha)
{
    if (!obj || !obj->visible) return;
    const double alpha = parentAlpha * obj->alpha;
    if (alpha <= 0) return;
    const Matrix m = parentMatrix.multiplied(obj->localMatrix());

    if (const auto* button = dynamic_cast<const PushButton*>(obj.get())) {
        // The hit area look only decides where the button answers; it is never drawn. The look is
        // entered under the button, so that a new look is a change of the same entry.
        const DisplayObjectPtr& look = button->currentLookObject();
        collect(look, dynamic_cast<const Container*>(look.get()) ? look.get() : key, m, alpha);
    } else if (const auto* container = dynamic_cast<const Container*>(obj.get())) {
        Matrix content = m;
        const std::optional<IntRect> outerClip = mClip;
        if (container->scrollRect) {
            const Rect& sr = *container->scrollRect;
            IntRect clip = toPixels(m.mapRect({0, 0, sr.w, sr.h}));
            if (mClip) clip = intersect(clip, *mClip);
            if (clip.isEmpty()) return;
            mClip = clip;
            content = m.multiplied(container->contentMatrix());
        }
        for (const DisplayObjectPtr& child : container->children()) collect(child, child.get(), content, alpha);
        mClip = outerClip;
    } else {
        collectLeaf(*obj, key, m, alpha);
    }
}

void Renderer::collectLeaf(const DisplayObject& obj, const void* key, const Matrix& m, double alpha)
{
    Source source;
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
        // Software draws an untransformed bitmap from its texture and resamples any other.
        const bool needTexture = !mSoftware || isTranslation(m);
        if (bitmap->picture()) {
            if (!pictureSource(bitmap->picture(), bitmap->smoothing, needTexture, source)) return;
        } else if (bitmap->buffer()) {
            bufferSource(bitmap->buffer(), bitmap->smoothing, needTexture, source);
        } else {
            return;
        }
        addItem(key, source, bitmap->smoothing, m, alpha);
        return;
    }
    const PixelBuffer* pixels = nullptr;
    Point origin;
    double oversample = 1;
    if (const auto* text = dynamic_cast<const TextField*>(&obj)) {
        pixels = &text->rendered();
        oversample = TextField::OVERSAMPLE;
    } else if (const auto* shape = dynamic_cast<const Shape*>(&obj)) {
        pixels = &shape->rendered();
        origin = shape->renderedOrigin();
        oversample = Shape::OVERSAMPLE;
    } else {
        return;
    }
    if (pixels->width() <= 0 || pixels->height() <= 0) return;
    // Drawings are oversampled and scaled back, so they are always filtered.
    const Matrix toTarget =
        m.multiplied(Matrix{1 / oversample, 0, 0, 1 / oversample, origin.x, origin.y});
    if (!drawingSource(obj, *pixels, !mSoftware || isTranslation(toTarget), source)) return;
    addItem(key, source, true, toTarget, alpha);
}

bool Renderer::pictureSource(const std::shared_ptr<const Picture>& picture, bool smoothing, bool needTexture,
                             Source& out)
{
    PictureTextures& e = mPictures[picture->id()];
    if (e.owner.expired()) e.owner = picture;
    if (!e.opaqueKnown) {
        // A picture's pixels never change once painted, so one look serves every texture.
        const PixelBuffer& pixels = picture->pixels();
        const IntRect all{0, 0, pixels.width(), pixels.height()};
        e.opaque = allOpaque(pixels, all);
        e.ink = e.opaque ? all : inkBounds(pixels, all);
        e.opaqueKnown = true;
    }
    out.ink = e.ink;
    out.id = KIND_PICTURE | picture->id();
    out.width = picture->width();
    out.height = picture->height();
    out.opaque = e.opaque;
    if (!needTexture) {
        out.picture = picture.get();
        return out.width > 0 && out.height > 0;
    }
    // Software copies are never filtered, so one texture serves both smoothings.
    const int i = !mSoftware && smoothing ? 1 : 0;
    SDL_Texture*& t = e.texture[i];
    if (!t) {
        t = makeTexture(picture->pixels(), i == 1, e.opaque, false);
        // The texture is the copy that is drawn from now on; the pixels would only double it.
        if (t) picture->releasePixels();
    }
    out.texture = t;
    return t != nullptr;
}

void Renderer::bufferSource(const std::shared_ptr<PixelBuffer>& buffer, bool smoothing, bool needTexture, Source& out)
{
    BufferTextures& e = mBuffers[buffer.get()];
    if (e.owner.lock() != buffer || e.width != buffer->width() || e.height != buffer->height()) {
        // A buffer not seen before (possibly at the address of one that is gone).
        destroy(e.texture[0]);
        destroy(e.texture[1]);
        e = BufferTextures{};
        e.owner = buffer;
        e.id = mNextId++;
        e.width = buffer->width();
        e.height = buffer->height();
        e.version = buffer->version();
    }
    out.id = KIND_BUFFER | e.id;
    out.pixels = buffer.get();
    out.buffer = buffer.get();
    out.bufferEntry = &e;
    out.ink = buffer->inkedBounds();
    out.width = buffer->width();
    out.height = buffer->height();
    // Only the changed rectangle goes up, to every texture of this buffer, once a frame.
    if (e.version != buffer->version()) {
        const IntRect changed = buffer->changesSince(e.version);
        e.version = buffer->version();
        e.changed = changed;
        e.changedFrame = mFrameNumber;
        // Once a texture holds a pixel that is not opaque it is blended until it is made again.
        const bool changedOpaque = (e.opaque[0] || e.opaque[1]) && allOpaque(*buffer, changed);
        for (int i = 0; i < 2; ++i) {
            if (!e.texture[i]) continue;
            e.opaque[i] = e.opaque[i] && changedOpaque;
            // The filtered texture also takes the ring around the change: the edge colours of the
            // invisible pixels there follow their changed neighbours.
            const IntRect r = i == 0 || e.opaque[i]
                                  ? changed
                                  : intersect(grown(changed, 1), {0, 0, buffer->width(), buffer->height()});
            upload(e.texture[i], *buffer, r, i == 1, e.opaque[i]);
        }
    }
    buffer->takeChanges();
    if (!needTexture) return;
    const int i = !mSoftware && smoothing ? 1 : 0;
    if (!e.texture[i]) {
        e.opaque[i] = allOpaque(*buffer, {0, 0, buffer->width(), buffer->height()});
        e.texture[i] = makeTexture(*buffer, i == 1, e.opaque[i], true);
    }
    out.texture = e.texture[i];
    out.opaque = e.opaque[i];
}

bool Renderer::drawingSource(const DisplayObject& obj, const PixelBuffer& pixels, bool needTexture, Source& out)
{
    DrawingTexture& e = mDrawings[&obj];
    const auto* text = dynamic_cast<const TextField*>(&obj);
    const auto* shape = dynamic_cast<const Shape*>(&obj);
    const std::shared_ptr<const DisplayObject> self = obj.weak_from_this().lock();

    bool stale = e.content == 0 || e.owner.lock() != self || e.buffer != &pixels || e.version != pixels.version() ||
                 e.width != pixels.width() || e.height != pixels.height();
    if (text) {
        stale = stale || e.text != text->text() || e.size != text->size() || e.color != text->color() ||
                e.bold != text->bold() || e.condensed != text->condensed();
    }
    if (shape) stale = stale || !sameCommands(e.commands, shape->commands());
    if (stale) {
        destroy(e.texture);
        e = DrawingTexture{};
        e.owner = self;
        e.content = mNextId++;
        e.buffer = &pixels;
        e.version = pixels.version();
        e.width = pixels.width();
        e.height = pixels.height();
        if (text) {
            e.text = text->text();
            e.size = text->size();
            e.color = text->color();
            e.bold = text->bold();
            e.condensed = text->condensed();
        }
        if (shape) e.commands = shape->commands();
        const IntRect all{0, 0, pixels.width(), pixels.height()};
        e.opaque = allOpaque(pixels, all);
        e.ink = inkBounds(pixels, all);
    }
    out.ink = e.ink;
    if (needTexture && !e.texture) e.texture = makeTexture(pixels, !mSoftware, e.opaque, false);
    out.id = KIND_DRAWING | e.content;
    out.pixels = &pixels;
    out.texture = e.texture;
    out.opaque = e.opaque;
    out.width = pixels.width();
    out.height = pixels.height();
    return !needTexture || e.texture;
}

void Renderer::addItem(const void* key, Source& source, bool smooth, const Matrix& m, double alpha)
{
    const uint8_t a = static_cast<uint8_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
    if (a == 0 || source.width <= 0 || source.height <= 0) return;
    Item it;
    it.key = key;
    it.source = source.id;
    it.smooth = smooth;
    it.m = m;
    it.sourceW = source.width;
    it.sourceH = source.height;
    it.alpha = a;
    const IntRect target{0, 0, mTargetW, mTargetH};
    IntRect limit = target;
    if (mClip) {
        it.clipped = true;
        it.clip = *mClip;
        limit = intersect(limit, *mClip);
    }
    if (limit.isEmpty()) return;
    const Rect whole{0, 0, static_cast<double>(source.width), static_cast<double>(source.height)};

    if (!mSoftware) {
        // A GPU draws the quad as it is.
        if (!source.texture) return;
        it.quad = true;
        it.texture = source.texture;
        it.plainCopy = source.opaque && a == 255;
        const Rect mapped = m.mapRect(whole);
        it.bounds = intersect(grown(outerPixels(mapped), 1), limit);
        if (it.plainCopy && isUpright(m)) it.covers = intersect(grown(centresInside(mapped), -1), limit);
        if (!it.bounds.isEmpty()) mItems.push_back(it);
        return;
    }

    if (isTranslation(m)) {
        // An upright copy, placed on whole pixels as SDL places it.
        if (!source.texture) return;
        const int ox = static_cast<int>(static_cast<float>(m.tx));
        const int oy = static_cast<int>(static_cast<float>(m.ty));
        it.texture = source.texture;
        it.plainCopy = source.opaque && a == 255;
        it.copied = true;
        it.ox = ox;
        it.oy = oy;
        // Only the part that holds ink is blended: the rest is transparent. A buffer's ink grows
        // with its changes, which are marked as such, so its entry keeps its whole bounds.
        const IntRect part = it.plainCopy ? IntRect{0, 0, source.width, source.height} : source.ink;
        const IntRect extent = source.buffer ? IntRect{0, 0, source.width, source.height} : part;
        it.bounds = intersect({ox + extent.x, oy + extent.y, extent.w, extent.h}, limit);
        if (it.bounds.isEmpty()) return;
        it.src = part;
        it.dst = {ox + part.x, oy + part.y, part.w, part.h};
        if (it.plainCopy) it.covers = it.bounds;
        const BufferTextures* e = source.bufferEntry;
        if (e && e->changedFrame == mFrameNumber) {
            it.changed = intersect({ox + e->changed.x, oy + e->changed.y, e->changed.w, e->changed.h}, it.bounds);
        }
        mItems.push_back(it);
        return;
    }

    // Turned or scaled: resampled into a texture of the entry's own, held while it stays so.
    const Rect mapped = m.mapRect(whole);
    const IntRect area = intersect(isUpright(m) ? centresInside(mapped) : outerPixels(mapped), target);
    if (area.isEmpty()) return;
    // An object drawn twice in a frame (one look of two buttons) keeps a texture for each.
    const void* rkey = key;
    for (auto found = mResampled.find(rkey); found != mResampled.end() && found->second.frame == mFrameNumber;
         found = mResampled.find(rkey)) {
        rkey = static_cast<const char*>(rkey) + 1;
    }
    Resampled& r = mResampled[rkey];
    IntRect changed;
    if (!r.texture || r.source != source.id || r.smooth != smooth || !sameMatrix(r.m, m) || !(r.area == area)) {
        if (area.w > r.capacityW || area.h > r.capacityH) {
            // Room for every turn of the entry at this scale (its diagonal), so that a turning
            // picture keeps its texture; a growing one gets a quarter more than it needs.
            int cw = area.w, ch = area.h;
            if (!isUpright(m)) {
                const double diagonal = std::hypot(std::hypot(m.a, m.b) * source.width, std::hypot(m.c, m.d) * source.height);
                cw = ch = std::max({cw, ch, static_cast<int>(std::ceil(diagonal)) + 2});
            }
            if (r.texture) {
                cw = std::max(cw, r.capacityW + r.capacityW / 4);
                ch = std::max(ch, r.capacityH + r.capacityH / 4);
            }
            cw = std::min(cw, std::max(area.w, mTargetW));
            ch = std::min(ch, std::max(area.h, mTargetH));
            destroy(r.texture);
            r.texture = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
            if (!r.texture) {
                mResampled.erase(rkey);
                return;
            }
            r.capacityW = cw;
            r.capacityH = ch;
        }
        r.source = source.id;
        r.smooth = smooth;
        r.m = m;
        r.area = area;
        r.version = source.buffer ? source.buffer->version() : 0;
        r.opaque = true;
        r.ink = {};
        // A picture that gave its pixels up for a texture paints them again; they are kept from then on.
        resample(r, source.pixels ? *source.pixels : source.picture->pixels(), area);
    } else if (source.buffer && r.version != source.buffer->version()) {
        // Only the target pixels whose samples read the changed ones.
        changed = samplingPixels(source.buffer->changesSince(r.version), m, smooth, area);
        r.version = source.buffer->version();
        if (!changed.isEmpty()) resample(r, *source.pixels, changed);
    }
    r.frame = mFrameNumber;
    it.texture = r.texture;
    it.plainCopy = r.opaque && a == 255;
    it.bounds = intersect(source.buffer || it.plainCopy ? area : r.ink, limit);
    if (it.bounds.isEmpty()) return;
    IntRect part = it.plainCopy ? area : r.ink;
    if (source.buffer && !it.plainCopy) part = samplingPixels(source.buffer->inkedBounds(), m, smooth, area);
    it.src = {part.x - area.x, part.y - area.y, part.w, part.h};
    it.dst = part;
    if (it.plainCopy) it.covers = it.bounds;
    it.changed = intersect(changed, it.bounds);
    mItems.push_back(it);
}

void Renderer::resample(Resampled& r, const PixelBuffer& pixels, const IntRect& sub)
{
    void* data = nullptr;
    int pitch = 0;
    const SDL_Rect lock{sub.x - r.area.x, sub.y - r.area.y, sub.w, sub.h};
    if (SDL_LockTexture(r.texture, &lock, &data, &pitch) != 0) return;
    // Each target pixel takes the source at its centre. Source positions are stepped along a row in
    // 32.32 fixed point from the area's left edge, so that a part resampled later (a buffer's
    // change) gives exactly what a whole resampling gives.
    constexpr double ONE = 4294967296.0;
    constexpr int64_t HALF = int64_t{1} << 31;
    const Matrix inv = r.m.inverted();
    const int w = pixels.width();
    const int h = pixels.height();
    const int64_t limitU = static_cast<int64_t>(w) << 32;
    const int64_t limitV = static_cast<int64_t>(h) << 32;
    const int64_t du = std::llround(inv.a * ONE);
    const int64_t dv = std::llround(inv.b * ONE);
    const uint32_t* px = pixels.data();
    const double cx0 = r.area.x + 0.5;
    const bool upright = isUpright(r.m);
    uint32_t all = upright ? 0xFF000000u : 0u;
    for (int y = 0; y < sub.h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(data) + static_cast<size_t>(y) * pitch);
        const double cy = sub.y + y + 0.5;
        const int64_t skip = sub.x - r.area.x;
        const int64_t u0 = std::llround((inv.a * cx0 + inv.c * cy + inv.tx) * ONE) + skip * du;
        const int64_t v0 = std::llround((inv.b * cx0 + inv.d * cy + inv.ty) * ONE) + skip * dv;
        // The pixels of the row whose centres fall inside the source: one run, since each bound is
        // a half line along the row. Found by the same test each pixel would take.
        const auto inside = [&](int x) {
            const int64_t u = u0 + x * du, v = v0 + x * dv;
            return u >= 0 && v >= 0 && u < limitU && v < limitV;
        };
        int first = 0, last = sub.w;  // [first, last)
        {
            double lo = 0, hi = sub.w;
            const auto bound = [&](double start, double step, double limit) {
                // start + x * step in [0, limit)
                if (step == 0) {
                    if (start < 0 || start >= limit) hi = lo;
                    return;
                }
                double a = (0 - start) / step, b = (limit - start) / step;
                if (a > b) std::swap(a, b);
                lo = std::max(lo, a);
                hi = std::min(hi, b);
            };
            bound(static_cast<double>(u0), static_cast<double>(du), static_cast<double>(limitU));
            bound(static_cast<double>(v0), static_cast<double>(dv), static_cast<double>(limitV));
            if (hi <= lo) {
                first = last = 0;
            } else {
                first = std::clamp(static_cast<int>(std::ceil(lo)), 0, sub.w);
                last = std::clamp(static_cast<int>(std::ceil(hi)), first, sub.w);
                // Settle the ends on the exact test.
                while (first > 0 && inside(first - 1)) --first;
                while (first < last && !inside(first)) ++first;
                while (last < sub.w && inside(last)) ++last;
                while (last > first && !inside(last - 1)) --last;
            }
        }
        if (first > 0 || last < sub.w) all = 0;
        std::fill(out, out + first, 0u);
        std::fill(out + last, out + sub.w, 0u);
        int64_t u = u0 + first * du;
        int64_t v = v0 + first * dv;
        if (!r.smooth) {
            for (int x = first; x < last; ++x, u += du, v += dv)
                out[x] = px[static_cast<size_t>(v >> 32) * w + static_cast<size_t>(u >> 32)];
        } else {
            for (int x = first; x < last; ++x, u += du, v += dv) {
                uint32_t p = 0;
                // Bilinear between the four nearest texels, edges clamped, in premultiplied
                // alpha: invisible texels give no colour to their neighbours.
                const int64_t fu = u - HALF, fv = v - HALF;
                const int x0 = static_cast<int>(fu >> 32), y0 = static_cast<int>(fv >> 32);
                const uint32_t tx = static_cast<uint32_t>(fu >> 24) & 0xFF;
                const uint32_t ty = static_cast<uint32_t>(fv >> 24) & 0xFF;
                const int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
                const size_t ra = static_cast<size_t>(std::clamp(y0, 0, h - 1)) * w;
                const size_t rb = static_cast<size_t>(std::clamp(y0 + 1, 0, h - 1)) * w;
                const uint32_t q0 = px[ra + xa], q1 = px[ra + xb], q2 = px[rb + xa], q3 = px[rb + xb];
                if (q0 == q1 && q0 == q2 && q0 == q3) {
                    p = q0;
                } else {
                    const uint32_t k[4] = {(256 - tx) * (256 - ty), tx * (256 - ty), (256 - tx) * ty, tx * ty};
                    const uint32_t q[4] = {q0, q1, q2, q3};
                    uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
                    for (int i = 0; i < 4; ++i) {
                        const uint32_t a = q[i] >> 24;
                        const uint32_t wa = k[i] * a;  // at most 65536 x 255
                        sa += wa;
                        sr += (wa >> 8) * ((q[i] >> 16) & 0xFF) >> 8;
                        sg += (wa >> 8) * ((q[i] >> 8) & 0xFF) >> 8;
                        sb += (wa >> 8) * (q[i] & 0xFF) >> 8;
                    }
                    // sa is the mean alpha x 65536; sr, sg, sb the mean premultiplied colours.
                    const uint32_t a = (sa + 32768) >> 16;
                    if (a != 0) {
                        const auto channel = [sa](uint32_t c) {
                            return static_cast<uint32_t>(
                                std::min<uint64_t>(255, ((static_cast<uint64_t>(c) << 16) + sa / 2) / sa));
                        };
                        p = (a << 24) | (channel(sr) << 16) | (channel(sg) << 8) | channel(sb);
                    }
                }
                out[x] = p;
            }
        }
        // Only an upright entry can be opaque throughout: a turned one has transparent corners.
        if (upright) {
            for (int x = first; x < last; ++x) all &= out[x];
        }
        // The row's ink, from both ends.
        int a = first, b = last;
        while (a < b && !(out[a] >> 24)) ++a;
        while (b > a && !(out[b - 1] >> 24)) --b;
        if (a < b) r.ink = r.ink.united({sub.x + a, sub.y + y, b - a, 1});
    }
    SDL_UnlockTexture(r.texture);
    if ((all & 0xFF000000u) != 0xFF000000u) r.opaque = false;
}

void Renderer::mark(const IntRect& r)
{
    if (!r.isEmpty()) mMarks.push_back(r);
}

void Renderer::findChanges()
{
    mMarks.clear();
    mLastKeys.clear();
    for (uint32_t i = 0; i < mLastItems.size(); ++i) mLastKeys.emplace_back(mLastItems[i].key, i);
    std::sort(mLastKeys.begin(), mLastKeys.end());
    mLastSeen.assign(mLastItems.size(), 0);

    const auto same = [](const Item& p, const Item& c) {
        // A copy drawn at the same whole pixels draws the same, whatever part of a pixel it moved.
        const bool samePlace = p.copied == c.copied && (c.copied ? p.ox == c.ox && p.oy == c.oy : sameMatrix(p.m, c.m));
        return p.source == c.source && p.smooth == c.smooth && samePlace && p.sourceW == c.sourceW &&
               p.sourceH == c.sourceH && p.alpha == c.alpha && p.clipped == c.clipped &&
               (!p.clipped || p.clip == c.clip) && p.texture == c.texture && p.plainCopy == c.plainCopy &&
               p.bounds == c.bounds;
    };
    // An entry that went under one that was below it shows where the two overlap: those are within
    // the bounds of one of them, which is marked.
    bool any = false;
    uint32_t highestOld = 0;
    for (const Item& c : mItems) {
        auto it = std::lower_bound(mLastKeys.begin(), mLastKeys.end(), std::make_pair(c.key, uint32_t{0}));
        while (it != mLastKeys.end() && it->first == c.key && mLastSeen[it->second]) ++it;
        if (it == mLastKeys.end() || it->first != c.key) {
            mark(c.bounds);  // new
            continue;
        }
        const uint32_t old = it->second;
        mLastSeen[old] = 1;
        const Item& p = mLastItems[old];
        const bool sank = any && old < highestOld;
        if (!sank) {
            highestOld = old;
            any = true;
        }
        if (sank || !same(p, c)) {
            mark(p.bounds);
            mark(c.bounds);
        } else {
            mark(c.changed);
        }
    }
    for (uint32_t i = 0; i < mLastItems.size(); ++i)
        if (!mLastSeen[i]) mark(mLastItems[i].bounds);  // gone
}

void Renderer::mergeRegions()
{
    std::vector<IntRect>& out = mFrame.regions;
    const IntRect target{0, 0, mTargetW, mTargetH};
    const auto unite = [](const IntRect& a, const IntRect& b) { return a.united(b); };
    const auto waste = [&](const IntRect& a, const IntRect& b) {
        return areaOf(unite(a, b)) - areaOf(a) - areaOf(b) + areaOf(intersect(a, b));
    };
    for (const IntRect& m : mMarks) {
        IntRect cur = intersect(m, target);
        if (cur.isEmpty()) continue;
        // Grows into every region it overlaps or nearly touches, until none is left.
        for (size_t i = 0; i < out.size();) {
            if (overlaps(out[i], cur) || waste(out[i], cur) <= MERGE_SLACK) {
                cur = unite(out[i], cur);
                out[i] = out.back();
                out.pop_back();
                i = 0;
            } else {
                ++i;
            }
        }
        out.push_back(cur);
    }
    while (out.size() > MAX_REGIONS) {
        size_t bi = 0, bj = 1;
        int64_t best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const int64_t w = waste(out[i], out[j]);
                if (best < 0 || w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
            }
        out[bi] = unite(out[bi], out[bj]);
        out[bj] = out.back();
        out.pop_back();
    }
    int64_t total = 0;
    for (const IntRect& r : out) total += areaOf(r);
    if (total > WHOLE_SHARE * static_cast<double>(areaOf(target))) {
        out.clear();
        out.push_back(target);
    }
}

void Renderer::drawRegion(const IntRect& region)
{
    // What lies under an opaque copy that covers the whole rectangle is never seen.
    size_t start = 0;
    bool covered = false;
    for (size_t i = mItems.size(); i-- > 0;) {
        if (holds(mItems[i].covers, region)) {
            start = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        setClip(&region);
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, (mBackground >> 16) & 0xFF, (mBackground >> 8) & 0xFF, mBackground & 0xFF,
                               mBackground >> 24);
        const SDL_Rect r = sdlRect(region);
        SDL_RenderFillRect(mRenderer, &r);
    }
    for (size_t i = start; i < mItems.size(); ++i) {
        if (overlaps(mItems[i].bounds, region)) drawItem(mItems[i], region);
    }
}

void Renderer::drawItem(const Item& item, const IntRect& region)
{
    const IntRect clip = item.clipped ? intersect(region, item.clip) : region;
    if (clip.isEmpty()) return;
    if (item.quad) {
        setClip(&clip);
        ++mFrame.draws;
        drawQuad(item.texture, item.plainCopy, {0, 0, item.sourceW, item.sourceH}, item.m, item.alpha);
        return;
    }
    if (!overlaps(item.dst, clip)) return;
    setClip(&clip);
    ++mFrame.draws;
    SDL_SetTextureBlendMode(item.texture, item.plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(item.texture, item.alpha);
    const SDL_Rect s = sdlRect(item.src);
    const SDL_Rect d = sdlRect(item.dst);
    SDL_RenderCopy(mRenderer, item.texture, &s, &d);
}

void Renderer::drawQuad(SDL_Texture* texture, bool opaque, const Rect& r, const Matrix& m, uint8_t alpha)
{
    // Blending an opaque texel at full opacity gives the texel itself, so a plain copy draws the same.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, 255);
    const Point corners[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                              m.apply({r.x, r.bottom()})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
        v[i].color = {255, 255, 255, alpha};
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, texture, v, 4, indices, 6);
}

void Renderer::upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool smoothing, bool opaque)
{
    if (r.isEmpty()) return;
    const SDL_Rect rect = sdlRect(r);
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
    // A buffer (streaming) may lose its opacity with its next change: it keeps its alpha.
    const uint32_t format = opaque && !streaming ? mOpaqueFormat : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* t = SDL_CreateTexture(mRenderer, format,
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

void Renderer::setClip(const IntRect* clip)
{
    if (!clip) {
        if (mSdlClip.w < 0) return;
        mSdlClip = {0, 0, -1, -1};
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    if (mSdlClip == *clip) return;
    mSdlClip = *clip;
    const SDL_Rect r = sdlRect(*clip);
    SDL_RenderSetClipRect(mRenderer, &r);
}

void Renderer::sweep()
{
    // Textures of pictures, buffers and drawings that no longer exist, and resampled entries that
    // were not drawn this frame.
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
    for (auto it = mResampled.begin(); it != mResampled.end();) {
        if (it->second.frame != mFrameNumber) {
            destroy(it->second.texture);
            it = mResampled.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
