#pragma once
// A named picture of the catalogues, painted by code the first time it is needed and then shared.
// Once the renderer holds it as a texture it gives the pixels up, so that a picture that is only
// drawn is not kept twice; a later read paints it again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/PixelBuffer.h"

namespace platform {

class Picture {
public:
    // Paints the picture's pixels (straight ARGB) into a buffer of the picture's size.
    using Painter = std::function<void(PixelBuffer&)>;

    Picture(std::string name, int width, int height, Painter painter);

    const std::string& name() const { return mName; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // The pixels, painted on the first call after construction or release (UI thread only). The
    // reference holds until the next release.
    const PixelBuffer& pixels() const;
    bool isPainted() const { return mPixels != nullptr; }
    // Frees the painted pixels (the renderer's texture keeps the picture).
    void releasePixels() const { mPixels.reset(); }
    // A process-wide unique number, the drawers' texture cache key.
    uint64_t id() const { return mId; }
    // The part of the pixels that is not transparent, and whether every pixel is opaque: read off
    // the first painting and known from then on (the pixels are painted for it if need be).
    const IntRect& ink() const;
    bool opaque() const;

private:
    void scan() const;

    std::string mName;
    int mWidth;
    int mHeight;
    Painter mPainter;
    mutable std::unique_ptr<PixelBuffer> mPixels;
    uint64_t mId;
    mutable bool mScanned = false;
    mutable bool mOpaque = false;
    mutable IntRect mInk;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace platform
