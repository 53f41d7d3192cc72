// The end of a run in the real scene: the frame in which the director decides, the frame after it in
// which the scene reports the run's end to the game screen, which stops it and waits for its panel,
// and the two game-over flags across a stop and a new start.
#include <gtest/gtest.h>

#include <memory>

#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/physics/ZV_ExplosionBase.h"
#include "zorvel/utils/physics/ZV_ExplosionCart.h"
#include "zorvel/utils/physics/ZV_ExplosionPff.h"

namespace {

// Works on the scene's own director and real carts, so a test steers a run by moving a cart or
// setting the director's fields, then lets frames carry the outcome through director, scene and
// game screen.
struct RunEnd : PhysicsFixture {
    ZV_AI& ai() { return *physx->mAI; }
    ZV_GameView& view() { return *app->mZVGameView; }
    // One frame of the platform: the scene steps while its handler is attached.
    void frame() { advance(1000.0 / 60); }
    template <class Effect>
    int count()
    {
        // The cast also matches classes derived from Effect, and only direct children of the scene
        // are looked at.
        int n = 0;
        for (const auto& child : physx->children()) n += dynamic_cast<Effect*>(child.get()) != nullptr;
        return n;
    }
    bool slingShown() const { return physx->slingShown(); }
    int explosionSounds()
    {
        // Counts over everything the recorder holds and clears nothing, so the figure is a running
        // total, not that of the last frame.
        int n = 0;
        for (const auto& play : hp().soundRecorder().plays()) n += play.name == "SndExplosion";
        return n;
    }
};

TEST_F(RunEnd, ALossShowsTheBaseExplosionAtOnceAndEndsTheRunInTheNextFrame)
{
    physx->startPhysics();
    frame();
    // 200 is left of the base line at 235, so the director's check in the next frame decides the
    // loss.
    physx->mCart2->setXPosition(200);  // through to the base
    frame();
    EXPECT_TRUE(physx->mGameOverLost);
    EXPECT_EQ(count<ZV_ExplosionBase>(), 1);
    EXPECT_EQ(explosionSounds(), 1);
    for (bool running : {ai().mCart1Running, ai().mCart2Running, ai().mCart3Running}) EXPECT_FALSE(running);
    EXPECT_NEAR(physx->mCart2->getXPosition(), ai().mCartParkPosition2, 0.01);
    // The deciding frame only raises the flag; hiding the sling and reporting the end wait for the
    // next one.
    EXPECT_TRUE(slingShown());
    EXPECT_TRUE(runEnds.empty());

    frame();
    EXPECT_FALSE(physx->mGameOverLost);
    EXPECT_FALSE(slingShown());
    EXPECT_EQ(runEnds, std::vector<bool>{false});
    EXPECT_TRUE(view().mYouLostTimer.running()) << "the screen waits for the lost panel";
    EXPECT_FALSE(view().mYouWonTimer.running());
    EXPECT_EQ(count<ZV_ExplosionBase>(), 1) << "the explosion plays on after the stop";
    advance(300);
    EXPECT_EQ(count<ZV_ExplosionBase>(), 0);
}

TEST_F(RunEnd, AWinKeepsTheSlingShownAndTheNextStartShowsItAfterALoss)
{
    physx->startPhysics();
    // One short of the row's number, 17 of 18 without stars, so the single hit flagged below
    // completes the win.
    ai().mCartsDestroyed = ai().mConfigNumberOfAttackingCarts - 1;
    ai().mTarget3Hit = true;
    frame();
    EXPECT_TRUE(physx->mGameOverWon);
    frame();
    EXPECT_EQ(runEnds, std::vector<bool>{true});
    EXPECT_TRUE(view().mYouWonTimer.running()) << "the screen waits for the won panel";
    EXPECT_FALSE(view().mYouLostTimer.running());
    EXPECT_TRUE(slingShown());

    physx->startPhysics();
    physx->mCart1->setXPosition(100);
    // Two frames are needed: the first decides the loss, the second reports it and hides the
    // sling.
    frame();
    frame();
    EXPECT_FALSE(slingShown());
    physx->startPhysics();
    EXPECT_TRUE(slingShown());
}

TEST_F(RunEnd, AFlagRaisedJustBeforeAStopDoesNotEndTheNextRun)
{
    for (bool lost : {true, false}) {
        physx->startPhysics();
        if (lost)
            physx->mCart1->setXPosition(100);
        else {
            ai().mCartsDestroyed = ai().mConfigNumberOfAttackingCarts - 1;
            ai().mTarget1Hit = true;
        }
        frame();
        ASSERT_TRUE(lost ? physx->mGameOverLost : physx->mGameOverWon);
        // The flag is up but not yet reported here; if it survived the stop and the new start, the
        // frames below would end the fresh run.
        physx->stopPhysics();  // back, the back key or the background, before the next frame
        physx->startPhysics();
        frame();
        frame();
        EXPECT_TRUE(runEnds.empty()) << (lost ? "lost" : "won");
        EXPECT_FALSE(view().mYouLostTimer.running() || view().mYouWonTimer.running());
        EXPECT_TRUE(ai().mCart1Running && ai().mCart2Running && ai().mCart3Running);
        physx->stopPhysics();
    }
}

TEST_F(RunEnd, ARefitOfTheGameScreenDuringARunMovesOnlyLaterEntries)
{
    physx->startPhysics();
    frame();
    const double x1 = physx->mCart1->getXPosition();
    app->mXOffset = 240;
    app->mScale = app->scaleX = app->scaleY = 0.8;
    view().updateOffset();
    // The band of 240 pixels at scale 0.8 is 240 / 0.8 = 300 units wide in the design space.
    EXPECT_DOUBLE_EQ(ai().mCartStartPosition, 1280 + 300 + 75);
    EXPECT_DOUBLE_EQ(ai().mCartParkPosition3, 1280 + 300 + 75 + 2200);
    // No frame has run since x1 was read, so the comparison can be exact.
    EXPECT_EQ(physx->mCart1->getXPosition(), x1);
}

TEST_F(RunEnd, ACartExplosionStaysWhereTheTargetWasHit)
{
    physx->startPhysics();
    frame();
    physx->mCart1->setXPosition(1000);
    frame();
    // Box2D positions become scene units at 30 to the metre; createBird takes metres, hence the
    // divisions by 30.
    const double x = physx->mCart1->mTarget->GetPosition().x * 30;
    const double y = physx->mCart1->mTarget->GetPosition().y * 30;
    physx->mSling->createBird(x / 30, (y - 40) / 30, b2Vec2(0, 3));
    // Stops in the frame that counts the hit, or after 30 frames, half a second, if the bird
    // misses.
    for (int i = 0; i < 30 && ai().mCartsDestroyed == 0; ++i) frame();
    ASSERT_EQ(ai().mCartsDestroyed, 1);
    EXPECT_GE(physx->mCart1->getXPosition(), ai().mCartStartPosition) << "the cart went back to the entry";
    ZV_ExplosionCart* boom = nullptr;
    for (const auto& child : physx->children())
        if (auto* e = dynamic_cast<ZV_ExplosionCart*>(child.get())) boom = e;
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(boom->x, physx->mCart1ExplosionX, 1e-9);
    // The cart rolls on until the bird lands, about 15 units a second or a quarter unit a frame,
    // so the position read beforehand fits only roughly.
    EXPECT_NEAR(boom->x, x, 5);
    EXPECT_NEAR(boom->y, y, 5);
    EXPECT_EQ(count<ZV_ExplosionPff>(), 0) << "a target hit makes no puff";
}

TEST_F(RunEnd, ABirdOnTheFloorMakesAPuffThatOutlivesTheStop)
{
    physx->startPhysics();
    physx->mSling->createBird(300 / 30.0, 760 / 30.0, b2Vec2(0, 3));
    // Ending as soon as the puff appears lets the times below count from its creation: still there
    // after 90 ms, gone by 110 ms.
    for (int i = 0; i < 30 && count<ZV_ExplosionPff>() == 0; ++i) frame();
    ASSERT_EQ(count<ZV_ExplosionPff>(), 1);
    physx->stopPhysics();
    advance(90);
    EXPECT_EQ(count<ZV_ExplosionPff>(), 1);
    advance(20);
    EXPECT_EQ(count<ZV_ExplosionPff>(), 0);
}

} // namespace
