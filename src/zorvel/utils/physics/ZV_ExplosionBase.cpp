/*
 * Passes three picture names, in the cloud, fire, spark order of Pictures, to the base class that
 * animates them.
 */
#include "zorvel/utils/physics/ZV_ExplosionBase.h"

#include "zorvel/utils/ZV_AssetFactory.h"

ZV_ExplosionBase::ZV_ExplosionBase(platform::Container& physx, double x, double y)
    : ZV_Explosion(physx, x, y,
                   {ZV_AssetFactory::ImgExplosionBaseCloud, ZV_AssetFactory::ImgExplosionBaseFire,
                    ZV_AssetFactory::ImgExplosionBaseSpark})
{
}
