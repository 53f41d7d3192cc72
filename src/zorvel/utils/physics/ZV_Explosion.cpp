/*
 * Runs a three-picture animation from a 10 ms timer, then takes itself out of its scene. The
 * constructor only stacks the pictures and starts the timer; adding the object to the scene is
 * left to the creator. Each tick applies the phase its counter falls in. The object must be held
 * by a shared_ptr, and the scene must outlive it.
 */
#include "zorvel/utils/physics/ZV_Explosion.h"

#include "zorvel/utils/ZV_AssetFactory.h"

using platform::EventType;

ZV_Explosion::ZV_Explosion(platform::Container& physx, double x, double y, const Pictures& pictures)
    : mCloud(ZV_AssetFactory::create(pictures.cloud, true)), mFire(ZV_AssetFactory::create(pictures.fire, true)),
      mSpark(ZV_AssetFactory::create(pictures.spark, true)), mTimer(10, NUMBER_OF_TICKS), mPhysx(physx)
{
    for (platform::Bitmap* picture : {mCloud.get(), mFire.get(), mSpark.get()}) {
        picture->scaleX = picture->scaleY = START_SCALE;
        centre(*picture);
    }
    mCloud->visible = false;
    mSpark->visible = false;
    addChild(mCloud);
    addChild(mFire);
    addChild(mSpark);
    this->x = x;
    this->y = y;
    mTimer.listen(EventType::Timer, this, &ZV_Explosion::onExplosionTimer);
    mTimer.start();
}

void ZV_Explosion::centre(platform::Bitmap& picture)
{
    // Uses the scaled size: 100 pixels at scale 0.4 give -20.
    picture.x = -picture.pixelWidth() * picture.scaleX / 2;
    picture.y = -picture.pixelHeight() * picture.scaleY / 2;
}

void ZV_Explosion::applyLayer(platform::Bitmap& picture, const Layer& layer)
{
    picture.visible = layer.visible;
    if (layer.scaleStep == 0) return;
    picture.scaleX += layer.scaleStep;
    picture.scaleY += layer.scaleStep;
    centre(picture);
}

void ZV_Explosion::onExplosionTimer()
{
    // Ticks 1 to 26 change the pictures; tick 27 finds the counter at 26 and removes the
    // explosion.
    if (mCounter < NUMBER_OF_TICKS - 1) {
        ++mCounter;
        for (const Phase& phase : PHASES) {
            if (mCounter < phase.first || mCounter > phase.last) continue;
            applyLayer(*mFire, phase.fire);
            applyLayer(*mSpark, phase.spark);
            applyLayer(*mCloud, phase.cloud);
        }
        return;
    }
    // The scene may hold the last reference: stay alive until this handler has returned.
    auto keepAlive = shared_from_this();
    mPhysx.removeChild(this);
}
