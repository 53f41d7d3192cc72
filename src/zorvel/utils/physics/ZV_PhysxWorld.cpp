/*
 * Each of the four changes asks refused first, so a call on a locked world leaves a trace line and
 * returns null or false, and otherwise goes straight to Box2D.
 */
#include "zorvel/utils/physics/ZV_PhysxWorld.h"

#include <string>

#include "platform/Platform.h"

namespace zv_physx {

namespace {

bool refused(b2World& world, const char* what)
{
    if (!world.IsLocked())
        return false;
    // A full line reads "Physics world is stepping: creating a body refused".
    platform::trace(std::string(LOCKED_TRACE) + what + " refused");
    return true;
}

} // namespace

b2Body* createBody(b2World& world, const b2BodyDef& def)
{
    if (refused(world, "creating a body"))
        return nullptr;
    // Box2D copies what it needs, so the definition may be a caller's local.
    return world.CreateBody(&def);
}

bool destroyBody(b2World& world, b2Body* body)
{
    if (refused(world, "destroying a body"))
        return false;
    world.DestroyBody(body);
    return true;
}

b2Joint* createJoint(b2World& world, const b2JointDef& def)
{
    if (refused(world, "creating a joint"))
        return nullptr;
    return world.CreateJoint(&def);
}

bool destroyJoint(b2World& world, b2Joint* joint)
{
    if (refused(world, "destroying a joint"))
        return false;
    world.DestroyJoint(joint);
    return true;
}

} // namespace zv_physx
