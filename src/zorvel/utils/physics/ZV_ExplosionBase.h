#pragma once
// The explosion at the player's base when a cart gets through.
#include "zorvel/utils/physics/ZV_Explosion.h"

class ZV_ExplosionBase : public ZV_Explosion {
public:
    // physx: the scene the creator adds it to; (x, y): its centre in the scene.
    ZV_ExplosionBase(platform::Container& physx, double x, double y);
};
