/*
 * Builds the backgrounds and buttons that screens share, and opens store pages. The button helpers
 * differ only in which pictures fill the four places of a PushButton.
 */
#include "utils/ScreenKit.h"

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "utils/AssetFactory.h"

using platform::PushButton;
using platform::PushButtonPtr;

platform::BitmapPtr ScreenKit::makeBackground(const char* name, bool smoothing)
{
    platform::BitmapPtr background = AssetFactory::create(name, smoothing);
    background->x = -100;
    background->y = -100;
    return background;
}

PushButtonPtr ScreenKit::makeButton(const char* normal, const char* pressed)
{
    return makeButton(AssetFactory::create(normal, true), AssetFactory::create(pressed, true));
}

PushButtonPtr ScreenKit::makeButton(const platform::BitmapPtr& normal, const platform::BitmapPtr& pressed)
{
    return std::make_shared<PushButton>(normal, normal, pressed, pressed);
}

PushButtonPtr ScreenKit::makeButtonNormalHitArea(const platform::BitmapPtr& normal, const platform::BitmapPtr& pressed)
{
    // Unlike makeButton, the fourth place gets the normal picture, so a pressed picture of another
    // size does not alter it.
    return std::make_shared<PushButton>(normal, normal, pressed, normal);
}

PushButtonPtr ScreenKit::makeSingleImageButton(const char* image)
{
    platform::BitmapPtr look = AssetFactory::create(image, true);
    // One bitmap object fills all four places, so a change to it affects every state.
    return std::make_shared<PushButton>(look, look, look, look);
}

void ScreenKit::openStorePage(const char* storeId)
{
    // storeId is appended as it stands and must not be null.
    platform::Platform::current().openURL(std::string(STORE_LINK_PREFIX) + storeId);
}
