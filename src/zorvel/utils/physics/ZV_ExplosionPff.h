#pragma once
// The small puff where a bird hits anything but a target or another bird: one picture that grows
// from half size over ten ticks of 10 ms, then takes itself out of the scene.
#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Timer.h"

class ZV_ExplosionPff : public platform::Container {
public:
    // Ticks of the timer; the last one removes the puff.
    static constexpr int NUMBER_OF_TICKS = 10;
    // Scale at creation and added at each tick before the last.
    static constexpr double START_SCALE = 0.5;
    static constexpr double SCALE_STEP = 0.05;

    // physx: the scene the creator adds the puff to and that the puff leaves on its last tick;
    // (x, y): its centre in the scene. The timer starts at once.
    ZV_ExplosionPff(platform::Container& physx, double x, double y);

    // The picture, centred on the puff's origin at its natural size.
    platform::BitmapPtr mImg;
    // 10 ms, NUMBER_OF_TICKS ticks.
    platform::Timer mTimer;
    // Ticks that grew the puff.
    int mCounter = 0;

private:
    void onExplosionTimer();

    platform::Container& mPhysx;
};
