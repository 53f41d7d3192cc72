// The game's image holder: where the image lies in it and what becomes of its smoothing.
#include <gtest/gtest.h>

#include "support/HeadlessFixture.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_BitmapSprite.h"

using ZV_BitmapSpriteTest = HeadlessFixture;

TEST_F(ZV_BitmapSpriteTest, PlacesAndSmoothsItsOneImage)
{
    struct Case {
        const char* image;
        bool centred;
        double offsetY;
        bool smoothing;
        double x, y;
        bool smoothed;
    };
    const Case cases[] = {
        {"ImgBtn_SplitBird", false, 0, true, 0, 0, true},          // top-left on the origin
        {"ImgTarget", true, 0, true, -27, -27, true},              // centre on the origin
        {"ImgPhysicsBrick110x12", true, -1, true, -55, -7, true},  // one unit above the body's centre
        {"BirdTrjectory", true, 0, false, -5, -5, false},          // smoothing left as the image had it
        {"ImgSling", false, 4, true, 0, 4, true},
    };
    for (const Case& c : cases) {
        platform::BitmapPtr img = ZV_AssetFactory::create(c.image);
        ZV_BitmapSprite sprite(img, c.centred, c.offsetY, c.smoothing);
        ASSERT_EQ(sprite.numChildren(), 1) << c.image;
        EXPECT_EQ(sprite.getChildAt(0), img) << c.image;
        EXPECT_DOUBLE_EQ(img->x, c.x) << c.image;
        EXPECT_DOUBLE_EQ(img->y, c.y) << c.image;
        EXPECT_EQ(img->smoothing, c.smoothed) << c.image;
    }
    // An image that was smoothed already stays so when the holder leaves smoothing alone.
    platform::BitmapPtr smooth = ZV_AssetFactory::create(ZV_AssetFactory::Bird, true);
    ZV_BitmapSprite bird(smooth, true, 0, false);
    EXPECT_TRUE(smooth->smoothing);
    // The defaults: not centred, no offset, smoothed.
    platform::BitmapPtr plain = ZV_AssetFactory::create(ZV_AssetFactory::ImgTarget);
    ZV_BitmapSprite holder(plain);
    EXPECT_DOUBLE_EQ(plain->x, 0);
    EXPECT_DOUBLE_EQ(plain->y, 0);
    EXPECT_TRUE(plain->smoothing);
}
