#include "zorvel/utils/physics/ZV_PhysxCart.h"

#include <algorithm>
#include <array>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/Platform.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_PhysxWorld.h"

namespace {

// The plank pictures by level, 1 to 10.
constexpr std::array<const char*, ZV_PhysxCart::MAX_DEFENCE_LEVEL> DEFENCE_IMAGES{
    ZV_AssetFactory::ImgDefence1, ZV_AssetFactory::ImgDefence2, ZV_AssetFactory::ImgDefence3,
    ZV_AssetFactory::ImgDefence4, ZV_AssetFactory::ImgDefence5, ZV_AssetFactory::ImgDefence6,
    ZV_AssetFactory::ImgDefence7, ZV_AssetFactory::ImgDefence8, ZV_AssetFactory::ImgDefence9,
    ZV_AssetFactory::ImgDefence10,
};

} // namespace

ZV_PhysxCart::ZV_PhysxCart(b2World& world, ZV_GameHost& app, ZV_Physx& physx)
    : mWorld(world), mApp(app), mPhysx(physx)
{
}

void ZV_PhysxCart::create(int cartID, double x, double y, int targetID)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = world(x, y);
    mCartData = std::make_unique<BodyUserData>();
    mCartData->objectID = cartID;
    // The brick's picture sits one unit above the body's centre.
    mCartData->image = std::make_shared<ZV_BitmapSprite>(
        ZV_AssetFactory::create(ZV_AssetFactory::ImgPhysicsBrick110x12), true, -1);
    mCartData->attachTo(def);
    mUserData = mCartData.get();
    mCartBody = zv_physx::createBody(mWorld, def);
    if (!mCartBody)
        return;
    b2PolygonShape box;
    box.SetAsBox(world(mHalfWidth), world(mHalfHeight));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 200;
    fixture.restitution = 0.5f;
    fixture.friction = 0.5f;
    mCartBody->CreateFixture(&fixture);
    mPhysx.addChild(mCartData->image);
    mPhysx.syncImage(mCartBody);

    // Each wheel's centre lies on the body's lower edge, a radius and 5 units inside its end.
    const double wheelX = mHalfWidth - mWheelRadius - 5;
    const PartShape wheel{mWheelRadius, 0, 5, 0.5, 0.5};
    mRightWheel = createPart(wheel, world(wheelX, mHalfHeight), {0, 0}, ZV_Physx::OBJECT_ID_WHEEL,
                             ZV_AssetFactory::ImgPhysicsWheel20, mRightWheelData);
    mLeftWheel = createPart(wheel, world(-wheelX, mHalfHeight), {0, 0}, ZV_Physx::OBJECT_ID_WHEEL,
                            ZV_AssetFactory::ImgPhysicsWheel20, mLeftWheelData);
    mRightRevoluteJoint = createWheelJoint(mRightWheel, world(wheelX, mHalfHeight));
    mLeftRevoluteJoint = createWheelJoint(mLeftWheel, world(-wheelX, mHalfHeight));

    // The target stands 15 right of the centre with its lower edge one unit above the body.
    const b2Vec2 targetOnCart = world(0, -34);
    const b2Vec2 targetAnchor = world(-15, 0);
    const PartShape target{TARGET_SIZE / 2, TARGET_SIZE / 2, 0.1, 1, 1};
    mTarget = createPart(target, targetOnCart, targetAnchor, targetID, ZV_AssetFactory::ImgTarget, mTargetData);
    if (mTarget)
        createWeldJoint(mTarget, targetOnCart, targetAnchor);
}

b2Body* ZV_PhysxCart::createPart(const PartShape& shape, b2Vec2 cartAnchor, b2Vec2 partAnchor, int objectID,
                                 const char* imageName, std::unique_ptr<BodyUserData>& record)
{
    if (!mCartBody)
        return nullptr;
    // Where the joint is satisfied: the part at the cart's angle with its anchor on the cart's.
    const b2Vec2 anchor = mCartBody->GetWorldPoint(cartAnchor);
    const b2Vec2 centre = anchor - b2Mul(b2Rot(mCartBody->GetAngle()), partAnchor);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = centre;
    def.angle = mCartBody->GetAngle();
    // A part joining a moving cart moves with it, so the joint has nothing to catch up.
    def.linearVelocity = mCartBody->GetLinearVelocityFromWorldPoint(centre);
    def.angularVelocity = mCartBody->GetAngularVelocity();
    auto data = std::make_unique<BodyUserData>();
    data->objectID = objectID;
    data->image = std::make_shared<ZV_BitmapSprite>(ZV_AssetFactory::create(imageName), true);
    data->attachTo(def);
    b2Body* body = zv_physx::createBody(mWorld, def);
    if (!body)
        return nullptr;

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    if (shape.halfHeight > 0) {
        box.SetAsBox(world(shape.halfWidth), world(shape.halfHeight));
        fixture.shape = &box;
    } else {
        circle.m_radius = world(shape.halfWidth);
        fixture.shape = &circle;
    }
    fixture.density = static_cast<float>(shape.density);
    fixture.friction = static_cast<float>(shape.friction);
    fixture.restitution = static_cast<float>(shape.restitution);
    body->CreateFixture(&fixture);

    mPhysx.addChild(data->image);
    mUserData = data.get();
    record = std::move(data);
    mPhysx.syncImage(body);
    return body;
}

b2RevoluteJoint* ZV_PhysxCart::createWheelJoint(b2Body* wheel, b2Vec2 cartAnchor)
{
    if (!wheel)
        return nullptr;
    b2RevoluteJointDef def;
    def.bodyA = mCartBody;
    def.bodyB = wheel;
    def.localAnchorA = cartAnchor;
    def.localAnchorB.SetZero();
    def.enableMotor = true;
    def.maxMotorTorque = 200;
    def.motorSpeed = 0;
    return static_cast<b2RevoluteJoint*>(zv_physx::createJoint(mWorld, def));
}

b2WeldJoint* ZV_PhysxCart::createWeldJoint(b2Body* part, b2Vec2 cartAnchor, b2Vec2 partAnchor)
{
    b2WeldJointDef weld;
    weld.bodyA = mCartBody;
    weld.bodyB = part;
    weld.localAnchorA = cartAnchor;
    weld.localAnchorB = partAnchor;
    weld.referenceAngle = 0;
    return static_cast<b2WeldJoint*>(zv_physx::createJoint(mWorld, weld));
}

void ZV_PhysxCart::setMotorSpeed(double speed)
{
    for (b2RevoluteJoint* joint : {mRightRevoluteJoint, mLeftRevoluteJoint}) {
        if (!joint)
            continue;
        joint->SetMotorSpeed(static_cast<float>(speed));
        // The engine wakes the bodies only when the speed changes; a parked cart must start at once
        // whatever speed it had before.
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
}

void ZV_PhysxCart::setXPosition(double x)
{
    if (!mCartBody)
        return;
    // The joints would drag parts left far behind back only over many steps, so every part moves by
    // the same distance; transforms keep their velocities.
    const float dx = world(x) - mCartBody->GetPosition().x;
    for (b2Body* body : {mCartBody, mRightWheel, mLeftWheel, mTarget, mDefence}) {
        if (!body)
            continue;
        body->SetTransform(body->GetPosition() + b2Vec2(dx, 0), body->GetAngle());
        body->SetAwake(true);
        mPhysx.syncImage(body);
    }
}

double ZV_PhysxCart::getXPosition()
{
    return mCartBody ? mCartBody->GetPosition().x * mWorldScale : 0;
}

void ZV_PhysxCart::resetWheelAngle()
{
    for (b2Body* wheel : {mLeftWheel, mRightWheel}) {
        if (wheel)
            wheel->SetTransform(wheel->GetPosition(), 0);
    }
}

void ZV_PhysxCart::setDefence(int level)
{
    // There is no picture beyond the highest level.
    level = std::clamp(level, 0, MAX_DEFENCE_LEVEL);
    if (mDefenceSet) {
        removeDefence();
        if (mDefenceSet)
            return;
    }
    mCurrentDefenceLevel = level;
    if (level == 0)
        return;

    // The plank stands over the cart's left end with its lower edge one unit above the body.
    const b2Vec2 plankOnCart = world(0, -5.0 * level - 7);
    const b2Vec2 plankAnchor = world(45, 0);
    const PartShape plank{6, 5.0 * level, 0.1, 1, 1};
    mDefence = createPart(plank, plankOnCart, plankAnchor, ZV_Physx::OBJECT_ID_DEFENCE,
                          DEFENCE_IMAGES[static_cast<size_t>(level - 1)], mDefenceData);
    if (!mDefence) {
        mCurrentDefenceLevel = 0;
        return;
    }
    mDefenceSet = true;
    mDefenceJoint = createWeldJoint(mDefence, plankOnCart, plankAnchor);
}

void ZV_PhysxCart::removeDefence()
{
    if (!mDefenceSet)
        return;
    // The joint goes before its body: destroying the body would free the joint behind our back.
    if (mDefenceJoint && !zv_physx::destroyJoint(mWorld, mDefenceJoint))
        return;
    mDefenceJoint = nullptr;
    if (!zv_physx::destroyBody(mWorld, mDefence))
        return;
    mPhysx.removeChild(mDefenceData->image);
    if (mUserData == mDefenceData.get())
        mUserData = nullptr;
    mDefenceData.reset();
    mDefence = nullptr;
    mDefenceSet = false;
    mCurrentDefenceLevel = 0;
}

void ZV_PhysxCart::increaseDefence()
{
    if (mCurrentDefenceLevel < MAX_DEFENCE_LEVEL)
        setDefence(mCurrentDefenceLevel + 1);
}

void ZV_PhysxCart::setRandomDefence()
{
    removeDefence();
    setDefence(static_cast<int>(platform::random() * 11));
}
