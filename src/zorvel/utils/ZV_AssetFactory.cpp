/*
 * Resolves names through the art functions, wrapping each picture in a new bitmap and passing
 * sounds straight through.
 */
#include "zorvel/utils/ZV_AssetFactory.h"

#include <memory>

#include "art/Art.h"

platform::BitmapPtr ZV_AssetFactory::create(const char* name, bool smoothing)
{
    platform::PicturePtr picture = art::gamePicture(name);
    // Keeps a null picture out of the bitmap.
    if (!picture) {
        return nullptr;
    }
    return std::make_shared<platform::Bitmap>(std::move(picture), smoothing);
}

platform::SoundDataPtr ZV_AssetFactory::sound(const char* name)
{
    return art::gameSound(name);
}
