/*
 * Turns a catalogue name into an image object or a sound by passing it to the art lookup.
 */
#include "utils/AssetFactory.h"

#include <memory>

#include "art/Art.h"

platform::BitmapPtr AssetFactory::create(const char* name, bool smoothing)
{
    platform::PicturePtr picture = art::picture(name);
    if (!picture) {
        // An unknown name ends here, so no image object is ever made around a null picture.
        return nullptr;
    }
    return std::make_shared<platform::Bitmap>(std::move(picture), smoothing);
}

platform::SoundDataPtr AssetFactory::sound(const char* name)
{
    return art::sound(name);
}
