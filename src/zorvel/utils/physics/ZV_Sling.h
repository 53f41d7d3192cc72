#pragma once
// The player's weapon: every right answer loads a bird, which the child pulls back inside a circle
// around the sling's centre while nine dots preview its flight; on release it becomes a flying body.
// From the second launch on, the bird launched last can be split into three. As the world's contact
// listener it turns a bird's first touch of anything but another bird into the bird's removal and
// either a target hit for the director or a puff.
#include <functional>
#include <memory>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "platform/Events.h"
#include "zorvel/utils/ZV_BitmapSprite.h"
#include "zorvel/utils/physics/BodyUserData.h"

class ZV_AI;
class ZV_GameHost;
class ZV_SoundManager;
class ZV_Physx;

class ZV_Sling : public b2ContactListener {
public:
    // Object ids of birds and of the three carts' targets.
    static constexpr int OBJECT_ID_BIRD = 10;
    static constexpr int OBJECT_ID_TARGET_1 = 11;
    static constexpr int OBJECT_ID_TARGET_2 = 12;
    static constexpr int OBJECT_ID_TARGET_3 = 13;

    // Keeps the four references, puts the (hidden) loaded bird and the nine hidden dots into the scene.
    ZV_Sling(b2World& world, ZV_GameHost& app, ZV_Physx& physx, ZV_AI& aI);
    ~ZV_Sling() override;
    ZV_Sling(const ZV_Sling&) = delete;
    ZV_Sling& operator=(const ZV_Sling&) = delete;

    // The loaded bird at its rest position, hidden, in the scene.
    void setupSling();
    // Shows the loaded bird and waits for a press on it.
    void reloadBird();
    // The press on the loaded bird, and moves and the release anywhere on the screen during a drag.
    void birdClick(platform::PointerEvent& e);
    void birdMove(platform::PointerEvent& e);
    void birdRelease(platform::PointerEvent& e);
    // Stops listening, hides the loaded bird at its rest position and the dots.
    void deactivateSling();
    // Counters cleared, split button hidden, queue emptied, every bird gone; the slots stay.
    void reset();
    // The first empty slot of mBirds, else its length.
    unsigned getNextFreeBirdIndex() const;
    // The split: two birds beside the one launched last, if it still flies.
    void cloneLastFiredBird();
    // A bird at (x, y) world units flying at velocity (world units per second); returns its slot.
    unsigned createBird(double x, double y, b2Vec2 velocity);
    void hideDots();
    // Called by the world inside its step for every pair of fixtures that starts to touch.
    void BeginContact(b2Contact* contact) override;

    // The bird's record in slot (null for an empty slot), for the scene's removal.
    BodyUserData* birdData(unsigned slot) const;
    // Forgets the bird of a slot whose body the scene has destroyed: record and image go.
    void releaseBird(unsigned slot);
    // The loaded bird and the dots, for tests and the scene.
    const ZV_BitmapSpritePtr& birdInSling() const { return mBirdInSling; }
    const std::vector<ZV_BitmapSpritePtr>& dots() const { return mDots; }
    // Centre of the sling and radius of the circle a bird is pulled back in (design units).
    double mSlingX = 160;
    double mSlingY = 650;
    double mSlingR = 100;
    // Slot of the bird launched last, and launches since the last split or reset.
    unsigned mLastFiredBirdIndex = 0;
    int mBirdsLaunchedSinceSplit = 0;
    // Bird bodies by slot; an empty slot is null and the list never shrinks.
    std::vector<b2Body*> mBirds;
    // Slots queued for removal by the contact handler, emptied by the scene each frame.
    std::vector<unsigned> mBirdsToRemove;
    // Installed by the game screen: the engine shows the next task, once a bird has left the sling.
    std::function<void()> mShowNextTask;

private:
    // The launch velocity (world units per second) of a bird released with its centre at (x, y).
    struct Velocity {
        double x, y;
    };
    Velocity launchVelocity(double x, double y) const;
    void showDots(double x, double y);
    void stopDragListening();
    // The game's sounds, from the host.
    void playSound(void (ZV_SoundManager::*play)());
    void showNextTask();

    b2World& mWorld;
    ZV_GameHost& mApp;
    ZV_Physx& mPhysx;
    ZV_AI& mAI;
    // Largest x of a pulled bird, also the x of the rest position.
    double mBirdMaxX = 150;
    double mBirdRadius = 9;
    double mBirdWorldRadius = 0;
    // Offsets of a split clone's place from the bird's flight direction, and of its velocity.
    double mPositionAngle = 0.7853981633974483;
    double mVelocityAngle = 0.17453292519943295;
    unsigned mDotsLength = 9;
    std::vector<ZV_BitmapSpritePtr> mDots;
    // The press point relative to the bird's centre, negated.
    double mDeltaX = 0;
    double mDeltaY = 0;
    ZV_BitmapSpritePtr mBirdInSling;
    // The records of the birds, by slot (null for an empty slot).
    std::vector<std::unique_ptr<BodyUserData>> mBirdData;
};
