#pragma once
// The static floor the carts roll on: one long box whose top edge lies 20 units above the bottom
// of the design space, reaching far beyond both sides of the screen.
#include <memory>

#include <box2d/b2_world.h>

#include "zorvel/utils/physics/BodyUserData.h"

class ZV_GameHost;
class ZV_Physx;

class ZV_PhysxFloor {
public:
    // Keeps the world, the game's host and the scene; builds nothing yet.
    ZV_PhysxFloor(b2World& world, ZV_GameHost& app, ZV_Physx& physx);

    // Builds the floor: x -10000 to 10000, top edge at the design height minus the floor height.
    void create();
    // A static box from a top-left corner and a size in design units, carrying userData (kept by this
    // floor); the box reaches 60 units deeper than asked. A record with an image adds it to the scene.
    b2Body* createStaticBox(double x, double y, double width, double height,
                            std::unique_ptr<BodyUserData> userData);

    // The floor's body once created.
    b2Body* mBody = nullptr;

private:
    b2World& mWorld;
    ZV_GameHost& mApp;
    ZV_Physx& mPhysx;
    // Design units per world unit.
    double mWorldScale = 30;
    std::unique_ptr<BodyUserData> mUserData;
};
