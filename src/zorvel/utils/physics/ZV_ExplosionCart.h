#pragma once
// The explosion where a cart's target was hit.
#include "zorvel/utils/physics/ZV_Explosion.h"

class ZV_ExplosionCart : public ZV_Explosion {
public:
    // physx: the scene the creator adds it to; (x, y): where the target was last drawn. Traces
    // "Cart explosion".
    ZV_ExplosionCart(platform::Container& physx, double x, double y);
};
