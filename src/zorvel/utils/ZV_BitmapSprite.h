#pragma once
// A holder of one image: the game's pictures that follow a physics body or take a pointer press
// (birds, preview dots, cart parts, planks, the split button). A centred holder turns its image about
// the image's centre when the scene turns the holder by its body's angle.
#include "platform/Bitmap.h"
#include "platform/Container.h"

class ZV_BitmapSprite : public platform::Container {
public:
    // content becomes the holder's only child. shiftHalfSize puts the image's centre on the holder's
    // origin (else its top-left corner); offsetY (design units) is added to the image's y either way;
    // activateSmoothing turns the image's smoothing on, and false leaves the image's setting alone.
    explicit ZV_BitmapSprite(platform::BitmapPtr content, bool shiftHalfSize = false, double offsetY = 0,
                             bool activateSmoothing = true);
};

using ZV_BitmapSpritePtr = std::shared_ptr<ZV_BitmapSprite>;
