/*
 * Spins an image about its centre by turning the widget around it: the image hangs half its size
 * up and left of the widget's origin, and the timer handler adds the speed to the widget's
 * rotation. Positions passed in are shifted by the same half size.
 */
#include "utils/RotatingImage.h"

#include "utils/TrainerHost.h"

using platform::EventType;

// The offsets read mImg, not img, which has already been moved from; mImg must stay declared
// before them.
RotatingImage::RotatingImage(platform::BitmapPtr img, double rotationSpeed, double x, double y)
    : mImg(std::move(img)), mAnimationTimer(TrainerHost::TICK_MS, 0), mRotationSpeed(rotationSpeed),
      mXOffset(mImg->width() / 2), mYOffset(mImg->height() / 2)
{
    mImg->x = -mXOffset;
    mImg->y = -mYOffset;
    addChild(mImg);
    setNewCoordinates(x, y);
    mAnimationTimer.listen(EventType::Timer, this, &RotatingImage::onAnimationTimer);
}

void RotatingImage::setNewCoordinates(double x, double y)
{
    this->x = x + mXOffset;
    this->y = y + mYOffset;
}

void RotatingImage::startAnimation()
{
    mAnimationTimer.start();
    mIsRotating = true;
}

void RotatingImage::stopAnimation()
{
    mAnimationTimer.stop();
    mIsRotating = false;
}

void RotatingImage::toggleRotation(bool changeDirection)
{
    if (mIsRotating) {
        stopAnimation();
        return;
    }
    if (changeDirection)
        changeRotationDirection();
    startAnimation();
}

void RotatingImage::changeRotationDirection()
{
    mRotationSpeed = -mRotationSpeed;
}

void RotatingImage::onAnimationTimer()
{
    rotation += mRotationSpeed;
}
