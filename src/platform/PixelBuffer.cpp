#include "platform/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The part of r inside a width x height buffer; empty when they do not overlap.
IntRect clippedTo(const IntRect& r, int width, int height)
{
    const int l = std::max(0, r.x);
    const int t = std::max(0, r.y);
    const int rr = std::min(width, r.x + r.w);
    const int b = std::min(height, r.y + r.h);
    if (rr <= l || b <= t)
        return {};
    return {l, t, rr - l, b - t};
}

} // namespace

PixelBuffer::PixelBuffer(int width, int height, uint32_t fill)
    : mWidth(std::max(0, width)), mHeight(std::max(0, height)),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), fill)
{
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
    markChanged({x, y, 1, 1});
}

bool PixelBuffer::getPixels(int x, int y, int w, int h, uint32_t* out) const
{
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
    markChanged({x, y, w, h});
    return true;
}

void PixelBuffer::fillRect(const IntRect& r, uint32_t argb)
{
    const IntRect c = clippedTo(r, mWidth, mHeight);
    if (c.isEmpty())
        return;
    for (int row = c.y; row < c.y + c.h; ++row)
        std::fill_n(&mPixels[static_cast<size_t>(row) * mWidth + c.x], c.w, argb);
    markChanged(c);
}

void PixelBuffer::markChanged(const IntRect& r)
{
    const IntRect c = clippedTo(r, mWidth, mHeight);
    if (c.isEmpty())
        return;
    mChanged = mChanged.united(c);
    ++mVersion;
}

} // namespace platform
