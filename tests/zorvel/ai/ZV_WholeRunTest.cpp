// Whole runs of level 0 in the real scene with real Box2D, nothing drawn: frames run as fast as they
// go until the director ends the run, and the frame after it reports the end to the game screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/ZV_AI.h"

namespace {

struct WholeRun : PhysicsFixture {
    ZV_AI& ai() { return *physx->mAI; }
    bool ended() const { return physx->mGameOverLost || physx->mGameOverWon; }
    ZV_GameView& view() { return *app->mZVGameView; }
};

TEST_F(WholeRun, WithoutBirdsTheFirstCartPastTheBaseLineLoses)
{
    physx->startPhysics();
    int count = 0;
    while (!ended() && count < 20000) {
        frames(1);
        ++count;
    }
    ASSERT_TRUE(physx->mGameOverLost);
    EXPECT_FALSE(physx->mGameOverWon);
    // At -1.5 rad/s a wheel of radius 10 rolls 15 units a second: the 1120 units from the entry to
    // the base line take about 75 s, some 4480 frames.
    EXPECT_GT(count, 4300);
    EXPECT_LT(count, 4800);
    RecordProperty("lostInFrame", count);
    std::printf("lost in frame %d\n", count);
    frames(1);
    EXPECT_EQ(runEnds, std::vector<bool>{false});
    EXPECT_TRUE(view().mYouLostTimer.running());
}

TEST_F(WholeRun, BirdsDroppedOnTheRunningTargetsWinAtTheEighteenthHit)
{
    physx->startPhysics();
    ZV_PhysxCart* carts[] = {physx->mCart1.get(), physx->mCart2.get(), physx->mCart3.get()};
    const bool* running[] = {&ai().mCart1Running, &ai().mCart2Running, &ai().mCart3Running};
    int count = 0;
    while (!ended() && count < 20000) {
        if (count % 20 == 10) {
            for (int n = 0; n < 3; ++n) {
                if (!*running[n]) continue;
                const b2Vec2 target = carts[n]->mTarget->GetPosition();
                physx->mSling->createBird(target.x, target.y - 40 / 30.0, b2Vec2(0, 3));
            }
        }
        frames(1);
        ++count;
    }
    ASSERT_TRUE(physx->mGameOverWon);
    EXPECT_FALSE(physx->mGameOverLost);
    EXPECT_EQ(ai().mCartsDestroyed, 18);
    RecordProperty("wonInFrame", count);
    frames(1);
    EXPECT_EQ(runEnds, std::vector<bool>{true});
    EXPECT_TRUE(view().mYouWonTimer.running());
}

} // namespace
