/*
 * Turns a drag on the loaded bird into a flying Box2D body and reports what flying birds hit.
 * reloadBird arms the sprite, birdClick moves the listening to the stage, birdMove limits the pull
 * and updates the dots, and birdRelease launches through createBird, then asks for the next task.
 * mBirds and mBirdData are parallel lists, and the slot number links launch, split, contact and
 * removal. BeginContact runs inside the world's step, so it leaves bodies alone: it queues slots
 * and raises the director's hit flags, and releaseBird empties a slot once its body is destroyed.
 */
#include "zorvel/utils/physics/ZV_Sling.h"

#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/Platform.h"
#include "zorvel/ZV_GameHost.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_SoundManager.h"
#include "zorvel/utils/physics/ZV_ExplosionPff.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_PhysxWorld.h"

using platform::EventType;

namespace {

// The step counts after which the dots show where a released bird would be.
constexpr int FIRST_DOT_STEPS = 20;
// With nine dots this samples steps 20, 30 and so on up to 100.
constexpr int DOT_STEP_SPACING = 10;
// World units per second of launch speed for each design unit of pull, before the halving.
constexpr double PULL_STRENGTH = 0.38;

} // namespace

ZV_Sling::ZV_Sling(b2World& world, ZV_GameHost& app, ZV_Physx& physx, ZV_AI& aI)
    : mWorld(world), mApp(app), mPhysx(physx), mAI(aI)
{
    // Also sets mBirdWorldRadius, which is 0 until then and sizes the circle of every body
    // createBird makes.
    setupSling();
    for (unsigned i = 0; i < mDotsLength; ++i) {
        auto dot = std::make_shared<ZV_BitmapSprite>(ZV_AssetFactory::create(ZV_AssetFactory::BirdTrjectory), true,
                                                     0, false);
        dot->visible = false;
        mPhysx.addChild(dot);
        mDots.push_back(std::move(dot));
    }
}

ZV_Sling::~ZV_Sling()
{
    // The loaded bird's picture may outlive the sling in the scene.
    mBirdInSling->unlisten(EventType::PointerDown, this, &ZV_Sling::birdClick);
    // The stage is reached through the platform object, so it is touched only while that object
    // exists.
    if (platform::Platform::exists())
        stopDragListening();
}

void ZV_Sling::setupSling()
{
    mBirdWorldRadius = mBirdRadius / mPhysx.mWorldScale;
    mBirdInSling = std::make_shared<ZV_BitmapSprite>(ZV_AssetFactory::create(ZV_AssetFactory::BirdInSling), true);
    mBirdInSling->x = mBirdMaxX;
    mBirdInSling->y = mSlingY;
    mBirdInSling->visible = false;
    mPhysx.addChild(mBirdInSling);
}

void ZV_Sling::reloadBird()
{
    mBirdInSling->visible = true;
    mBirdInSling->listen(EventType::PointerDown, this, &ZV_Sling::birdClick);
}

// Example: a press 4 units right of the centre stores -4, so a later pointer at x 104 puts the
// centre at 100. Moves and the release are heard on the stage because the pointer may leave the
// sprite during the drag.
void ZV_Sling::birdClick(platform::PointerEvent& e)
{
    // The bird's own origin is its centre: the grabbed point stays under the finger.
    mDeltaX = -e.localX;
    mDeltaY = -e.localY;
    platform::Stage& stage = platform::app().stage();
    stage.listen(EventType::PointerMove, this, &ZV_Sling::birdMove);
    stage.listen(EventType::PointerUp, this, &ZV_Sling::birdRelease);
    // One press per loaded bird.
    mBirdInSling->unlisten(EventType::PointerDown, this, &ZV_Sling::birdClick);
}

void ZV_Sling::birdMove(platform::PointerEvent& e)
{
    const platform::Point p = mPhysx.globalToLocal({e.stageX, e.stageY});
    double x = p.x + mDeltaX;
    double y = p.y + mDeltaY;
    // Clamped before the distance is measured, so a pointer right of the sling still gives a valid
    // pull. Example: (150, 800) is about 150.3 from the centre (160, 650); scaling gives (153.3,
    // 749.8), and the second clamp brings x back to 150.
    if (x > mBirdMaxX)
        x = mBirdMaxX;
    const double dx = x - mSlingX;
    const double dy = y - mSlingY;
    if (dx * dx + dy * dy > mSlingR * mSlingR) {
        // Back onto the circle along the same direction; y is kept when x is clamped once more, so a
        // pull nearly straight down or up ends a little outside the circle.
        const double a = std::atan2(dy, dx);
        x = mSlingX + mSlingR * std::cos(a);
        if (x > mBirdMaxX)
            x = mBirdMaxX;
        y = mSlingY + mSlingR * std::sin(a);
    }
    mBirdInSling->x = x;
    mBirdInSling->y = y;
    showDots(x, y);
}

ZV_Sling::Velocity ZV_Sling::launchVelocity(double x, double y) const
{
    // The minus sign sends the bird opposite to the pull, and y grows downwards. Example: released
    // at (80, 710), the offset (-80, 60) gives (15.2, -11.4), right and up. The rest position is
    // 10 left of the centre, so even an unmoved bird leaves at 1.9 to the right.
    return {PULL_STRENGTH * (x - mSlingX) * -0.5, PULL_STRENGTH * (y - mSlingY) * -0.5};
}

void ZV_Sling::showDots(double x, double y)
{
    // Where the engine puts a free bird after n fixed steps: each step adds dt g to the velocity
    // before it moves the body by dt times the velocity.
    const double s = mPhysx.mWorldScale;
    const double dt = mPhysx.mTimeStep;
    const double g = mWorld.GetGravity().y;
    const auto [vx, vy] = launchVelocity(x, y);
    for (unsigned k = 0; k < mDotsLength; ++k) {
        const double n = FIRST_DOT_STEPS + DOT_STEP_SPACING * static_cast<double>(k);
        ZV_BitmapSprite& dot = *mDots[k];
        dot.x = (x / s + n * dt * vx) * s;
        // The sum 1 + 2 + ... + n is (n * n + n) / 2, so n = 20 gives 210 dt dt g, not the 200 of
        // the continuous formula. The preview matches the flight only while it shares
        // launchVelocity with birdRelease and birds fly undamped.
        dot.y = (y / s + n * dt * vy + 0.5 * (n * n + n) * dt * dt * g) * s;
        dot.visible = true;
    }
}

void ZV_Sling::birdRelease(platform::PointerEvent&)
{
    stopDragListening();
    // Read before the sprite returns to its rest position below, since the sprite is the only
    // store of the pull.
    const double x = mBirdInSling->x;
    const double y = mBirdInSling->y;
    const double s = mPhysx.mWorldScale;
    const auto [vx, vy] = launchVelocity(x, y);
    mLastFiredBirdIndex = createBird(x / s, y / s, b2Vec2(static_cast<float>(vx), static_cast<float>(vy)));
    mBirdInSling->visible = false;
    mBirdInSling->x = mBirdMaxX;
    mBirdInSling->y = mSlingY;
    hideDots();
    // Comes after the sprite is hidden and back at rest, so a callback that reloads the sling is
    // not undone here.
    showNextTask();
    ++mBirdsLaunchedSinceSplit;
    if (mBirdsLaunchedSinceSplit > 1)
        mPhysx.showSplitBirdButton();
    playSound(&ZV_SoundManager::playWhoosh);
}

void ZV_Sling::stopDragListening()
{
    platform::Stage& stage = platform::app().stage();
    stage.unlisten(EventType::PointerMove, this, &ZV_Sling::birdMove);
    stage.unlisten(EventType::PointerUp, this, &ZV_Sling::birdRelease);
}

// Works whether the sling waits for a press or is in mid-drag; a drag cut short this way launches
// nothing.
void ZV_Sling::deactivateSling()
{
    mBirdInSling->unlisten(EventType::PointerDown, this, &ZV_Sling::birdClick);
    stopDragListening();
    mBirdInSling->visible = false;
    mBirdInSling->x = mBirdMaxX;
    mBirdInSling->y = mSlingY;
    hideDots();
}

void ZV_Sling::hideDots()
{
    for (const ZV_BitmapSpritePtr& dot : mDots)
        dot->visible = false;
}

void ZV_Sling::reset()
{
    mLastFiredBirdIndex = 0;
    mBirdsLaunchedSinceSplit = 0;
    mPhysx.hideSplitBirdButton();
    mBirdsToRemove.clear();
    for (unsigned slot = 0; slot < mBirds.size(); ++slot) {
        b2Body* body = mBirds[slot];
        // A refused destruction keeps the slot filled, so body and record stay together.
        if (!body || !zv_physx::destroyBody(mWorld, body))
            continue;
        releaseBird(slot);
    }
}

// Example: with slots 0 and 2 filled and 1 empty it returns 1; with all three filled it returns 3,
// and createBird then appends.
unsigned ZV_Sling::getNextFreeBirdIndex() const
{
    for (unsigned slot = 0; slot < mBirds.size(); ++slot) {
        if (!mBirds[slot])
            return slot;
    }
    return static_cast<unsigned>(mBirds.size());
}

unsigned ZV_Sling::createBird(double x, double y, b2Vec2 velocity)
{
    const unsigned slot = getNextFreeBirdIndex();
    auto data = std::make_unique<BodyUserData>();
    data->objectID = OBJECT_ID_BIRD;
    data->image = std::make_shared<ZV_BitmapSprite>(ZV_AssetFactory::create(ZV_AssetFactory::Bird), true);
    data->birdIndex = slot;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(static_cast<float>(x), static_cast<float>(y));
    data->attachTo(def);
    b2Body* body = zv_physx::createBody(mWorld, def);
    // Nothing has been stored or added to the scene yet, so a refusal only drops the record. The
    // returned slot may then be empty or equal to the list's length, which is why
    // cloneLastFiredBird checks both.
    if (!body)
        return slot;
    b2CircleShape circle;
    circle.m_radius = static_cast<float>(mBirdWorldRadius);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0.01f;
    fixture.friction = 0.5f;
    fixture.restitution = 0.5f;
    body->CreateFixture(&fixture);
    body->SetLinearVelocity(velocity);

    mPhysx.addChild(data->image);
    mPhysx.syncImage(body);
    // Both lists grow together so that one index fits both.
    if (slot == mBirds.size()) {
        mBirds.push_back(nullptr);
        mBirdData.emplace_back();
    }
    mBirds[slot] = body;
    // Moving the unique_ptr leaves the record at the same address, so the body's link to it stays
    // valid, also when the list grows.
    mBirdData[slot] = std::move(data);
    return slot;
}

BodyUserData* ZV_Sling::birdData(unsigned slot) const
{
    return slot < mBirdData.size() ? mBirdData[slot].get() : nullptr;
}

// Does not destroy the body; the caller must have done that first. Releasing an empty slot again
// is harmless.
void ZV_Sling::releaseBird(unsigned slot)
{
    if (slot >= mBirds.size())
        return;
    if (mBirdData[slot])
        mPhysx.removeChild(mBirdData[slot]->image);
    mBirds[slot] = nullptr;
    mBirdData[slot].reset();
}

void ZV_Sling::cloneLastFiredBird()
{
    if (mLastFiredBirdIndex >= mBirds.size() || !mBirds[mLastFiredBirdIndex])
        return;
    b2Body* bird = mBirds[mLastFiredBirdIndex];
    const b2Vec2 v = bird->GetLinearVelocity();
    const b2Vec2 p = bird->GetPosition();
    const double t = std::atan2(v.y, v.x);
    // Three radii put each clone's centre clear of the original, whose own body and velocity stay
    // unchanged.
    const double distance = 3 * mBirdWorldRadius;
    // The velocity is rotated by 10 degrees without changing its speed: (10, 0) becomes about
    // (9.85, 1.74) for the first clone and (9.85, -1.74) for the second.
    const double c = std::cos(mVelocityAngle);
    const double s = std::sin(mVelocityAngle);
    // A positive turn is clockwise on the screen: the first clone sits below a bird flying right and
    // veers down, the second sits above and veers up.
    createBird(p.x + distance * std::cos(t + mPositionAngle), p.y + distance * std::sin(t + mPositionAngle),
               b2Vec2(static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)));
    createBird(p.x + distance * std::cos(t - mPositionAngle), p.y + distance * std::sin(t - mPositionAngle),
               b2Vec2(static_cast<float>(v.x * c + v.y * s), static_cast<float>(-v.x * s + v.y * c)));
}

void ZV_Sling::BeginContact(b2Contact* contact)
{
    BodyUserData* a = BodyUserData::of(contact->GetFixtureA()->GetBody());
    BodyUserData* b = BodyUserData::of(contact->GetFixtureB()->GetBody());
    if (!a || !b)
        return;
    // The engine gives the two fixtures in either order, so both are tried; at most one passes the
    // test below.
    for (auto [bird, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (bird->objectID != OBJECT_ID_BIRD || other->objectID == OBJECT_ID_BIRD)
            continue;
        // A bird touching several things before the queue is emptied is queued more than once.
        mBirdsToRemove.push_back(bird->birdIndex);
        switch (other->objectID) {
        case OBJECT_ID_TARGET_1:
            mAI.mTarget1Hit = true;
            mPhysx.mCart1ExplosionX = other->image->x;
            mPhysx.mCart1ExplosionY = other->image->y;
            playSound(&ZV_SoundManager::playExplosion);
            break;
        case OBJECT_ID_TARGET_2:
            mAI.mTarget2Hit = true;
            mPhysx.mCart2ExplosionX = other->image->x;
            mPhysx.mCart2ExplosionY = other->image->y;
            playSound(&ZV_SoundManager::playExplosion);
            break;
        case OBJECT_ID_TARGET_3:
            mAI.mTarget3Hit = true;
            mPhysx.mCart3ExplosionX = other->image->x;
            mPhysx.mCart3ExplosionY = other->image->y;
            playSound(&ZV_SoundManager::playExplosion);
            break;
        default:
            // Uses the bird's picture for the place, so the body hit needs none; the target cases
            // above do need one.
            playSound(&ZV_SoundManager::playBirdPoof);
            mPhysx.addChild(std::make_shared<ZV_ExplosionPff>(mPhysx, bird->image->x, bird->image->y));
            break;
        }
    }
}

void ZV_Sling::playSound(void (ZV_SoundManager::*play)())
{
    (mPhysx.mGameEngine.mZVSoundManager.get()->*play)();
}

void ZV_Sling::showNextTask()
{
    // Calling an empty std::function would throw, so an uninstalled callback is skipped.
    if (mShowNextTask)
        mShowNextTask();
}
