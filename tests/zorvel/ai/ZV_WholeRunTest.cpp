// Whole runs of the real scene with real Box2D and no screen: the director's flags are watched frame
// by frame, as the scene's next frame would act on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "PondrelFree.h"
#include "support/HeadlessFixture.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/physics/ZV_Physx.h"

namespace {

struct WholeRun : HeadlessFixture {
    std::shared_ptr<PondrelFree> app = std::make_shared<PondrelFree>(PondrelFree::Bare{});
    std::shared_ptr<ZV_Physx> physx;

    WholeRun()
    {
        stage().addChild(app);
        app->mZVGameEngine = std::make_shared<ZV_GameEngine>(*app);
        app->mZVGameEngine->mZVSoundManager = std::make_shared<ZV_SoundManager>();
        physx = std::make_shared<ZV_Physx>(*app);
        app->addChild(physx);
    }
    ZV_AI& ai() { return *physx->mAI; }
    // A run of level 0 with no stars, stepped by hand.
    void start()
    {
        ai().setAIParams(0);
        ai().prepare();
        ai().startAttack();
        physx->showSling();
    }
    // One frame of the scene's own work.
    void frame()
    {
        platform::Event e(platform::EventType::EnterFrame);
        physx->updateWorld(e);
    }
    bool ended() const { return physx->mGameOverLost || physx->mGameOverWon; }
};

TEST_F(WholeRun, WithoutBirdsTheFirstCartPastTheBaseLineLoses)
{
    start();
    int frames = 0;
    while (!ended() && frames < 20000) {
        frame();
        ++frames;
    }
    ASSERT_TRUE(physx->mGameOverLost);
    EXPECT_FALSE(physx->mGameOverWon);
    // At -1.5 rad/s a wheel of radius 10 rolls 15 units a second: the 1120 units from the entry to
    // the base line take about 75 s, some 4480 frames.
    EXPECT_GT(frames, 4300);
    EXPECT_LT(frames, 4800);
    RecordProperty("lostInFrame", frames);
    std::printf("lost in frame %d\n", frames);
}

TEST_F(WholeRun, BirdsDroppedOnTheRunningTargetsWinAtTheEighteenthHit)
{
    start();
    ZV_PhysxCart* carts[] = {physx->mCart1.get(), physx->mCart2.get(), physx->mCart3.get()};
    const bool* running[] = {&ai().mCart1Running, &ai().mCart2Running, &ai().mCart3Running};
    int frames = 0;
    while (!ended() && frames < 20000) {
        if (frames % 20 == 10) {
            for (int n = 0; n < 3; ++n) {
                if (!*running[n]) continue;
                const b2Vec2 target = carts[n]->mTarget->GetPosition();
                physx->mSling->createBird(target.x, target.y - 40 / 30.0, b2Vec2(0, 3));
            }
        }
        frame();
        ++frames;
    }
    ASSERT_TRUE(physx->mGameOverWon);
    EXPECT_FALSE(physx->mGameOverLost);
    EXPECT_EQ(ai().mCartsDestroyed, 18);
    RecordProperty("wonInFrame", frames);
}

} // namespace
