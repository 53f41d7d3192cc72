/*
 * Adds the image as its child and takes its place in the parent.
 */
#include "utils/BitmapSprite.h"

BitmapSprite::BitmapSprite(platform::BitmapPtr img, double x, double y) : mImg(std::move(img))
{
    addChild(mImg);
    this->x = x;
    this->y = y;
}
