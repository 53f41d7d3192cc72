/*
 * Creates one static box in the physics world and ties a record to it. create works out the top
 * edge in design units and hands over a fresh record; createStaticBox converts to world units,
 * makes the body and then keeps the record in this object.
 */
#include "zorvel/utils/physics/ZV_PhysxFloor.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_PhysxWorld.h"

ZV_PhysxFloor::ZV_PhysxFloor(b2World& world, ZV_GameHost& app, ZV_Physx& physx)
    : mWorld(world), mApp(app), mPhysx(physx)
{
}

void ZV_PhysxFloor::create()
{
    auto userData = std::make_unique<BodyUserData>();
    userData->objectID = ZV_Physx::OBJECT_ID_FLOOR;
    const double top = ZV_GameEngine::GAME_HEIGHT - mPhysx.mFloorHeight;
    mBody = createStaticBox(-10000, top, 20000, mPhysx.mFloorHeight, std::move(userData));
}

b2Body* ZV_PhysxFloor::createStaticBox(double x, double y, double width, double height,
                                       std::unique_ptr<BodyUserData> userData)
{
    b2BodyDef def;
    def.type = b2_staticBody;
    // Box2D places a body by its centre. The extra 30 is half the 60 added to the height: a height
    // of 20 gives a half-height of 40 and a centre 40 below y, so the top edge stays at y.
    def.position.Set(static_cast<float>((x + width / 2) / mWorldScale),
                     static_cast<float>((y + height / 2 + 30) / mWorldScale));
    userData->attachTo(def);
    b2Body* body = zv_physx::createBody(mWorld, def);
    // The record is freed on this return, before its image enters the scene.
    if (!body)
        return nullptr;
    if (userData->image)
        mPhysx.addChild(userData->image);

    b2PolygonShape box;
    box.SetAsBox(static_cast<float>(width / 2 / mWorldScale),
                 static_cast<float>((height + 60) / 2 / mWorldScale));
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 500;
    fixture.friction = 1;
    fixture.restitution = 0;
    body->CreateFixture(&fixture);
    mUserData = std::move(userData);
    return body;
}
