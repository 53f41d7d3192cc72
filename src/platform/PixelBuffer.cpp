/*
 * Keeps pixels together with summaries that spare callers a full read: ink bounds, an opaque flag
 * and a ring of changed rectangles. A writing method stores its pixels first, then adjusts the
 * summaries, then calls record(), which advances the version that changesSince() is asked about.
 * The summaries err on the careful side: the bounds may be too large, and the flag may be false
 * for a buffer that has become opaque. Only rescan() makes both exact, by reading the pixels.
 */
#include "platform/PixelBuffer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// The part of r inside a width x height buffer; empty when they do not overlap.
IntRect clippedTo(const IntRect& r, int width, int height)
{
    // For example, {-2, 3, 5, 4} in a 10 x 5 buffer gives l = 0, t = 3, rr = 3, b = 5, hence {0,
    // 3, 3, 2}.
    const int l = std::max(0, r.x);
    const int t = std::max(0, r.y);
    const int rr = std::min(width, r.x + r.w);
    const int b = std::min(height, r.y + r.h);
    if (rr <= l || b <= t)
        return {};
    return {l, t, rr - l, b - t};
}

std::atomic<uint64_t> gNextBufferId{1};

// Whether every pixel of the rectangle (inside the buffer) has full alpha.
bool allOpaque(const uint32_t* pixels, int stride, const IntRect& r)
{
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        // ANDing a whole row keeps an alpha bit only if every pixel has it: a single alpha of 0xFE
        // leaves 0xFE000000 and fails the test. An empty rectangle passes.
        uint32_t all = 0xFF000000u;
        for (int x = r.x; x < r.x + r.w; ++x)
            all &= row[x];
        if (all != 0xFF000000u)
            return false;
    }
    return true;
}

} // namespace

PixelBuffer::PixelBuffer(int width, int height, uint32_t fill)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), fill), mId(gNextBufferId++)
{
    if (fill >> 24)
        mInked = {0, 0, mWidth, mHeight};
    // A buffer without pixels does not count as opaque; rescan() keeps the same rule.
    mOpaque = (fill >> 24) == 0xFF && !mPixels.empty();
}

// The copy continues the source's version and log but takes a new id, so a cache keyed by id
// cannot mistake one buffer for the other.
PixelBuffer::PixelBuffer(const PixelBuffer& o)
    : mWidth(o.mWidth), mHeight(o.mHeight), mPixels(o.mPixels), mInked(o.mInked),
      mOpaque(o.mOpaque), mVersion(o.mVersion), mId(gNextBufferId++), mLog(o.mLog)
{
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& o)
{
    if (this != &o) {
        // Copying first leaves this buffer untouched if the allocation throws. The move then
        // brings in the copy's fresh id along with its version, which may be lower than the one
        // held before.
        PixelBuffer copy(o);
        *this = std::move(copy);
    }
    return *this;
}

void PixelBuffer::rescan()
{
    const IntRect all{0, 0, mWidth, mHeight};
    // Only the summaries are refreshed; version and log stay as they are. An opaque buffer is
    // inked everywhere, which saves the second pass.
    mOpaque = !mPixels.empty() && allOpaque(mPixels.data(), mWidth, all);
    mInked = mOpaque ? all : inkBounds(*this, all);
}

uint32_t PixelBuffer::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return 0;
    return mPixels[static_cast<size_t>(y) * mWidth + x];
}

void PixelBuffer::setPixel(int x, int y, uint32_t argb)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    mPixels[static_cast<size_t>(y) * mWidth + x] = argb;
    // A transparent pixel leaves the bounds alone, even where it erases ink, since shrinking them
    // would need a search.
    if (argb >> 24)
        mInked = mInked.united({x, y, 1, 1});
    if ((argb >> 24) != 0xFF)
        mOpaque = false;
    record({x, y, 1, 1});
}

bool PixelBuffer::getPixels(int x, int y, int w, int h, uint32_t* out) const
{
    // Comparing x with mWidth - w avoids the overflow x + w could have. With a width of 10 and w =
    // 4, the last x accepted is 6.
    if (x < 0 || y < 0 || w < 0 || h < 0 || x > mWidth - w || y > mHeight - h)
        return false;
    for (int row = 0; row < h; ++row)
        std::memcpy(out + static_cast<size_t>(row) * w, &mPixels[static_cast<size_t>(y + row) * mWidth + x], sizeof(uint32_t) * w);
    return true;
}

bool PixelBuffer::setPixels(int x, int y, int w, int h, const uint32_t* in)
{
    if (x < 0 || y < 0 || w < 0 || h < 0 || x > mWidth - w || y > mHeight - h)
        return false;
    for (int row = 0; row < h; ++row)
        std::memcpy(&mPixels[static_cast<size_t>(y + row) * mWidth + x], in + static_cast<size_t>(row) * w, sizeof(uint32_t) * w);
    mInked = mInked.united(inkBounds(*this, {x, y, w, h}));
    // While the flag is set, the pixels outside the rectangle are known to be opaque, so checking
    // the written ones is enough. Once cleared, it stays cleared here.
    if (mOpaque)
        mOpaque = allOpaque(mPixels.data(), mWidth, {x, y, w, h});
    record({x, y, w, h});
    return true;
}

void PixelBuffer::fillRect(const IntRect& r, uint32_t argb)
{
    const IntRect c = clippedTo(r, mWidth, mHeight);
    if (c.isEmpty())
        return;
    for (int row = c.y; row < c.y + c.h; ++row)
        std::fill_n(&mPixels[static_cast<size_t>(row) * mWidth + c.x], c.w, argb);
    if ((argb >> 24) != 0xFF)
        mOpaque = false;
    else if (c.w == mWidth && c.h == mHeight)
        mOpaque = true;
    // A transparent fill empties the bounds only if it covers them entirely. With ink {2, 2, 4,
    // 4}, filling {0, 0, 8, 8} clears them, while {0, 0, 5, 8} stops short of column 6 and changes
    // nothing.
    if (argb >> 24) {
        mInked = mInked.united(c);
    } else if (c.x <= mInked.x && c.y <= mInked.y && c.x + c.w >= mInked.x + mInked.w &&
               c.y + c.h >= mInked.y + mInked.h) {
        mInked = {};
    }
    record(c);
}

void PixelBuffer::markChanged(const IntRect& r)
{
    const IntRect c = clippedTo(r, mWidth, mHeight);
    if (c.isEmpty())
        return;
    // Written through data(): what the pixels hold now is not known.
    mInked = mInked.united(c);
    if (mOpaque)
        mOpaque = allOpaque(mPixels.data(), mWidth, c);
    record(c);
}

void PixelBuffer::record(const IntRect& c)
{
    if (c.isEmpty())
        return;
    // Version 0 means no change yet, so the first change is logged as version 1; version 33
    // overwrites its slot.
    ++mVersion;
    mLog[mVersion % LOG] = c;
}

IntRect PixelBuffer::changesSince(uint64_t version) const
{
    if (version >= mVersion)
        return {};
    // Exactly LOG changes can still be recalled. At version 40, a caller that saw 8 needs 9 to 40,
    // all present; one that saw 7 also needs 8, whose slot now holds 40.
    if (mVersion - version > LOG)
        return {0, 0, mWidth, mHeight};
    IntRect r;
    for (uint64_t v = version + 1; v <= mVersion; ++v)
        r = r.united(mLog[v % LOG]);
    return r;
}

IntRect inkBounds(const PixelBuffer& pixels, const IntRect& r)
{
    const int end = r.x + r.w;
    // The bounds start inside out, with rr below l, so that finding no ink is recognisable at the
    // end.
    int l = end, t = r.y + r.h, rr = r.x - 1, b = r.y - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * pixels.width();
        // From both ends: the middle of a row with ink is never read.
        int first = r.x;
        while (first < end && !(row[first] >> 24))
            ++first;
        if (first == end)
            continue;
        int last = end - 1;
        // No lower limit is needed: the pixel at first has ink and stops the search.
        while (!(row[last] >> 24))
            --last;
        l = std::min(l, first);
        rr = std::max(rr, last);
        t = std::min(t, y);
        b = y;
    }
    if (rr < l)
        return {};
    // Both edges are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return {l, t, rr - l + 1, b - t + 1};
}

void copyWithEdgeColours(const PixelBuffer& in, const IntRect& r, std::vector<uint32_t>& out)
{
    out.resize(static_cast<size_t>(r.w) * r.h);
    const int w = in.width();
    const int h = in.height();
    const uint32_t* px = in.data();
    for (int y = r.y; y < r.y + r.h; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * w;
        uint32_t* dst = out.data() + static_cast<size_t>(y - r.y) * r.w;
        // Neighbours are limited by the buffer, not by r, so a part copied alone gets the same
        // edge colours as in a copy of the whole.
        const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint32_t p = row[x];
            dst[x - r.x] = p;
            if (p >> 24)
                continue;
            const int x0 = std::max(0, x - 1), x1 = std::min(w - 1, x + 1);
            uint32_t sumA = 0, sumR = 0, sumG = 0, sumB = 0;
            for (int ny = y0; ny <= y1; ++ny) {
                const uint32_t* nrow = px + static_cast<size_t>(ny) * w;
                for (int nx = x0; nx <= x1; ++nx) {
                    const uint32_t q = nrow[nx];
                    const uint32_t a = q >> 24;
                    sumA += a;
                    sumR += ((q >> 16) & 0xFF) * a;
                    sumG += ((q >> 8) & 0xFF) * a;
                    sumB += (q & 0xFF) * a;
                }
            }
            // Without a visible neighbour there is nothing to average, and the division below
            // would be by zero; the pixel keeps its own value.
            if (sumA == 0)
                continue;
            // Adding sumA / 2 rounds to nearest. Reds of 200 at alpha 255 and 100 at alpha 51 give
            // (56100 + 153) / 306 = 183. The top byte is left at 0.
            dst[x - r.x] = (((sumR + sumA / 2) / sumA) << 16) | (((sumG + sumA / 2) / sumA) << 8) | ((sumB + sumA / 2) / sumA);
        }
    }
}

} // namespace platform
