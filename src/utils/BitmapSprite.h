#pragma once
// A holder of one image at its origin, with a drag flag that its owner keeps: the main screen's
// clouds and the task screen's disabled-button images.
#include "platform/Bitmap.h"
#include "platform/Container.h"

class BitmapSprite : public platform::Container {
public:
    // img at (0, 0) inside; the widget at (x, y) in its parent.
    BitmapSprite(platform::BitmapPtr img, double x, double y);

    // The image.
    platform::BitmapPtr mImg;
    // True while the owner has the sprite held by the pointer; the sprite itself ignores it.
    bool mDragMode = false;
};
