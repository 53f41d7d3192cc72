#pragma once
// A named picture of the catalogues, painted by code the first time it is needed and then shared.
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
    // The pixels, painted on the first call (UI thread only).
    const PixelBuffer& pixels() const;
    bool isPainted() const { return mPixels != nullptr; }
    // A process-wide unique number, the renderer's texture cache key.
    uint64_t id() const { return mId; }

private:
    std::string mName;
    int mWidth;
    int mHeight;
    Painter mPainter;
    mutable std::unique_ptr<PixelBuffer> mPixels;
    uint64_t mId;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace platform
