/*
 * Gives each picture a unique id and paints its pixels on demand, reusing them until they are
 * released.
 */
#include "platform/Picture.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> gNextPictureId{1};
}

Picture::Picture(std::string name, int width, int height, Painter painter)
    : mName(std::move(name)), mWidth(width), mHeight(height), mPainter(std::move(painter)), mId(gNextPictureId++)
{
}

const PixelBuffer& Picture::pixels() const
{
    if (!mPixels) {
        mPixels = std::make_unique<PixelBuffer>(mWidth, mHeight, 0);
        // Without a painter the buffer stays fully transparent.
        if (mPainter)
            mPainter(*mPixels);
    }
    return *mPixels;
}

} // namespace platform
