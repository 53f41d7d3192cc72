/*
 * Creates pixels on demand and measures their ink and opacity once. The measurements outlive
 * releasePixels(), so asking for them again does not repaint.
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
        // The buffer starts fully transparent, so a picture without a painter is blank.
        mPixels = std::make_unique<PixelBuffer>(mWidth, mHeight, 0);
        if (mPainter)
            mPainter(*mPixels);
    }
    return *mPixels;
}

void Picture::scan() const
{
    // A picture's pixels never change once painted, so one look serves from now on.
    pixels();
    // A painter may have written through data(), which updates neither bounds nor opacity.
    mPixels->rescan();
    mInk = mPixels->inkedBounds();
    mOpaque = mPixels->opaque();
    mScanned = true;
}

const IntRect& Picture::ink() const
{
    if (!mScanned)
        scan();
    return mInk;
}

bool Picture::opaque() const
{
    if (!mScanned)
        scan();
    return mOpaque;
}

} // namespace platform
