#pragma once
// A 32-bit ARGB pixel buffer, straight (not premultiplied) alpha, stored row by row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class PixelBuffer {
public:
    // A buffer of width x height pixels, every pixel set to fill.
    PixelBuffer(int width, int height, uint32_t fill = 0);
    // A copy is a buffer of its own, with a number of its own.
    PixelBuffer(const PixelBuffer& o);
    PixelBuffer& operator=(const PixelBuffer& o);
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // Row-major pixels, index = y * width + x; writing through data() must be followed by markChanged.
    uint32_t* data() { return mPixels.data(); }
    const uint32_t* data() const { return mPixels.data(); }

    // Pixel at (x, y); 0 outside the buffer.
    uint32_t getPixel(int x, int y) const;
    // Sets one pixel; nothing happens outside the buffer.
    void setPixel(int x, int y, uint32_t argb);

    // Copies the w x h rectangle at (x, y) row by row into out and returns true, or copies nothing
    // and returns false when the rectangle does not lie wholly inside the buffer.
    bool getPixels(int x, int y, int w, int h, uint32_t* out) const;
    // Writes the w x h rectangle at (x, y) from in (row by row); nothing when not wholly inside.
    bool setPixels(int x, int y, int w, int h, const uint32_t* in);
    // Fills a rectangle (clipped to the buffer) with one value.
    void fillRect(const IntRect& r, uint32_t argb);
    void fill(uint32_t argb) { fillRect({0, 0, mWidth, mHeight}, argb); }

    // Records that a rectangle changed (clipped to the buffer).
    void markChanged(const IntRect& r);
    // Grows by one with every change.
    uint64_t version() const { return mVersion; }
    // The rectangle changed since the given version (the whole buffer when the changes are too
    // many to recall): each frame and each texture of the buffer keeps the version it has seen.
    IntRect changesSince(uint64_t version) const;

    // A rectangle holding every pixel that is not fully transparent (it may hold transparent ones
    // too): what a renderer must blend. It shrinks only when a fill clears all of it.
    const IntRect& inkedBounds() const { return mInked; }
    // True while every pixel is known to be opaque (full alpha): a drawer copies them without
    // blending. Any pixel written that is not opaque clears it; only an opaque fill of the whole
    // buffer or a rescan sets it again.
    bool opaque() const { return mOpaque; }
    // Reads every pixel for the ink's tight bounds and whether all are opaque (once a picture or a
    // drawing has been painted through data()).
    void rescan();

    // A process-wide number of this buffer, never another's (a drawer's texture key).
    uint64_t id() const { return mId; }

private:
    void record(const IntRect& r);

    int mWidth;
    int mHeight;
    std::vector<uint32_t> mPixels;
    IntRect mInked;
    bool mOpaque = false;
    uint64_t mVersion = 0;
    uint64_t mId;
    // The latest changes, mLog[v % LOG] for version v.
    static constexpr std::size_t LOG = 32;
    std::array<IntRect, LOG> mLog{};
};

// The tight bounds of the pixels that are not fully transparent in the rectangle r (which must lie
// inside the buffer); empty when there are none.
IntRect inkBounds(const PixelBuffer& pixels, const IntRect& r);

// Copies the rectangle r (which must lie inside the buffer) row by row into out (r.w * r.h pixels),
// giving every fully transparent pixel next to a visible one the alpha-weighted mean colour of its
// visible neighbours; its alpha stays 0. A filtered draw samples between texels, and the black of
// invisible pixels would otherwise darken every light edge of a scaled picture.
void copyWithEdgeColours(const PixelBuffer& in, const IntRect& r, std::vector<uint32_t>& out);

} // namespace platform
