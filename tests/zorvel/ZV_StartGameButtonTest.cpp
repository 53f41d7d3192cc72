// A level's start button: the button at its origin and the star strips centred under it, the strip
// chosen by the level's stars (both buttons refreshed on the main screen after a won level: the
// application's tests).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZorvelTaskFixture.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_StartGameButton.h"

namespace {

platform::PushButtonPtr slotButton()
{
    auto normal = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_1, true);
    auto pressed = ZV_AssetFactory::create(ZV_AssetFactory::ImgBtn_1_H, true);
    return std::make_shared<platform::PushButton>(normal, normal, pressed, normal);
}

class ZV_StartGameButtonTest : public ZorvelTaskFixture {};

} // namespace

TEST_F(ZV_StartGameButtonTest, ShowsTheStripOfItsLevelsStarsCentredUnderTheButton)
{
    platform::PushButtonPtr button = slotButton();
    button->visible = false;
    ZV_StartGameButton level0(*engine, button, 0);
    EXPECT_TRUE(button->visible);
    EXPECT_EQ(level0.getChildAt(0), button);
    EXPECT_DOUBLE_EQ(button->x, 0);
    EXPECT_DOUBLE_EQ(button->y, 0);
    for (const auto& s : {level0.mImgStars_0, level0.mImgStars_1, level0.mImgStars_2, level0.mImgStars_3}) {
        EXPECT_DOUBLE_EQ(s->x + s->width() / 2, button->width() / 2);
        EXPECT_DOUBLE_EQ(s->y, button->height() - 4);
        EXPECT_TRUE(s->smoothing);
        EXPECT_GT(level0.getChildIndex(s.get()), 0);  // over the button
    }
    EXPECT_EQ(stripShown(level0), "ImgStars_0");

    struct Case {
        int stars;
        const char* strip;
    };
    const Case cases[] = {{1, "ImgStars_1"}, {2, "ImgStars_2"}, {3, "ImgStars_3"}, {5, "ImgStars_3"}, {0, "ImgStars_0"}};
    for (const Case& c : cases) {
        engine->mGameProgress[0][ZV_GameEngine::NUMBER_OF_STARS] = c.stars;
        level0.update();
        EXPECT_EQ(stripShown(level0), c.strip) << c.stars;
    }
    // A level without a progress entry shows no stars.
    for (auto& entry : engine->mGameProgress)
        entry[ZV_GameEngine::NUMBER_OF_STARS] = 2;
    ZV_StartGameButton beyond(*engine, slotButton(), 12);
    EXPECT_EQ(stripShown(beyond), "ImgStars_0");
}
