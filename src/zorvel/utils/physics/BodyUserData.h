#pragma once
// The record every body of the game carries as its user data: what kind of body it is, the image
// that follows it and, for birds, the sling slot that holds it. The game owns each record (the cart,
// the sling or the floor that built the body) and frees it together with its body.
#include <box2d/b2_body.h>

#include "zorvel/utils/ZV_BitmapSprite.h"

struct BodyUserData {
    // The kind of body: the object ids of ZV_Physx (floor, carts, wheels, planks) and of ZV_Sling
    // (birds, targets).
    int objectID = 0;
    // The holder that the scene moves to the body after each step; null for the floor.
    ZV_BitmapSpritePtr image;
    // Birds only: the slot of the sling's bird list that holds this bird's body.
    unsigned birdIndex = 0;

    // The record a body carries, or null for a body without one (the world's own ground body).
    static BodyUserData* of(b2Body* body)
    {
        return reinterpret_cast<BodyUserData*>(body->GetUserData().pointer);
    }
    // Hands this record to a body about to be built.
    void attachTo(b2BodyDef& def) { def.userData.pointer = reinterpret_cast<uintptr_t>(this); }
};
