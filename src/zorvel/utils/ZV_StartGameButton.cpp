/*
 * Wraps one level's push button and lays four star strips over its lower edge, of which the one
 * for the level's progress shows. The constructor adds the strips hidden and ends with update,
 * which reads the progress from the engine. Nothing here listens for a change, so update has to be
 * called again after the progress changes.
 */
#include "zorvel/utils/ZV_StartGameButton.h"

#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"

namespace {

// The strips overlap the button's lower edge by this much.
constexpr double STRIP_OVERLAP = 4;
// Levels with a progress entry.
constexpr unsigned NUMBER_OF_LEVELS = 12;

} // namespace

ZV_StartGameButton::ZV_StartGameButton(ZV_GameEngine& gameEngine, platform::PushButtonPtr button,
                                       unsigned buttonIndex)
    : mButton(std::move(button)), mButtonIndex(buttonIndex), mGameEngine(gameEngine)
{
    // The parameter was moved from above, so only the field is used from here on.
    mButton->visible = true;
    addChild(mButton);
    const double w = mButton->width();
    const double h = mButton->height();
    mImgStars_0 = ZV_AssetFactory::create(ZV_AssetFactory::ImgStars_0, true);
    mImgStars_1 = ZV_AssetFactory::create(ZV_AssetFactory::ImgStars_1, true);
    mImgStars_2 = ZV_AssetFactory::create(ZV_AssetFactory::ImgStars_2, true);
    mImgStars_3 = ZV_AssetFactory::create(ZV_AssetFactory::ImgStars_3, true);
    for (const platform::BitmapPtr& strip : {mImgStars_0, mImgStars_1, mImgStars_2, mImgStars_3}) {
        strip->x = (w - strip->width()) / 2;
        strip->y = h - STRIP_OVERLAP;
        strip->visible = false;
        addChild(strip);
    }
    update();
}

std::array<platform::Bitmap*, 4> ZV_StartGameButton::strips() const
{
    // The position in the array is the star count, which update uses as its index.
    return {mImgStars_0.get(), mImgStars_1.get(), mImgStars_2.get(), mImgStars_3.get()};
}

void ZV_StartGameButton::update()
{
    const int stars = mButtonIndex < NUMBER_OF_LEVELS ? mGameEngine.getLevelProgress(mButtonIndex) : 0;
    // Kept within the four strips: 5 stars give 3, and -1 gives 0.
    const int shown = stars < 0 ? 0 : stars > 3 ? 3 : stars;
    for (platform::Bitmap* strip : strips())
        strip->visible = false;
    strips()[static_cast<size_t>(shown)]->visible = true;
}
