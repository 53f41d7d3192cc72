// Both start buttons on the main screen of the whole application refreshed after each won level.
#include <gtest/gtest.h>

#include <string>

#include "app/AppFixture.h"
#include "zorvel/ZorvelTaskFixture.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_StartGameButton.h"

namespace {

class ZV_StartGameButtonOnMainScreen : public AppFixture {};

} // namespace

TEST_F(ZV_StartGameButtonOnMainScreen, AWonLevelRefreshesBothStartButtons)
{
    startApp();
    fadeIn();
    ZV_GameEngine& game = *app->mZVGameEngine;
    ZV_StartGameButton& level0 = *main().mZorvelBtn_1_Container;
    ZV_StartGameButton& level1 = *main().mZorvelBtn_2_Container;
    game.levelCompleted(0);
    EXPECT_EQ(stripShown(level0), "ImgStars_1");
    // Level 1's stars changed behind the buttons' back: the next won level shows them too.
    game.mGameProgress[1][ZV_GameEngine::NUMBER_OF_STARS] = 3;
    game.levelCompleted(0);
    EXPECT_EQ(stripShown(level0), "ImgStars_2");
    EXPECT_EQ(stripShown(level1), "ImgStars_3");
}
