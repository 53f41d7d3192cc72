/*
 * Gives the inherited animation its own picture set and logs each creation.
 */
#include "zorvel/utils/physics/ZV_ExplosionCart.h"

#include "platform/Platform.h"
#include "zorvel/utils/ZV_AssetFactory.h"

ZV_ExplosionCart::ZV_ExplosionCart(platform::Container& physx, double x, double y)
    : ZV_Explosion(physx, x, y,
                   {ZV_AssetFactory::ImgExplosionCartCloud, ZV_AssetFactory::ImgExplosionCartFire,
                    ZV_AssetFactory::ImgExplosionCartSpark})
{
    // The base constructor has already started the timer here.
    platform::trace("Cart explosion");
}
