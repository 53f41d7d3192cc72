#include "platform/sdl/SoftwareDrawer.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Blend.h"
#include "platform/Picture.h"
#include "platform/PixelBuffer.h"
#include "platform/Platform.h"
#include "platform/Resampler.h"

namespace platform {

namespace {

// The variant of a turned or scaled entry's pixels: an object drawn twice in a frame (one look of
// two buttons) keeps pixels for each.
constexpr uint32_t RESAMPLED = 1;

// Frames for which a turned picture whose pixels changed nearly all over is not compared again.
constexpr int UNASKED_FRAMES = 16;

// 32-bit pixels with red, green and blue where ours are: drawn into as they are.
bool ourLayout(const SDL_Surface* s)
{
    return s && s->format && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
           s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu;
}

// One row of an entry's pixels as it draws them: n pixels from the target's column x, transparent
// on either side.
struct Run {
    const uint32_t* pixels = nullptr;
    int x = 0;
    int n = 0;
    bool holds(int at) const { return at >= x && at < x + n; }
    const uint32_t* at(int column) const { return pixels + (column - x); }
};

// The first pixel of n at which a and b (nullptr: transparent) differ, or n.
int firstDifference(const uint32_t* a, const uint32_t* b, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i vb = b ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)) : zero;
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(va, vb));
        if (same != 0xFFFF)
            return i + __builtin_ctz(~same & 0xFFFF) / 4;
    }
#endif
    for (; i < n; ++i)
        if (a[i] != (b ? b[i] : 0u))
            return i;
    return n;
}

// The last pixel of n at which a and b (nullptr: transparent) differ, or -1.
int lastDifference(const uint32_t* a, const uint32_t* b, int n)
{
    int i = n;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i >= 4; i -= 4) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i - 4));
        const __m128i vb = b ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i - 4)) : zero;
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi32(va, vb));
        if (same != 0xFFFF)
            return i - 4 + (31 - __builtin_clz(~same & 0xFFFF)) / 4;
    }
#endif
    while (i-- > 0)
        if (a[i] != (b ? b[i] : 0u))
            return i;
    return -1;
}

// The columns from left to right - 1 at which two runs of a row differ: the first and the last
// (first > last: none). Apart, the columns fall into pieces where each run is in or out.
void rowDifference(const Run& one, const Run& two, int left, int right, int& first, int& last)
{
    int cuts[6] = {left, right, one.x, one.x + one.n, two.x, two.x + two.n};
    for (int& c : cuts)
        c = std::clamp(c, left, right);
    std::sort(std::begin(cuts), std::end(cuts));
    first = right;
    last = left - 1;
    // One piece from cuts[i] to cuts[i + 1]: which runs are in, and where they differ.
    auto piece = [&](int i, bool fromLeft) -> int {
        const int from = cuts[i], n = cuts[i + 1] - cuts[i];
        const bool inOne = one.n > 0 && one.holds(from), inTwo = two.n > 0 && two.holds(from);
        if (n <= 0 || (!inOne && !inTwo))
            return -1;
        const uint32_t* a = inOne ? one.at(from) : two.at(from);
        const uint32_t* b = inOne && inTwo ? two.at(from) : nullptr;
        const int d = fromLeft ? firstDifference(a, b, n) : lastDifference(a, b, n);
        return d >= 0 && d < n ? from + d : -1;
    };
    for (int i = 0; i < 5; ++i)
        if (const int d = piece(i, true); d >= 0) {
            first = d;
            break;
        }
    if (first == right)
        return;
    for (int i = 5; i-- > 0;)
        if (const int d = piece(i, false); d >= 0) {
            last = d;
            break;
        }
}

} // namespace

SoftwareDrawer::SoftwareDrawer(SDL_Window* window) : mWindow(window)
{
}

SoftwareDrawer::SoftwareDrawer(SDL_Surface* canvas) : mCanvas(canvas)
{
}

SoftwareDrawer::~SoftwareDrawer()
{
    if (mFrame)
        SDL_FreeSurface(mFrame);
}

bool SoftwareDrawer::failed(const char* call)
{
    if (!mFailed)
        trace(std::string("drawing: ") + call + " failed: " + SDL_GetError());
    mFailed = true;
    return false;
}

bool SoftwareDrawer::targetSize(int& width, int& height)
{
    const SDL_Surface* s = mCanvas;
    if (mWindow) {
        s = SDL_GetWindowSurface(mWindow);
        if (!s) {
            trace(std::string("drawing: SDL_GetWindowSurface failed: ") + SDL_GetError());
            return false;
        }
    }
    width = s->w;
    height = s->h;
    return true;
}

bool SoftwareDrawer::openTarget()
{
    mSurface = mCanvas;
    if (mWindow) {
        SDL_Surface* window = SDL_GetWindowSurface(mWindow);
        if (!window)
            return failed("SDL_GetWindowSurface");
        mSurface = window;
        if (!ourLayout(window)) {
            // A frame of our own, converted as it is shown; a new size is a new frame (drawn whole).
            if (!mFrame || mFrame->w != window->w || mFrame->h != window->h) {
                if (mFrame)
                    SDL_FreeSurface(mFrame);
                mFrame = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_ARGB8888);
                if (!mFrame)
                    return failed("SDL_CreateRGBSurfaceWithFormat");
                SDL_SetSurfaceBlendMode(mFrame, SDL_BLENDMODE_NONE);
            }
            mSurface = mFrame;
        }
    }
    if (SDL_MUSTLOCK(mSurface)) {
        if (SDL_LockSurface(mSurface) != 0)
            return failed("SDL_LockSurface");
        mLocked = true;
    }
    mPixels = static_cast<uint32_t*>(mSurface->pixels);
    mPitch = static_cast<size_t>(mSurface->pitch) / 4;
    return true;
}

void SoftwareDrawer::closeTarget()
{
    if (mLocked)
        SDL_UnlockSurface(mSurface);
    mLocked = false;
    mPixels = nullptr;
}

Drawer::Result SoftwareDrawer::draw(const DisplayList& list, const Damage& damage)
{
    ++mFrameNumber;
    mFailed = false;
    mDraws = 0;
    mCopies.clear();
    if (!openTarget())
        return {false, 0};
    const IntRect target = list.target().intersected({0, 0, mSurface->w, mSurface->h});
    for (const DisplayItem& item : list.items) {
        if (item.m.isTranslation())
            addCopy(item);
        else
            addResampled(item, list.target());
    }
    for (const IntRect& r : damage.regions())
        drawRegion(r.intersected(target), list.background);
    closeTarget();
    // The pixels of entries no longer drawn go.
    for (auto it = mTurned.begin(); it != mTurned.end();)
        it = it->second.frame == mFrameNumber ? std::next(it) : mTurned.erase(it);
    return {!mFailed, mDraws};
}

bool SoftwareDrawer::present(const Damage& damage)
{
    if (!mWindow)
        return true;
    mFailed = false;
    mPresentRects.clear();
    for (const IntRect& r : damage.regions())
        mPresentRects.push_back({r.x, r.y, r.w, r.h});
    if (mFrame) {
        SDL_Surface* window = SDL_GetWindowSurface(mWindow);
        if (!window)
            return failed("SDL_GetWindowSurface");
        for (SDL_Rect& r : mPresentRects) {
            SDL_Rect to = r;
            if (SDL_BlitSurface(mFrame, &r, window, &to) != 0)
                return failed("SDL_BlitSurface");
        }
    }
    // It fails for a surface that is not the window's any more (resized since).
    if (SDL_UpdateWindowSurfaceRects(mWindow, mPresentRects.data(), static_cast<int>(mPresentRects.size())) != 0)
        return failed("SDL_UpdateWindowSurfaceRects");
    return true;
}

bool SoftwareDrawer::readPixels(PixelBuffer& out)
{
    mFailed = false;
    if (!openTarget())
        return false;
    const int w = std::min(out.width(), mSurface->w), h = std::min(out.height(), mSurface->h);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * out.width(), mPixels + y * mPitch, static_cast<size_t>(w) * 4);
    closeTarget();
    return true;
}

void SoftwareDrawer::addCopy(const DisplayItem& item)
{
    // A picture's own pixels (painted when first read), a buffer's or a drawing's.
    const PixelBuffer& pixels = item.pixels ? *item.pixels : item.picture->pixels();
    const int ox = static_cast<int>(item.m.tx);
    const int oy = static_cast<int>(item.m.ty);
    Copy c;
    c.alpha = item.alpha;
    c.plain = item.plain();
    c.clipped = item.clipped;
    c.clip = item.clip;
    c.bounds = item.bounds;
    // Only the part that holds ink is blended: the rest is transparent.
    const IntRect part = c.plain ? IntRect{0, 0, item.width, item.height} : item.ink;
    c.first = pixels.data() + static_cast<size_t>(std::max(part.y, 0)) * pixels.width() + std::max(part.x, 0);
    c.pitch = static_cast<size_t>(pixels.width());
    c.dst = {ox + part.x, oy + part.y, part.w, part.h};
    if (c.plain)
        c.covers = c.bounds;
    mCopies.push_back(c);
}

void SoftwareDrawer::addResampled(const DisplayItem& item, const IntRect& target)
{
    // Not empty: the entry's bounds lie inside it.
    const IntRect area = resampledArea(item.m, item.width, item.height, target);
    Key key{reinterpret_cast<uintptr_t>(item.key), RESAMPLED};
    for (auto found = mTurned.find(key); found != mTurned.end() && found->second.frame == mFrameNumber;
         found = mTurned.find(key))
        ++key.variant;
    Turned& t = mTurned[key];
    t.frame = mFrameNumber;
    const bool remade =
        t.pixels.empty() || t.source != item.source || t.smooth != item.smooth || !(t.m == item.m) || !(t.area == area);
    if (remade && !item.changing && takeAhead(t, mFrameNumber, item, area)) {
        // Resampled already, while the damage was found.
        t.version = item.version;
    } else if (remade) {
        if (area.w > t.capacityW || area.h > t.capacityH) {
            // Room for every turn of the entry at this scale (its diagonal), so that a turning
            // picture keeps its pixels' memory; a growing one gets a quarter more than it needs.
            const Matrix& m = item.m;
            int cw = area.w, ch = area.h;
            if (!m.isUpright()) {
                const double diagonal =
                    std::hypot(std::hypot(m.a, m.b) * item.width, std::hypot(m.c, m.d) * item.height);
                cw = ch = std::max({cw, ch, static_cast<int>(std::ceil(diagonal)) + 2});
            }
            if (!t.pixels.empty()) {
                cw = std::max(cw, t.capacityW + t.capacityW / 4);
                ch = std::max(ch, t.capacityH + t.capacityH / 4);
            }
            cw = std::min(cw, std::max(area.w, target.w));
            ch = std::min(ch, std::max(area.h, target.h));
            t.pixels.assign(static_cast<size_t>(cw) * ch, 0);
            t.capacityW = cw;
            t.capacityH = ch;
            t.ahead.clear();
            t.aheadFrame = 0;
        }
        t.source = item.source;
        t.smooth = item.smooth;
        t.m = item.m;
        t.area = area;
        t.version = item.version;
        t.opaque = true;
        t.ink = {};
        resampleInto(t, item.pixels ? *item.pixels : item.picture->pixels(), area);
    } else if (item.changing && t.version != item.version) {
        // Only the target pixels whose samples read the changed ones.
        const IntRect changed = samplingPixels(item.pixels->changesSince(t.version), item.m, item.smooth, area);
        t.version = item.version;
        if (!changed.isEmpty())
            resampleInto(t, *item.pixels, changed);
    }
    Copy c;
    c.alpha = item.alpha;
    c.plain = t.opaque && item.alpha == 255;
    c.clipped = item.clipped;
    c.clip = item.clip;
    c.bounds = item.bounds;
    IntRect part = c.plain ? area : t.ink;
    if (item.changing && !c.plain)
        part = samplingPixels(item.pixels->inkedBounds(), item.m, item.smooth, area);
    c.first = t.pixels.data() + static_cast<size_t>(part.y - area.y) * t.capacityW + (part.x - area.x);
    c.pitch = static_cast<size_t>(t.capacityW);
    c.dst = part;
    if (c.plain)
        c.covers = c.bounds;
    mCopies.push_back(c);
}

void SoftwareDrawer::resampleInto(Turned& t, const PixelBuffer& pixels, const IntRect& sub)
{
    uint32_t* out = t.pixels.data() + static_cast<size_t>(sub.y - t.area.y) * t.capacityW + (sub.x - t.area.x);
    const Resampled done = resample(pixels, t.m, t.smooth, t.area, sub, out, t.capacityW * 4);
    t.ink = t.ink.united(done.ink);
    t.opaque = t.opaque && done.opaque;
}

bool SoftwareDrawer::takeAhead(Turned& t, uint64_t frame, const DisplayItem& item, const IntRect& area)
{
    if (t.aheadFrame != frame || t.aheadSource != item.source || t.aheadSmooth != item.smooth || !(t.aheadM == item.m) ||
        !(t.aheadArea == area) || t.ahead.size() != t.pixels.size())
        return false;
    std::swap(t.pixels, t.ahead);
    t.aheadFrame = 0;
    t.source = item.source;
    t.smooth = item.smooth;
    t.m = item.m;
    t.area = area;
    t.ink = t.aheadInk;
    t.opaque = t.aheadOpaque;
    return true;
}

bool SoftwareDrawer::changedPixels(const DisplayItem& last, const DisplayItem& now, const IntRect& target,
                                   IntRect& changed)
{
    // A picture resampled in both frames, whose pixels of the last frame are still held.
    if (last.m.isTranslation() || now.m.isTranslation() || !now.picture || now.pixels || now.changing)
        return false;
    const auto found = mTurned.find(Key{reinterpret_cast<uintptr_t>(now.key), RESAMPLED});
    if (found == mTurned.end())
        return false;
    Turned& t = found->second;
    const IntRect lastArea = resampledArea(last.m, last.width, last.height, target);
    // Resampled ahead for the last frame, which changed no pixel and was not drawn: they are its.
    takeAhead(t, mFrameNumber + 1, last, lastArea);
    if (t.frame != mFrameNumber || t.pixels.empty() || t.source != last.source || t.smooth != last.smooth ||
        !(t.m == last.m) || !(t.area == lastArea))
        return false;
    const IntRect area = resampledArea(now.m, now.width, now.height, target);
    if (area.isEmpty() || area.w > t.capacityW || area.h > t.capacityH)
        return false;
    if (t.unaskedFrames > 0) {
        --t.unaskedFrames;
        return false;
    }

    // The next frame's pixels, kept for it.
    t.ahead.resize(t.pixels.size());
    const Resampled done =
        resample(now.picture->pixels(), now.m, now.smooth, area, area, t.ahead.data(), t.capacityW * 4);
    t.aheadFrame = mFrameNumber + 1;
    t.aheadSource = now.source;
    t.aheadSmooth = now.smooth;
    t.aheadM = now.m;
    t.aheadArea = area;
    t.aheadInk = done.ink;
    t.aheadOpaque = done.opaque;

    // Each frame's pixels as drawn: within its entry's bounds, transparent outside.
    const IntRect was = last.bounds.intersected(t.area);
    const IntRect is = now.bounds.intersected(area);
    const IntRect both = was.united(is);
    changed = {};
    int top = both.bottom(), bottom = both.y - 1, left = both.right(), right = both.x - 1;
    for (int y = both.y; y < both.bottom(); ++y) {
        Run one, two;
        if (y >= was.y && y < was.bottom())
            one = {t.pixels.data() + static_cast<size_t>(y - t.area.y) * t.capacityW + (was.x - t.area.x), was.x, was.w};
        if (y >= is.y && y < is.bottom())
            two = {t.ahead.data() + static_cast<size_t>(y - area.y) * t.capacityW + (is.x - area.x), is.x, is.w};
        int first = 0, lastColumn = 0;
        rowDifference(one, two, both.x, both.right(), first, lastColumn);
        if (first > lastColumn)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, lastColumn);
    }
    if (bottom >= top)
        changed = {left, top, right - left + 1, bottom - top + 1};
    // Pixels that change nearly everywhere (a picture on the move) are not worth comparing for a
    // while.
    if (changed.area() * 5 > both.area() * 4)
        t.unaskedFrames = UNASKED_FRAMES;
    return true;
}

void SoftwareDrawer::drawRegion(const IntRect& region, uint32_t background)
{
    if (region.isEmpty())
        return;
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
    mParts.clear();
    for (size_t i = start; i < mCopies.size(); ++i) {
        const Copy& c = mCopies[i];
        if (!c.bounds.overlaps(region))
            continue;
        const IntRect clip = c.clipped ? region.intersected(c.clip) : region;
        if (clip.isEmpty() || !c.dst.overlaps(clip))
            continue;
        ++mDraws;
        mParts.push_back({&c, c.dst.intersected(clip)});
    }
    // One pass: each row of the rectangle takes its copies in turn while it is at hand.
    for (int y = region.y; y < region.y + region.h; ++y) {
        uint32_t* row = mPixels + static_cast<size_t>(y) * mPitch;
        if (!covered)
            blend::fill(row + region.x, region.w, background);
        for (const Part& p : mParts) {
            if (y < p.r.y || y >= p.r.y + p.r.h)
                continue;
            const Copy& c = *p.copy;
            const uint32_t* from = c.first + static_cast<size_t>(y - c.dst.y) * c.pitch + (p.r.x - c.dst.x);
            if (c.plain)
                blend::copy(row + p.r.x, from, p.r.w);
            else if (c.alpha == 255)
                blend::over(row + p.r.x, from, p.r.w);
            else
                blend::faded(row + p.r.x, from, p.r.w, c.alpha);
        }
    }
}

} // namespace platform
