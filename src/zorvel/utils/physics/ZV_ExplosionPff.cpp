/*
 * Grows one picture on a timer, then leaves the scene; it must be held by a shared_ptr.
 */
#include "zorvel/utils/physics/ZV_ExplosionPff.h"

#include "zorvel/utils/ZV_AssetFactory.h"

using platform::EventType;

ZV_ExplosionPff::ZV_ExplosionPff(platform::Container& physx, double x, double y)
    : mImg(ZV_AssetFactory::create(ZV_AssetFactory::ImgExplosionPff, true)), mTimer(10, NUMBER_OF_TICKS), mPhysx(physx)
{
    mImg->x = -mImg->pixelWidth() / 2.0;
    mImg->y = -mImg->pixelHeight() / 2.0;
    addChild(mImg);
    this->x = x;
    this->y = y;
    // Scaling the container about its origin keeps the picture centred without moving it again.
    scaleX = scaleY = START_SCALE;
    mTimer.listen(EventType::Timer, this, &ZV_ExplosionPff::onExplosionTimer);
    mTimer.start();
}

void ZV_ExplosionPff::onExplosionTimer()
{
    // Nine ticks grow the scale from 0.5 to 0.95; the tenth removes the puff.
    if (mCounter < NUMBER_OF_TICKS - 1) {
        ++mCounter;
        scaleX += SCALE_STEP;
        scaleY += SCALE_STEP;
        return;
    }
    // The scene may hold the last reference: stay alive until this handler has returned.
    auto keepAlive = shared_from_this();
    mPhysx.removeChild(this);
}
