// The physics scene: its floor, the order of its pictures, the image sync and the world's lock.
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/ZV_AssetFactory.h"

namespace {

using PhysxTest = PhysicsFixture;

// A static box at (x, y) design units and angle (radians), carrying record.
b2Body* addStaticBox(b2World& world, double x, double y, float angle, BodyUserData* record)
{
    b2BodyDef def;
    def.position.Set(static_cast<float>(x / 30), static_cast<float>(y / 30));
    def.angle = angle;
    if (record)
        record->attachTo(def);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&box, 1);
    return body;
}

} // namespace

TEST_F(PhysxTest, TheFloorSpansFarBeyondTheScreenAndHasNoPicture)
{
    b2Body* floor = nullptr;
    for (b2Body* b = physx->world().GetBodyList(); b; b = b->GetNext()) {
        if (BodyUserData::of(b) && BodyUserData::of(b)->objectID == ZV_Physx::OBJECT_ID_FLOOR)
            floor = b;
    }
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetType(), b2_staticBody);
    EXPECT_EQ(BodyUserData::of(floor)->image, nullptr);
    const b2AABB box = floor->GetFixtureList()->GetAABB(0);
    // The polygon's skin adds a hair on every side.
    EXPECT_NEAR(box.lowerBound.x * 30, -10000, 0.5);
    EXPECT_NEAR(box.upperBound.x * 30, 10000, 0.5);
    EXPECT_NEAR(box.lowerBound.y * 30, 780, 0.5);
    EXPECT_NEAR(box.upperBound.y * 30, 860, 0.5);
    const b2Fixture& f = *floor->GetFixtureList();
    EXPECT_FLOAT_EQ(f.GetDensity(), 500);
    EXPECT_FLOAT_EQ(f.GetFriction(), 1);
    EXPECT_FLOAT_EQ(f.GetRestitution(), 0);
    EXPECT_DOUBLE_EQ(physx->world().GetGravity().y, 9.81f);
    EXPECT_TRUE(physx->world().GetAllowSleeping());
}

TEST_F(PhysxTest, TheLoadedBirdRestsCentredBetweenTheProngsWithAStrapReachingItFromEachSide)
{
    const platform::BitmapPtr backImage = ZV_AssetFactory::create(ZV_AssetFactory::ImgSling);
    const platform::BitmapPtr frontImage = ZV_AssetFactory::create(ZV_AssetFactory::ImgSlingFront);
    const platform::Bitmap& back = *backImage;
    const platform::Bitmap& front = *frontImage;
    const double backX = 122, backY = 632, frontX = 122, frontY = 636;
    const double birdX = physx->mSling->birdInSling()->x;
    const double birdY = physx->mSling->birdInSling()->y;
    const double radius = ZV_AssetFactory::create(ZV_AssetFactory::BirdInSling)->width() / 2.0;
    const auto visible = [](const platform::Bitmap& b, double x, double y) {
        return (b.picture()->pixels().getPixel(static_cast<int>(x), static_cast<int>(y)) >> 24) > 128;
    };
    // The middle of a picture's visible run along the scene row y, or -1.
    const auto runMiddle = [&](const platform::Bitmap& b, double left, double top, double y) {
        double first = -1, last = -1;
        for (int x = 0; x < b.picture()->width(); ++x) {
            if (visible(b, x, y - top)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return first < 0 ? -1 : left + (first + last + 1) / 2;
    };
    // Just above the bands only the prongs' tips show: the back half holds the left, the front the right.
    const double tipRow = birdY - radius - 1;
    const double leftProng = runMiddle(back, backX, backY, tipRow);
    const double rightProng = runMiddle(front, frontX, frontY, tipRow);
    ASSERT_GT(leftProng, 0);
    ASSERT_GT(rightProng, 0);
    EXPECT_NEAR((leftProng + rightProng) / 2, birdX, 1);
    EXPECT_LT(leftProng, birdX - radius - 6);
    EXPECT_GT(rightProng, birdX + radius + 6);
    // On the bird's middle row the straps touch the bird's two sides.
    EXPECT_TRUE(visible(back, birdX - radius - backX, birdY - backY));
    EXPECT_TRUE(visible(front, birdX + radius - 3 - frontX, birdY - frontY));
}

TEST_F(PhysxTest, TheSplitButtonStandsOnClearSkyAboveTheBirdsHouse)
{
    // The game view lays its background at (-100, -100); around the button (and 4 units beyond)
    // only the blue sky may show, none of the house's roof, flag or outlines.
    const platform::BitmapPtr background = ZV_AssetFactory::create(ZV_AssetFactory::ImgBg);
    const platform::PixelBuffer& sky = background->picture()->pixels();
    const ZV_BitmapSprite& split = *physx->splitBirdButton();
    int notSky = 0;
    for (int y = static_cast<int>(split.y) - 4; y < split.y + split.height() + 4; ++y) {
        for (int x = static_cast<int>(split.x) - 4; x < split.x + split.width() + 4; ++x) {
            const uint32_t p = sky.getPixel(x + 100, y + 100);
            const int red = (p >> 16) & 0xFF, blue = p & 0xFF;
            notSky += blue < red + 30;
        }
    }
    EXPECT_EQ(notSky, 0);
}

TEST_F(PhysxTest, PicturesAreStackedCartsFirstThenTheSlingAroundItsBirdAndDots)
{
    const ZV_PhysxCart* carts[] = {physx->mCart1.get(), physx->mCart2.get(), physx->mCart3.get()};
    int index = 0;
    for (const ZV_PhysxCart* cart : carts) {
        for (const b2Body* part : {cart->mCartBody, cart->mRightWheel, cart->mLeftWheel, cart->mTarget})
            EXPECT_EQ(childIndex(part), index++);
    }
    // Sling back, loaded bird, nine dots, sling front, split button.
    ASSERT_EQ(physx->numChildren(), index + 13);
    const auto& back = dynamic_cast<const platform::Bitmap&>(*physx->getChildAt(index));
    EXPECT_EQ(back.picture(), ZV_AssetFactory::create(ZV_AssetFactory::ImgSling)->picture());
    EXPECT_DOUBLE_EQ(back.x, 122);
    EXPECT_DOUBLE_EQ(back.y, 632);
    EXPECT_TRUE(back.smoothing);
    EXPECT_EQ(physx->getChildAt(index + 1), physx->mSling->birdInSling());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(physx->getChildAt(index + 2 + i), physx->mSling->dots()[static_cast<size_t>(i)]);
    const auto& front = dynamic_cast<const platform::Bitmap&>(*physx->getChildAt(index + 11));
    EXPECT_EQ(front.picture(), ZV_AssetFactory::create(ZV_AssetFactory::ImgSlingFront)->picture());
    EXPECT_DOUBLE_EQ(front.y, 636);
    EXPECT_EQ(physx->getChildAt(index + 12), physx->splitBirdButton());

    // The split button: hidden, centred above the sling, its lower edge 30 above the sling's centre.
    const ZV_BitmapSprite& split = *physx->splitBirdButton();
    EXPECT_FALSE(split.visible);
    EXPECT_DOUBLE_EQ(split.x + split.width() / 2, 160);
    EXPECT_DOUBLE_EQ(split.y + split.height(), 650 - 30);
}

TEST_F(PhysxTest, ImageSyncScalesByThirtyAndTurnsRadiansIntoDegreesWithTheSameSign)
{
    BodyUserData record;
    record.image = std::make_shared<ZV_BitmapSprite>(ZV_AssetFactory::create(ZV_AssetFactory::ImgTarget), true);
    physx->addChild(record.image);
    b2Body* body = addStaticBox(physx->world(), 300, 150, 0.5f, &record);
    // Neither a body without a record nor one without an image is touched.
    addStaticBox(physx->world(), 600, 150, 0.2f, nullptr);
    frames(1);
    EXPECT_NEAR(record.image->x, 300, 1e-4);
    EXPECT_NEAR(record.image->y, 150, 1e-4);
    EXPECT_NEAR(record.image->rotation, 0.5 * 57.29577951308232, 1e-4);
    body->SetTransform(body->GetPosition(), -1.0f);
    frames(1);
    EXPECT_NEAR(record.image->rotation, -57.29577951308232, 1e-4);
}

// A change asked for inside the step is refused with a trace line rather than ending the program.
TEST_F(PhysxTest, TheWorldRefusesChangesWhileItSteps)
{
    struct Meddler : b2ContactListener {
        b2World* world;
        b2Body* victim;
        bool created = true;
        bool destroyed = true;
        void BeginContact(b2Contact*) override
        {
            b2BodyDef def;
            created = zv_physx::createBody(*world, def) != nullptr;
            destroyed = zv_physx::destroyBody(*world, victim);
        }
    };
    Meddler meddler;
    meddler.world = &physx->world();
    meddler.victim = physx->mCart1->mTarget;
    physx->world().SetContactListener(&meddler);
    const int bodies = physx->world().GetBodyCount();
    frames(1);  // the wheels start inside the floor
    EXPECT_FALSE(meddler.created);
    EXPECT_FALSE(meddler.destroyed);
    EXPECT_EQ(physx->world().GetBodyCount(), bodies);
    EXPECT_TRUE(hp().hasTrace(std::string(zv_physx::LOCKED_TRACE) + "creating a body refused"));
    EXPECT_TRUE(hp().hasTrace(std::string(zv_physx::LOCKED_TRACE) + "destroying a body refused"));
    physx->world().SetContactListener(physx->mSling.get());
    hp().clearTraces();
}

TEST_F(PhysxTest, AStartedSceneStepsEveryFrameAndAStoppedOneStandsStillWithoutBirds)
{
    physx->hideSling();
    frames(1);  // the world has stepped once before this game
    physx->startPhysics();
    const int bodies = physx->world().GetBodyCount();
    EXPECT_TRUE(physx->slingShown());
    ZV_PhysxCart& cart = *physx->mCart1;
    const double entry = physx->mAI->mCartStartPosition;
    EXPECT_NEAR(cart.getXPosition(), entry, 1e-3);
    advance(1000);
    EXPECT_LT(cart.getXPosition(), entry - 5) << "rolling in";
    EXPECT_NEAR(BodyUserData::of(cart.mCartBody)->image->x, cart.getXPosition(), 1e-3);

    physx->mSling->createBird(5, 5, {1, 0});
    physx->mSling->createBird(6, 5, {1, 0});
    physx->mSling->reloadBird();
    physx->showSplitBirdButton();
    physx->stopPhysics();
    EXPECT_EQ(physx->world().GetBodyCount(), bodies);
    EXPECT_FALSE(physx->splitBirdButtonShown());
    EXPECT_FALSE(physx->mSling->birdInSling()->visible);
    EXPECT_FLOAT_EQ(cart.mLeftRevoluteJoint->GetMotorSpeed(), 0);
    const b2Vec2 stopped = cart.mCartBody->GetPosition();
    advance(1000);
    EXPECT_EQ(cart.mCartBody->GetPosition(), stopped) << "no more steps";
    EXPECT_TRUE(physx->slingShown()) << "a stop leaves the sling's images as they were";
}
