// Carts with the real engine: where their parts start and stay, how they roll, and their planks.
#include <cmath>

#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/physics/ZV_Sling.h"

namespace {

using CartTest = PhysicsFixture;

// Where a part lies on a level cart when its joint is satisfied (design units from the body's centre).
struct Offset {
    double x, y;
};
constexpr Offset RIGHT_WHEEL{40, 6};
constexpr Offset LEFT_WHEEL{-40, 6};
constexpr Offset TARGET{15, -34};
Offset plankOffset(int level) { return {-45, -5.0 * level - 7}; }

void expectAt(const b2Body* part, const b2Body* cart, Offset offset, double tolerance, const char* what)
{
    EXPECT_NEAR(part->GetPosition().x * 30, cart->GetPosition().x * 30 + offset.x, tolerance) << what;
    EXPECT_NEAR(part->GetPosition().y * 30, cart->GetPosition().y * 30 + offset.y, tolerance) << what;
}

} // namespace

TEST_F(CartTest, EveryPartStartsAtItsAnchorWithItsIdAndPicture)
{
    const ZV_PhysxCart* carts[] = {physx->mCart1.get(), physx->mCart2.get(), physx->mCart3.get()};
    const double xs[] = {400, 550, 700};
    for (int i = 0; i < 3; ++i) {
        const ZV_PhysxCart& cart = *carts[i];
        EXPECT_NEAR(at(cart.mCartBody).x, xs[i], 1e-3);
        EXPECT_NEAR(at(cart.mCartBody).y, 773, 1e-3);
        expectAt(cart.mRightWheel, cart.mCartBody, RIGHT_WHEEL, 1e-3, "right wheel");
        expectAt(cart.mLeftWheel, cart.mCartBody, LEFT_WHEEL, 1e-3, "left wheel");
        expectAt(cart.mTarget, cart.mCartBody, TARGET, 1e-3, "target");
        EXPECT_LT(anchorGap(cart), 1e-3);
        EXPECT_EQ(BodyUserData::of(cart.mCartBody)->objectID, ZV_Physx::OBJECT_ID_CART1 + i);
        EXPECT_EQ(BodyUserData::of(cart.mRightWheel)->objectID, ZV_Physx::OBJECT_ID_WHEEL);
        EXPECT_EQ(BodyUserData::of(cart.mLeftWheel)->objectID, ZV_Physx::OBJECT_ID_WHEEL);
        EXPECT_EQ(BodyUserData::of(cart.mTarget)->objectID, ZV_Sling::OBJECT_ID_TARGET_1 + i);
        EXPECT_EQ(cart.mDefence, nullptr);
        // Drawn where their bodies are before the world has ever stepped; the brick one unit higher.
        const ZV_BitmapSprite& brick = *BodyUserData::of(cart.mCartBody)->image;
        EXPECT_NEAR(brick.x, xs[i], 1e-3);
        EXPECT_DOUBLE_EQ(brick.getChildAt(0)->y, -7);
        EXPECT_NEAR(BodyUserData::of(cart.mTarget)->image->y, 739, 1e-3);
    }
    // The masses the materials give: the body far heavier than its wheels and its target.
    const ZV_PhysxCart& cart = *physx->mCart1;
    EXPECT_NEAR(cart.mCartBody->GetMass(), 293.3, 0.1);
    EXPECT_NEAR(cart.mRightWheel->GetMass(), 1.745, 0.001);
    EXPECT_NEAR(cart.mTarget->GetMass(), 0.324, 0.001);
}

// The geometry puts the wheels 9 units into the floor at creation: the engine pushes them out in the
// first step and the heavy body follows them up over a few seconds, until it rests 16 units above
// the wheels' lowest point, on the floor's top edge.
TEST_F(CartTest, ANewCartSettlesOnTheFloorAndFallsAsleep)
{
    ZV_PhysxCart& cart = *physx->mCart1;
    frames(1);
    EXPECT_NEAR(at(cart.mRightWheel).y + 10, 780, 0.5);
    EXPECT_GT(anchorGap(cart), 8);
    settle(cart);
    EXPECT_LT(anchorGap(cart), 0.05);
    EXPECT_NEAR(at(cart.mCartBody).y, 764, 0.5);
    EXPECT_NEAR(at(cart.mCartBody).x, 400, 0.5);
    EXPECT_NEAR(cart.mCartBody->GetAngle(), 0, 1e-3);
}

// One step after a plank is replaced or the cart is moved, from awake and from asleep, every part is
// within a unit of its anchor: the parts never wait for their joints to pull them over.
TEST_F(CartTest, PartsStayAtTheirAnchorsThroughDefenceChangesAndMoves)
{
    struct Case {
        const char* what;
        bool asleep;
        void (*change)(ZV_PhysxCart&);
    };
    const Case cases[] = {
        {"new plank", false, [](ZV_PhysxCart& c) { c.setDefence(3); }},
        {"new plank", true, [](ZV_PhysxCart& c) { c.setDefence(3); }},
        {"same level again", false, [](ZV_PhysxCart& c) { c.setDefence(c.mCurrentDefenceLevel); }},
        {"same level again", true, [](ZV_PhysxCart& c) { c.setDefence(c.mCurrentDefenceLevel); }},
        {"moved far right", false, [](ZV_PhysxCart& c) { c.setXPosition(c.getXPosition() + 3000); }},
        {"moved far right", true, [](ZV_PhysxCart& c) { c.setXPosition(c.getXPosition() + 3000); }},
        {"moved left", true, [](ZV_PhysxCart& c) { c.setXPosition(c.getXPosition() - 200); }},
    };
    ZV_PhysxCart& cart = *physx->mCart2;
    cart.setDefence(2);
    settle(cart);
    for (const Case& c : cases) {
        if (c.asleep)
            settle(cart);
        else
            cart.mCartBody->SetAwake(true);
        const double before = cart.getXPosition();
        c.change(cart);
        ASSERT_TRUE(cart.mCartBody->IsAwake()) << c.what;
        frames(1);
        EXPECT_LT(anchorGap(cart), 1) << c.what << (c.asleep ? " from asleep" : " from awake");
        const Offset plank = plankOffset(cart.mCurrentDefenceLevel);
        expectAt(cart.mDefence, cart.mCartBody, plank, 1, c.what);
        expectAt(cart.mTarget, cart.mCartBody, TARGET, 1, c.what);
        // Drawn there too.
        EXPECT_NEAR(BodyUserData::of(cart.mRightWheel)->image->x, at(cart.mCartBody).x + 40, 1) << c.what;
        if (c.asleep && std::string(c.what).rfind("moved", 0) == 0) {
            EXPECT_NEAR(cart.getXPosition() - before, std::string(c.what) == "moved left" ? -200 : 3000, 0.5);
        }
    }
}

TEST_F(CartTest, MotorsRollTheCartAboutTenUnitsPerSecondForEachRadianPerSecond)
{
    // Far from the other carts, which it would push.
    ZV_PhysxCart& cart = *physx->mCart3;
    cart.setXPosition(3000);
    settle(cart);
    // A sleeping cart starts at once.
    cart.setMotorSpeed(-2);
    EXPECT_TRUE(cart.mCartBody->IsAwake());
    EXPECT_TRUE(cart.mLeftWheel->IsAwake());
    frames(120);
    EXPECT_NEAR(cart.mCartBody->GetLinearVelocity().x * 30, -20, 2);
    EXPECT_NEAR(cart.mRightWheel->GetAngularVelocity(), -2, 0.1);

    // A cart that fell asleep with its motors at a speed wakes when told that speed again, which the
    // engine alone would not do.
    for (b2Body* body : {cart.mCartBody, cart.mLeftWheel, cart.mRightWheel, cart.mTarget})
        body->SetAwake(false);
    cart.setMotorSpeed(-2);
    EXPECT_TRUE(cart.mCartBody->IsAwake());
    const double x = cart.getXPosition();
    frames(30);
    EXPECT_LT(cart.getXPosition(), x - 5);

    // A moved cart keeps its velocity and its parts keep theirs.
    const b2Vec2 v = cart.mCartBody->GetLinearVelocity();
    const float wheelSpin = cart.mLeftWheel->GetAngularVelocity();
    cart.setXPosition(4000);
    EXPECT_NEAR(cart.getXPosition(), 4000, 1e-3);
    EXPECT_FLOAT_EQ(cart.mCartBody->GetLinearVelocity().x, v.x);
    EXPECT_FLOAT_EQ(cart.mLeftWheel->GetAngularVelocity(), wheelSpin);
    frames(1);
    EXPECT_LT(cart.mCartBody->GetLinearVelocity().x * 30, -10) << "rolls on";

    // Upright wheels after a reset, where they were.
    const platform::Point wheel = at(cart.mLeftWheel);
    cart.resetWheelAngle();
    EXPECT_FLOAT_EQ(cart.mLeftWheel->GetAngle(), 0);
    EXPECT_FLOAT_EQ(cart.mRightWheel->GetAngle(), 0);
    EXPECT_DOUBLE_EQ(at(cart.mLeftWheel).x, wheel.x);
}

TEST_F(CartTest, PlanksAreReplacedClampedAndDrawnOnTop)
{
    ZV_PhysxCart& cart = *physx->mCart1;
    struct Case {
        int asked;
        int level;
    };
    const Case cases[] = {{1, 1}, {6, 6}, {6, 6}, {10, 10}, {11, 10}, {-1, 0}, {4, 4}, {0, 0}};
    int bodies = physx->world().GetBodyCount();
    const int withoutPlank = bodies;
    for (const Case& c : cases) {
        const ZV_BitmapSpritePtr old = cart.mDefence ? BodyUserData::of(cart.mDefence)->image : nullptr;
        cart.setDefence(c.asked);
        EXPECT_EQ(cart.mCurrentDefenceLevel, c.level) << c.asked;
        EXPECT_EQ(cart.mDefenceSet, c.level > 0) << c.asked;
        EXPECT_EQ(physx->world().GetBodyCount(), withoutPlank + (c.level > 0 ? 1 : 0)) << c.asked;
        if (old) {
            EXPECT_EQ(physx->getChildIndex(old.get()), -1) << "the old plank's picture is gone";
        }
        if (c.level == 0) {
            EXPECT_EQ(cart.mDefence, nullptr);
            EXPECT_EQ(cart.mDefenceJoint, nullptr);
            continue;
        }
        const BodyUserData& plank = *BodyUserData::of(cart.mDefence);
        EXPECT_EQ(plank.objectID, ZV_Physx::OBJECT_ID_DEFENCE);
        EXPECT_EQ(childIndex(cart.mDefence), physx->numChildren() - 1) << "a new plank is drawn on top";
        EXPECT_DOUBLE_EQ(plank.image->height(), 10.0 * c.level);
        EXPECT_DOUBLE_EQ(plank.image->width(), 12);
        expectAt(cart.mDefence, cart.mCartBody, plankOffset(c.level), 1e-3, "new plank");
        EXPECT_NEAR(cart.mDefence->GetMass(), 0.0133 * c.level, 0.0005);
        // The plank's lower edge one unit above the body's upper edge.
        EXPECT_NEAR(at(cart.mDefence).y + 5.0 * c.level, at(cart.mCartBody).y - 7, 1e-3);
    }
    bodies = physx->world().GetBodyCount();
    EXPECT_EQ(bodies, withoutPlank);

    cart.setDefence(10);
    b2Body* plank = cart.mDefence;
    cart.increaseDefence();
    EXPECT_EQ(cart.mDefence, plank) << "nothing above the highest level";
    cart.setDefence(9);
    cart.increaseDefence();
    EXPECT_EQ(cart.mCurrentDefenceLevel, 10);
    cart.removeDefence();
    EXPECT_EQ(cart.mCurrentDefenceLevel, 0);
    EXPECT_FALSE(cart.mDefenceSet);
    cart.removeDefence();
    EXPECT_EQ(physx->world().GetBodyCount(), withoutPlank);

    // A random level: the fraction times 11, truncated.
    for (auto [fraction, level] : {std::pair{0.0, 0}, std::pair{0.5, 5}, std::pair{0.9999, 10}}) {
        hp().random().script(fraction);
        cart.setRandomDefence();
        EXPECT_EQ(cart.mCurrentDefenceLevel, level) << fraction;
    }
}
