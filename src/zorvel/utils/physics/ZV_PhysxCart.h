#pragma once
// One attacking cart: a flat body on two motor-driven wheels, a target box welded on top and, from
// defence level 1 on, a vertical plank welded over its leading (left) end. The cart handles only its
// own bodies, joints and images; the attack director decides where it goes and how fast.
#include <memory>

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "zorvel/utils/ZV_AICart.h"
#include "zorvel/utils/physics/BodyUserData.h"

class ZV_GameHost;
class ZV_Physx;

class ZV_PhysxCart : public ZV_AICart {
public:
    // Side of the square target box (design units).
    static constexpr double TARGET_SIZE = 54;
    // The highest defence level; a plank of level L is 12 wide and 10 L high.
    static constexpr int MAX_DEFENCE_LEVEL = 10;

    // Keeps the world, the game's host and the scene; builds nothing yet.
    ZV_PhysxCart(b2World& world, ZV_GameHost& app, ZV_Physx& physx);

    // Builds the body at (x, y) (design units) with the object id cartID, both wheels and the target
    // with the object id targetID, each part already at its joint's anchor.
    void create(int cartID, double x, double y, int targetID);

    // Both motors' speed in radians per second (negative rolls left); the cart wakes up.
    void setMotorSpeed(double speed) override;
    // Moves the whole cart (body, wheels, target, plank) so that its body lies at x (design units);
    // heights, angles and velocities stay, and the cart wakes up.
    void setXPosition(double x) override;
    // The x of the body's centre in design units.
    double getXPosition() override;
    // Turns both wheels upright again, where they are.
    void resetWheelAngle() override;
    // Replaces the plank by a new one of the level, clamped to 0 to 10 (0: no plank).
    void setDefence(int level) override;
    // Removes the plank, if any; the level becomes 0.
    void removeDefence();
    // One level more, unless the plank is at the highest level.
    void increaseDefence();
    // A new plank of a random level from 0 to 10, each equally likely.
    void setRandomDefence();

    // The bodies; mDefence is null while the cart has no plank.
    b2Body* mCartBody = nullptr;
    b2Body* mLeftWheel = nullptr;
    b2Body* mRightWheel = nullptr;
    b2Body* mTarget = nullptr;
    b2Body* mDefence = nullptr;
    // The wheels' motor joints (cart body first) and the plank's weld joint (null without a plank).
    b2RevoluteJoint* mRightRevoluteJoint = nullptr;
    b2RevoluteJoint* mLeftRevoluteJoint = nullptr;
    b2WeldJoint* mDefenceJoint = nullptr;
    // The plank's state: present or not, and its level (0 without a plank).
    bool mDefenceSet = false;
    int mCurrentDefenceLevel = 0;
    // The record built last.
    BodyUserData* mUserData = nullptr;

private:
    // A dynamic box (halfHeight > 0) or circle (halfHeight 0, radius halfWidth) in design units.
    struct PartShape {
        double halfWidth;
        double halfHeight;
        double density;
        double friction;
        double restitution;
    };
    // A new part whose point partAnchor lies on the cart's point cartAnchor (both in design units,
    // each in its own body's frame), at the cart's angle and moving with the cart; its record goes
    // into record and its image on top of the scene.
    b2Body* createPart(const PartShape& shape, b2Vec2 cartAnchor, b2Vec2 partAnchor, int objectID,
                       const char* imageName, std::unique_ptr<BodyUserData>& record);
    b2RevoluteJoint* createWheelJoint(b2Body* wheel, b2Vec2 cartAnchor);
    // Welds a part to the cart at the anchors createPart placed it by (world units), at the angle
    // it has on the cart; null when the world refuses the joint.
    b2WeldJoint* createWeldJoint(b2Body* part, b2Vec2 cartAnchor, b2Vec2 partAnchor);
    // A value in design units as world units.
    float world(double designValue) const { return static_cast<float>(designValue / mWorldScale); }
    b2Vec2 world(double x, double y) const { return {world(x), world(y)}; }

    b2World& mWorld;
    ZV_GameHost& mApp;
    ZV_Physx& mPhysx;
    // Design units per world unit.
    double mWorldScale = 30;
    // Half extents of the body and the wheels' radius (design units).
    double mHalfWidth = CART_HALF_WIDTH;
    double mHalfHeight = 6;
    double mWheelRadius = 10;
    // The records of the body, the wheels, the target and the plank.
    std::unique_ptr<BodyUserData> mCartData;
    std::unique_ptr<BodyUserData> mRightWheelData;
    std::unique_ptr<BodyUserData> mLeftWheelData;
    std::unique_ptr<BodyUserData> mTargetData;
    std::unique_ptr<BodyUserData> mDefenceData;
};
