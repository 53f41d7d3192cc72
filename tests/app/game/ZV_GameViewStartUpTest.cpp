// The game in the application's start-up: the game screen beneath the trainer's screens, its board
// handed to the engine, and the worker started once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "support/HeadlessFixture.h"
#include "views/MainView.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

// The whole application, with the recognition module of the build.
class ZV_GameViewStartUpTest : public HeadlessFixture {};

TEST_F(ZV_GameViewStartUpTest, TheApplicationBuildsTheGameScreenBeneathTheTrainersAndStartsTheWorkerOnce)
{
    hp().setModuleFolder(PONDREL_BINARY_DIR);
    auto app = std::make_shared<PondrelFree>();
    stage().addChild(app);
    ASSERT_NE(app->mZVGameView, nullptr);
    const int game = app->getChildIndex(app->mZVGameView.get());
    EXPECT_GE(game, 0);
    EXPECT_LT(game, app->getChildIndex(app->mMainView.get()));
    EXPECT_FALSE(app->mZVGameView->visible);
    EXPECT_EQ(app->mZVGameEngine->mBoard, app->mZVGameView->mBoard);

    ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("VC Worker STARTED"); }));
    EXPECT_NE(app->mZVGameView->mBoard->mainToWorker(), nullptr);
    advance(1000);
    const std::vector<std::string> t = hp().traces();
    EXPECT_EQ(std::count(t.begin(), t.end(), "VC Worker STARTED"), 1);
    EXPECT_EQ(std::count(t.begin(), t.end(), "workerLoadComplete()"), 1);
    stage().removeChildren();
}

} // namespace
