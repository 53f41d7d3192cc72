#pragma once
// Creating and destroying bodies and joints only between world steps. The engine aborts the whole
// program on a change while it steps (its contact callbacks run inside the step), so every change of
// the game's world goes through these and a change asked for at the wrong time is refused with a
// trace line instead.
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

namespace zv_physx {

// Every refusal's trace line starts with this.
inline constexpr const char* LOCKED_TRACE = "Physics world is stepping: ";

// A new body, or null (and a trace line) while the world steps.
b2Body* createBody(b2World& world, const b2BodyDef& def);
// Destroys a body with its fixtures and joints; refused (trace line, body kept) while the world steps.
bool destroyBody(b2World& world, b2Body* body);
// A new joint, or null (and a trace line) while the world steps.
b2Joint* createJoint(b2World& world, const b2JointDef& def);
// Destroys a joint; refused (trace line, joint kept) while the world steps.
bool destroyJoint(b2World& world, b2Joint* joint);

} // namespace zv_physx
