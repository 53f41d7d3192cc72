#pragma once
// Shows one picture of the catalogues or a pixel buffer at its own origin.
#include <memory>

#include "platform/DisplayObject.h"
#include "platform/Picture.h"
#include "platform/PixelBuffer.h"

namespace platform {

class Bitmap : public DisplayObject {
public:
    // A bitmap of a shared, lazily painted picture.
    explicit Bitmap(PicturePtr picture, bool smoothing = false);
    // A bitmap of a pixel buffer that the owner changes (the boards); only its changed rectangle is
    // uploaded for drawing.
    explicit Bitmap(std::shared_ptr<PixelBuffer> buffer, bool smoothing = false);

    // Smoothing: drawn with linear filtering when scaled or rotated (else nearest pixel).
    bool smoothing = false;

    const PicturePtr& picture() const { return mPicture; }
    const std::shared_ptr<PixelBuffer>& buffer() const { return mBuffer; }
    // Natural size in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    Rect localBounds() const override;

private:
    PicturePtr mPicture;
    std::shared_ptr<PixelBuffer> mBuffer;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

} // namespace platform
