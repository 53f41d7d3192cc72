/*
 * Adjusts the caller's own image object in place, then adopts it as a child.
 */
#include "zorvel/utils/ZV_BitmapSprite.h"

ZV_BitmapSprite::ZV_BitmapSprite(platform::BitmapPtr content, bool shiftHalfSize, double offsetY,
                                 bool activateSmoothing)
{
    if (activateSmoothing) {
        content->smoothing = true;
    }
    if (shiftHalfSize) {
        content->x = -content->pixelWidth() / 2.0;
        content->y = -content->pixelHeight() / 2.0;
    }
    // Must follow centring, which overwrites y: height 40 with offsetY 5 gives -15.
    content->y += offsetY;
    addChild(std::move(content));
}
