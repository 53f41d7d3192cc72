#pragma once
// The play field of the game screen: the physics world with its floor, the three carts, the sling
// with its two images and the split button, and the attack director. While a game runs it drives
// the game once per frame: it removes the birds that hit something, steps the world, moves every
// image to its body and lets the director act.
#include <functional>
#include <memory>

#include <box2d/b2_world.h>

#include "platform/Container.h"
#include "platform/Events.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_BitmapSprite.h"
#include "zorvel/utils/physics/ZV_PhysxCart.h"
#include "zorvel/utils/physics/ZV_PhysxFloor.h"
#include "zorvel/utils/physics/ZV_Sling.h"

class ZV_GameEngine;
class ZV_GameHost;

class ZV_Physx : public platform::Container {
public:
    // Object ids of the bodies built by the scene and its carts (the sling has the birds' and targets').
    static constexpr int OBJECT_ID_FLOOR = 1;
    static constexpr int OBJECT_ID_CART1 = 2;
    static constexpr int OBJECT_ID_CART2 = 3;
    static constexpr int OBJECT_ID_CART3 = 4;
    static constexpr int OBJECT_ID_WHEEL = 5;
    static constexpr int OBJECT_ID_DEFENCE = 6;
    // The scene draws no outlines of the world's shapes and joints.
    static constexpr bool ACTIVATE_DEBUG_DRAW = false;

    // Builds the world, the floor, the carts, the director, the sling and its images and the split
    // button. Held by a shared_ptr; the game screen adds it as its play field. gameEngine is the
    // game's engine, whose sounds the scene, its sling and its director play.
    ZV_Physx(ZV_GameHost& app, ZV_GameEngine& gameEngine);
    ~ZV_Physx() override;
    ZV_Physx(const ZV_Physx&) = delete;
    ZV_Physx& operator=(const ZV_Physx&) = delete;

    // Starts a game: the director sets up and sends in its wave, the sling shows, and from the next
    // frame on the world steps.
    void startPhysics();
    // Stops the scene: no more steps, the sling emptied, the carts' motors off, every bird gone.
    void stopPhysics();
    void showSling();
    void hideSling();
    void showSplitBirdButton();
    void hideSplitBirdButton();
    // The per-frame work while a game runs.
    void updateWorld(platform::Event& e);
    // The split: two more birds beside the one launched last.
    void onSplitBirdButtonClick(platform::PointerEvent& e);

    // Moves a body's image to the body: design units, degrees clockwise. Bodies without a record or
    // without an image are left alone.
    void syncImage(b2Body* body) const;
    // The world, for the scene's parts and for tests.
    b2World& world() { return *mWorld; }
    // True while the sling's two images are shown.
    bool slingShown() const { return mSlingBack->visible && mSlingFront->visible; }
    // True while the split button is shown.
    bool splitBirdButtonShown() const { return mSplitBirdButton->visible; }
    // The split button, for tests that press it.
    const ZV_BitmapSpritePtr& splitBirdButton() const { return mSplitBirdButton; }

    // Design units per world unit.
    double mWorldScale = 30;
    // Height of the floor strip above the bottom edge of the design space.
    double mFloorHeight = 20;
    // Seconds per world step, and degrees per radian.
    double mTimeStep = 0.016666666666666666;
    double mRadToDeg = 57.29577951308232;

    // Raised when the director reports the run lost or won; the next frame ends the run. A start and
    // a stop of the scene clear both, so a run stopped before that frame leaves nothing to the next.
    bool mGameOverLost = false;
    bool mGameOverWon = false;
    // Installed by the game screen: the run has ended, lost or won (the frame after the director's
    // report; the sling is hidden already after a loss). The screen stops the game and asks for
    // the panel.
    std::function<void(bool won)> mRunEnded;

    // Scene position of the last hit on each cart's target, recorded by the sling's contact handler
    // for the director's cart explosion.
    // The game's engine: its sounds are the scene's, the sling's and the director's.
    ZV_GameEngine& mGameEngine;
    double mCart1ExplosionX = 0;
    double mCart1ExplosionY = 0;
    double mCart2ExplosionX = 0;
    double mCart2ExplosionY = 0;
    double mCart3ExplosionX = 0;
    double mCart3ExplosionY = 0;

private:
    void createWorld();
    // Never called: the scene draws no debug outlines.
    void debugDraw() {}
    // The frame's first step: the birds queued by the contact handler leave the world and the scene.
    void removeHitBirds();

    ZV_GameHost& mApp;
    // The world first, so that it outlives every part holding pointers into it.
    std::unique_ptr<b2World> mWorld;
    std::unique_ptr<ZV_PhysxFloor> mFloor;
    platform::BitmapPtr mSlingBack;
    platform::BitmapPtr mSlingFront;
    ZV_BitmapSpritePtr mSplitBirdButton;

public:
    // The carts, driven by the director.
    std::unique_ptr<ZV_PhysxCart> mCart1;
    std::unique_ptr<ZV_PhysxCart> mCart2;
    std::unique_ptr<ZV_PhysxCart> mCart3;
    // The attack director; the game screen moves its entry positions on every refit.
    std::unique_ptr<ZV_AI> mAI;
    // The sling; the game screen keeps it to load birds.
    std::unique_ptr<ZV_Sling> mSling;
};
