/*
 * Measures a display object by whichever source it was built from, a picture or a pixel buffer;
 * the pointer for the other source stays null.
 */
#include "platform/Bitmap.h"

namespace platform {

Bitmap::Bitmap(PicturePtr picture, bool smooth) : smoothing(smooth), mPicture(std::move(picture)) {}

Bitmap::Bitmap(std::shared_ptr<PixelBuffer> buffer, bool smooth) : smoothing(smooth), mBuffer(std::move(buffer)) {}

int Bitmap::pixelWidth() const
{
    if (mPicture)
        return mPicture->width();
    return mBuffer ? mBuffer->width() : 0;
}

int Bitmap::pixelHeight() const
{
    if (mPicture)
        return mPicture->height();
    return mBuffer ? mBuffer->height() : 0;
}

Rect Bitmap::localBounds() const
{
    // With neither source set, both sizes are 0.
    return {0, 0, static_cast<double>(pixelWidth()), static_cast<double>(pixelHeight())};
}

} // namespace platform
