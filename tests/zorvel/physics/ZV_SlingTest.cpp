// The sling with the real engine: pulling and launching birds, the preview dots, the split, the
// contact handler and the birds' removal and reset.
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/ZV_AssetFactory.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/utils/physics/ZV_ExplosionPff.h"

namespace {

// A contact between two real fixtures, handed to the listener by hand: the handler's answer to every
// kind of body without arranging the bodies so that exactly those two touch.
struct HandMadeContact : b2Contact {
    // Both child indices are 0 because circles and polygons have a single child each. The contact
    // is built on the stack and is not in the world's contact list, so it reaches the handler only
    // when a test passes it on.
    HandMadeContact(b2Fixture* a, b2Fixture* b) : b2Contact(a, 0, b, 0) {}
    // Pure virtual in the base class, so it must exist for the type to be built; the step would
    // call it, and the step does not know this contact.
    void Evaluate(b2Manifold*, const b2Transform&, const b2Transform&) override {}
};

// The birds are driven by pointer events, as a player would drive them, while the slots, the
// removal queue and the counters are read straight from the sling.
class SlingTest : public PhysicsFixture {
protected:
    ZV_Sling& sling() { return *physx->mSling; }
    // A slot whose bird was removed holds null, and at() throws for a slot that was not yet made.
    // The pointer is good only until a frame or a reset destroys the body.
    b2Body* bird(unsigned slot) { return sling().mBirds.at(slot); }
    // Needs at least one slot, so a test may call it only after a bird was made; it gives null
    // once the last launched bird has been removed.
    b2Body* lastBird() { return bird(sling().mLastFiredBirdIndex); }
    // Loads a bird, presses it at (150 + grabX, 650 + grabY), moves through the points and lets go.
    // A bird launched just before would still lie over the sling and take the press: a quarter of a
    // second takes it away.
    void launch(std::initializer_list<platform::Point> moves = {}, double grabX = 0, double grabY = 0)
    {
        // Emptied slots stay in the vector as null, so its size says nothing about live birds and
        // each entry is looked at.
        if (std::any_of(sling().mBirds.begin(), sling().mBirds.end(), [](b2Body* b) { return b; }))
            frames(15);
        // Must come before the press, since the hidden bird of an empty sling takes none.
        sling().reloadBird();
        hp().pointerDown(150 + grabX, 650 + grabY);
        for (const platform::Point& p : moves)
            hp().pointerMove(p.x, p.y);
        // The release happens at the last move, so lifting adds no movement of its own. Without
        // moves it is at the rest position, whatever the grab offset was.
        const platform::Point last = moves.size() ? *(moves.end() - 1) : platform::Point{150, 650};
        hp().pointerUp(last.x, last.y);
    }
    // The carts far away, so that a bird flies free.
    void clearTheField()
    {
        // Still on the floor, which ends at 10000, and 1000 units apart so that the carts do not
        // push each other.
        physx->mCart1->setXPosition(6000);
        physx->mCart2->setXPosition(7000);
        physx->mCart3->setXPosition(8000);
    }
    int count(const std::string& sound)
    {
        std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    // The puffs in the scene now, where they stand.
    std::vector<platform::Point> puffs()
    {
        // Positions are copied out instead of keeping pointers, because a puff takes itself out of
        // the scene after 100 ms.
        std::vector<platform::Point> found;
        for (const platform::DisplayObjectPtr& child : physx->children()) {
            if (dynamic_cast<const ZV_ExplosionPff*>(child.get()))
                found.push_back({child->x, child->y});
        }
        return found;
    }
    bool anyDotShown()
    {
        return std::any_of(sling().dots().begin(), sling().dots().end(), [](const auto& d) { return d->visible; });
    }
};

} // namespace

TEST_F(SlingTest, APullIsClampedAndTheReleaseLaunchesFromWhereTheBirdWas)
{
    struct Case {
        const char* what;
        // The list's backing array lives as long as the cases array it is initialised in; a Case
        // copied out of this scope would be left with a dangling list.
        std::initializer_list<platform::Point> moves;
        double grabX, grabY;
        double x, y;    // where the bird leaves (design units)
        double vx, vy;  // its launch velocity (world units per second)
    };
    // The expected values fit one rule: velocity is 0.19 times the way from the bird to (160,
    // 650). For (100, 700) that is 0.19 * 60 = 11.4 and 0.19 * -50 = -9.5. A pull longer than 100
    // units from that point is shortened to 100 along its direction, and x is then held at 150 or
    // less. So (150, 900), 250.2 units away, becomes y = 650 + 100 * 250 / 250.2 = 749.92, and its
    // x of 156 becomes 150. The off-centre grab at (153, 647) keeps its offset, so the pointer at
    // (103, 697) means a bird at (100, 700).
    const Case cases[] = {
        {"release without a move", {}, 0, 0, 150, 650, 1.9, 0},
        {"right of the rest position", {{220, 640}}, 0, 0, 150, 640, 1.9, 1.9},
        {"straight left, far off the screen", {{100, 650}, {-3000, 650}}, 0, 0, 60, 650, 19, 0},
        {"far below", {{150, 900}}, 0, 0, 150, 749.92, 1.9, -18.985},
        {"off-centre grab", {{103, 697}}, 3, -3, 100, 700, 11.4, -9.5},
    };
    for (const Case& c : cases) {
        // Launches of earlier cases would otherwise add to the one whoosh expected below.
        hp().soundRecorder().clear();
        launch(c.moves, c.grabX, c.grabY);
        // The lines below dereference the bird, so a missing one has to end the test here.
        ASSERT_NE(lastBird(), nullptr) << c.what;
        EXPECT_NEAR(at(lastBird()).x, c.x, 0.01) << c.what;
        EXPECT_NEAR(at(lastBird()).y, c.y, 0.01) << c.what;
        // launch() runs its frames before the press and none after the release, so gravity has not
        // yet changed the velocity.
        EXPECT_NEAR(lastBird()->GetLinearVelocity().x, c.vx, 1e-3) << c.what;
        EXPECT_NEAR(lastBird()->GetLinearVelocity().y, c.vy, 1e-3) << c.what;
        // The sling is empty again and the flight is heard.
        EXPECT_FALSE(sling().birdInSling()->visible) << c.what;
        // The hidden picture goes back to rest at once, so the next reload shows it in the right
        // place.
        EXPECT_DOUBLE_EQ(sling().birdInSling()->x, 150);
        EXPECT_DOUBLE_EQ(sling().birdInSling()->y, 650);
        EXPECT_FALSE(anyDotShown()) << c.what;
        EXPECT_EQ(count(ZV_AssetFactory::SndWhoosh), 1) << c.what;
        const BodyUserData& data = *BodyUserData::of(lastBird());
        EXPECT_EQ(data.objectID, ZV_Sling::OBJECT_ID_BIRD);
        // The body carries its own slot number; that is how a contact can queue the right bird for
        // removal.
        EXPECT_EQ(data.birdIndex, sling().mLastFiredBirdIndex);
        // Shapes are measured in world units, 30 design units each: a radius of 9 is 0.3 in the
        // engine.
        EXPECT_NEAR(lastBird()->GetFixtureList()->GetShape()->m_radius * 30, 9, 1e-4);
    }
}

TEST_F(SlingTest, APressWhereTheFrontStrapCoversTheLoadedBirdPullsTheBird)
{
    const platform::Bitmap* front = nullptr;
    for (const platform::DisplayObjectPtr& child : physx->children()) {
        const auto* b = dynamic_cast<const platform::Bitmap*>(child.get());
        // Pictures are compared, not bitmaps, to find the one that is in the scene. This relies on
        // create() giving the same picture each time for the same asset.
        if (b && b->picture() == ZV_AssetFactory::create(ZV_AssetFactory::ImgSlingFront)->picture())
            front = b;
    }
    ASSERT_NE(front, nullptr);
    sling().reloadBird();
    const ZV_BitmapSprite& bird = *sling().birdInSling();
    // On the bird's middle row, just inside its right edge, the strap is drawn over the bird.
    const platform::Point press{bird.x + bird.width() / 2 - 3, bird.y};
    const platform::Rect f = front->bounds();
    // These checks hold the test to its premise: if the artwork or the stacking changed so that no
    // strap lay over the press point, the pull below would pass without proving anything.
    ASSERT_TRUE(press.x >= f.x && press.x < f.x + f.w && press.y >= f.y && press.y < f.y + f.h);
    ASSERT_GT(physx->getChildIndex(front), physx->getChildIndex(&bird));
    // getPixel wants coordinates inside the picture, so the bitmap's own position is taken off;
    // the top byte of the result is the alpha.
    const uint32_t strap = front->picture()->pixels().getPixel(static_cast<int>(press.x - front->x),
                                                              static_cast<int>(press.y - front->y));
    ASSERT_GT(strap >> 24, 128u) << "the strap is drawn there";

    hp().pointerDown(press.x, press.y);
    hp().pointerMove(press.x - 60, press.y + 20);
    // The bird moves by as much as the pointer did and does not jump to it. At (90, 670) it is
    // about 73 units from (160, 650), below the limit of 100, so nothing is clamped.
    EXPECT_DOUBLE_EQ(bird.x, 150 - 60);
    EXPECT_DOUBLE_EQ(bird.y, 650 + 20);
    EXPECT_TRUE(anyDotShown());
    hp().pointerUp(press.x - 60, press.y + 20);
    ASSERT_NE(lastBird(), nullptr) << "launched";
    EXPECT_NEAR(at(lastBird()).x, 90, 0.01);
}

TEST_F(SlingTest, ARightAnswerLoadsTheBirdAndItsLaunchShowsTheNextTask)
{
    // The engine belongs to the app built by the fixture, so the answer and the launch travel
    // through the real connections between engine, screen and scene.
    ZV_GameEngine& engine = *app->mZVGameEngine;
    engine.mTaskManager->configPlus(0, 0, 3, 3, 4, 4, 7, 7);
    engine.mTaskManager->start(0, 0);
    engine.showTask();
    engine.processResult({-1, 7, -1, -1, -1, -1, -1}, true);
    // The loaded bird and the task line take turns: the answer shows the first and hides the
    // second, and the launch swaps them back.
    EXPECT_TRUE(sling().birdInSling()->visible);
    EXPECT_FALSE(operand1->visible) << "the task line waits for the launch";
    hp().pointerDown(150, 650);
    hp().pointerMove(90, 660);
    hp().pointerUp(90, 660);
    ASSERT_NE(lastBird(), nullptr);
    EXPECT_TRUE(operand1->visible);
    EXPECT_TRUE(result->visible);
    EXPECT_FALSE(sling().birdInSling()->visible);
}

TEST_F(SlingTest, DotsShowWhereTheEngineTakesTheBirdAfterTwentyToAHundredSteps)
{
    clearTheField();
    sling().reloadBird();
    hp().pointerDown(150, 650);
    // Leaves with a velocity of (11.4, -9.5), and in 100 steps neither comes down to the floor nor
    // meets a cart, so the flight is free for all nine dots.
    hp().pointerMove(100, 700);
    EXPECT_DOUBLE_EQ(sling().birdInSling()->x, 100);
    // Copied before the release, because the launch hides the dots.
    std::vector<platform::Point> dots;
    for (const ZV_BitmapSpritePtr& dot : sling().dots()) {
        EXPECT_TRUE(dot->visible);
        dots.push_back({dot->x, dot->y});
    }
    hp().pointerUp(100, 700);
    b2Body* flying = lastBird();
    // The nine dots stand for steps 20, 30 and so on to 100, so k runs from 0 to 8 and step 10 has
    // no dot. The engine adds gravity to the velocity before it moves the body, so after n steps
    // the fall is n(n+1)/2 * g * dt², not half g * t². At 60 steps a second the two differ by 50 *
    // 9.81 / 3600 = 0.136 world units, or about 4 design units, after 100 steps. A preview drawn
    // with the textbook formula would miss the tolerance of 0.05.
    for (int steps = 1, k = 0; steps <= 100; ++steps) {
        frames(1);
        if (steps % 10 == 0 && steps >= 20) {
            EXPECT_NEAR(at(flying).x, dots[static_cast<size_t>(k)].x, 0.05) << steps << " steps";
            EXPECT_NEAR(at(flying).y, dots[static_cast<size_t>(k)].y, 0.05) << steps << " steps";
            ++k;
        }
    }
}

TEST_F(SlingTest, NothingHappensWithoutALoadedBirdOrAfterTheSlingStops)
{
    // Nothing loaded: the hidden bird takes no press, and a release launches nothing.
    hp().pointerDown(150, 650);
    hp().pointerMove(100, 660);
    hp().pointerUp(100, 660);
    // The vector grows only when a bird is made, so empty means that none was ever launched in
    // this test.
    EXPECT_TRUE(sling().mBirds.empty());
    EXPECT_FALSE(anyDotShown());

    // Loaded but never pressed: a release elsewhere launches nothing either.
    sling().reloadBird();
    hp().pointerDown(600, 300);
    hp().pointerUp(600, 300);
    EXPECT_TRUE(sling().mBirds.empty());

    // Stopped during a drag: the bird is dropped and lifting the finger launches nothing.
    hp().pointerDown(150, 650);
    hp().pointerMove(90, 680);
    EXPECT_TRUE(anyDotShown());
    // The stop has to end the drag itself, not just hide the bird: the pointer is still down, and
    // the move and release that follow must find nothing to pull or launch.
    physx->stopPhysics();
    EXPECT_FALSE(sling().birdInSling()->visible);
    EXPECT_DOUBLE_EQ(sling().birdInSling()->x, 150);
    EXPECT_FALSE(anyDotShown());
    hp().pointerMove(80, 690);
    hp().pointerUp(80, 690);
    EXPECT_TRUE(sling().mBirds.empty());
    EXPECT_DOUBLE_EQ(sling().birdInSling()->x, 150);
    // No launch sound in any of the three parts, which confirms that no bird left and vanished
    // again.
    EXPECT_TRUE(sounds().empty());
}

TEST_F(SlingTest, TheSplitButtonComesAtTheSecondLaunchAndTheSplitFansTwoBirdsOut)
{
    clearTheField();
    // Aimed to the right with a long pull; this bird takes slot 0 and the next one slot 1.
    launch({{60, 620}});
    EXPECT_FALSE(physx->splitBirdButtonShown()) << "no split at the first launch";
    frames(10);
    launch({{60, 640}});
    EXPECT_TRUE(physx->splitBirdButtonShown());
    frames(10);

    b2Body* original = lastBird();
    // Taken as copies before the split, so the clones are measured against the state they were
    // made from.
    const b2Vec2 p = original->GetPosition();
    const b2Vec2 v = original->GetLinearVelocity();
    const int bodies = physx->world().GetBodyCount();
    const ZV_BitmapSprite& button = *physx->splitBirdButton();
    hp().pointerDown(button.x + 10, button.y + 10);  // the press alone splits
    EXPECT_FALSE(physx->splitBirdButtonShown());
    // The count starts again from zero, which is why the button needs two more launches below.
    EXPECT_EQ(sling().mBirdsLaunchedSinceSplit, 0);
    EXPECT_EQ(count(ZV_AssetFactory::SndSplit), 1);
    ASSERT_EQ(physx->world().GetBodyCount(), bodies + 2);
    // The clones do not become the last launched bird, so the button and any later split stay tied
    // to the original's slot.
    EXPECT_EQ(lastBird(), original) << "the launched bird stays the last one";

    // The clones take the next slots: 0.9 world units off, 45 degrees either side of the flight, and
    // 10 degrees turned, the first clockwise on the screen.
    const double t = std::atan2(v.y, v.x);
    const double turn = 10 * M_PI / 180;
    struct Clone {
        unsigned slot;
        double side;
    };
    for (const Clone& c : {Clone{2, 1}, Clone{3, -1}}) {
        const b2Body* clone = bird(c.slot);
        EXPECT_NEAR(clone->GetPosition().x, p.x + 0.9 * std::cos(t + c.side * M_PI / 4), 1e-4);
        EXPECT_NEAR(clone->GetPosition().y, p.y + 0.9 * std::sin(t + c.side * M_PI / 4), 1e-4);
        const double a = c.side * turn;
        // The original velocity rotated by a, so a clone keeps the bird's speed and only its
        // direction changes.
        EXPECT_NEAR(clone->GetLinearVelocity().x, v.x * std::cos(a) - v.y * std::sin(a), 1e-4);
        EXPECT_NEAR(clone->GetLinearVelocity().y, v.x * std::sin(a) + v.y * std::cos(a), 1e-4);
        EXPECT_EQ(BodyUserData::of(bird(c.slot))->birdIndex, c.slot);
    }
    // Flying right and falling: the first clone below the bird.
    EXPECT_GT(bird(2)->GetPosition().y, p.y);
    // Ends the press on the button before launch() presses the sling.
    hp().pointerUp(button.x + 10, button.y + 10);

    launch();
    EXPECT_FALSE(physx->splitBirdButtonShown()) << "none at the first launch after a split";
    launch();
    EXPECT_TRUE(physx->splitBirdButtonShown());
    // A third launch without a split keeps the button, so the condition is two or more launches,
    // not exactly two.
    launch();
    EXPECT_TRUE(physx->splitBirdButtonShown());
}

TEST_F(SlingTest, ASplitWithoutALiveLastBirdDoesNothing)
{
    const int bodies = physx->world().GetBodyCount();
    // No slot exists yet while the last index is already 0, so the sling has to check the index
    // before it looks at the bird.
    sling().cloneLastFiredBird();
    EXPECT_EQ(physx->world().GetBodyCount(), bodies);
    launch();
    launch();
    // Queued by hand, as a contact would do it; the next frame empties the slot, but the last
    // index goes on pointing at it.
    sling().mBirdsToRemove.push_back(sling().mLastFiredBirdIndex);
    frames(1);
    EXPECT_EQ(lastBird(), nullptr);
    sling().cloneLastFiredBird();
    // Two launched and one removed leaves one more than at the start; a split would have added
    // two.
    EXPECT_EQ(physx->world().GetBodyCount(), bodies + 1);
}

TEST_F(SlingTest, TheContactHandlerTellsHitsFromPuffsByWhatTheBirdTouched)
{
    launch();
    b2Body* flying = lastBird();
    launch();
    b2Body* otherBird = lastBird();
    // Puts the picture away from its body, so a puff found at (321, 456) shows that the handler
    // reads the picture's position. No frame runs before the checks, since the next image sync
    // would overwrite it.
    BodyUserData::of(flying)->image->x = 321;
    BodyUserData::of(flying)->image->y = 456;
    // A body with no user data, for which BodyUserData::of gives null; the handler must pass over
    // it.
    b2BodyDef bare;
    b2Body* withoutRecord = physx->world().CreateBody(&bare);
    b2CircleShape dot;
    dot.m_radius = 0.1f;
    withoutRecord->CreateFixture(&dot, 1);
    b2Body* floor = nullptr;
    for (b2Body* b = physx->world().GetBodyList(); b; b = b->GetNext()) {
        if (BodyUserData::of(b) && BodyUserData::of(b)->objectID == ZV_Physx::OBJECT_ID_FLOOR)
            floor = b;
    }
    // A new cart has no plank, and the table below needs a real body in mDefence.
    physx->mCart3->setDefence(2);

    ZV_AI& ai = *physx->mAI;
    struct Case {
        const char* what;
        b2Body* other;
        int hitCart;  // 0: no hit
        bool puff;
        bool queued;
    };
    const Case cases[] = {
        {"target 1", physx->mCart1->mTarget, 1, false, true},
        {"target 2", physx->mCart2->mTarget, 2, false, true},
        {"target 3", physx->mCart3->mTarget, 3, false, true},
        {"floor", floor, 0, true, true},
        {"cart body", physx->mCart2->mCartBody, 0, true, true},
        {"wheel", physx->mCart1->mLeftWheel, 0, true, true},
        {"plank", physx->mCart3->mDefence, 0, true, true},
        {"another bird", otherBird, 0, false, false},
        {"a body without a record", withoutRecord, 0, false, false},
    };
    for (const Case& c : cases) {
        // The engine does not promise which fixture of a pair comes first, so the handler has to
        // find the bird on either side.
        for (bool birdFirst : {true, false}) {
            hp().soundRecorder().clear();
            // The scene was not started, so this moves the clock for the puffs without stepping
            // the world.
            advance(200);  // earlier puffs are over
            sling().mBirdsToRemove.clear();
            // A cart already marked as hit would hide whether this contact marks it.
            ai.mTarget1Hit = ai.mTarget2Hit = ai.mTarget3Hit = false;
            b2Fixture* a = flying->GetFixtureList();
            b2Fixture* b = c.other->GetFixtureList();
            HandMadeContact contact(birdFirst ? a : b, birdFirst ? b : a);
            sling().BeginContact(&contact);

            const std::string label = std::string(c.what) + (birdFirst ? ", bird first" : ", bird second");
            // The bird in slot 0 is only queued, not destroyed: in a real step this callback runs
            // while the world is locked and refuses changes.
            EXPECT_EQ(sling().mBirdsToRemove, c.queued ? std::vector<unsigned>{0} : std::vector<unsigned>{})
                << label;
            EXPECT_EQ(ai.mTarget1Hit, c.hitCart == 1) << label;
            EXPECT_EQ(ai.mTarget2Hit, c.hitCart == 2) << label;
            EXPECT_EQ(ai.mTarget3Hit, c.hitCart == 3) << label;
            std::vector<std::string> heard;
            if (c.hitCart)
                heard.push_back(ZV_AssetFactory::SndExplosion);
            if (c.puff)
                heard.push_back(ZV_AssetFactory::SndPoof);
            EXPECT_EQ(sounds(), heard) << label;
            const std::vector<platform::Point> made = puffs();
            ASSERT_EQ(made.size(), c.puff ? 1u : 0u) << label;
            if (c.puff) {
                EXPECT_DOUBLE_EQ(made[0].x, 321) << "at the bird's picture";
                EXPECT_DOUBLE_EQ(made[0].y, 456);
            }
            if (c.hitCart) {
                const ZV_BitmapSprite& target = *BodyUserData::of(c.other)->image;
                // Cart numbers start at 1 and the arrays at 0, hence the subtraction below.
                const double xs[] = {physx->mCart1ExplosionX, physx->mCart2ExplosionX, physx->mCart3ExplosionX};
                const double ys[] = {physx->mCart1ExplosionY, physx->mCart2ExplosionY, physx->mCart3ExplosionY};
                EXPECT_DOUBLE_EQ(xs[c.hitCart - 1], target.x) << label;
                EXPECT_DOUBLE_EQ(ys[c.hitCart - 1], target.y) << label;
            }
        }
    }
    sling().mBirdsToRemove.clear();
    physx->world().DestroyBody(withoutRecord);
}

// In the real step: a bird touching a target and another body at once is queued twice, makes one
// hit and a puff, and is removed and traced once.
TEST_F(SlingTest, ABirdTouchingATargetAndAnotherBodyAtOnceIsHitOnceAndRemovedOnce)
{
    struct Case {
        const char* what;
        bool targetOnTheFloor;  // else the bird sits where the target meets the cart body
    };
    for (const Case& c : {Case{"target and cart body", false}, Case{"target and floor", true}}) {
        SCOPED_TRACE(c.what);
        // Clears the birds of the pass before; with the director's count set to zero next, each
        // pass can expect exactly one hit.
        sling().reset();
        physx->mAI->mCartsDestroyed = 0;
        hp().soundRecorder().clear();
        hp().clearTraces();
        advance(200);  // earlier puffs are over
        ZV_PhysxCart& cart = *physx->mCart1;
        platform::Point bird;
        if (c.targetOnTheFloor) {
            // The target put down just above the floor, out beside its cart, the bird between them.
            cart.mTarget->SetTransform(b2Vec2(1000.0f / 30, 740.0f / 30), 0);
            // SetTransform moves only the body. The handler reports the explosion at the target's
            // picture, and the contact comes before the frame's own image sync, so the picture has
            // to be moved here.
            physx->syncImage(cart.mTarget);
            // With a radius of 9 the bird reaches from 766 to 784, across the floor's top edge at
            // 780, while the target touches it from above.
            bird = {1000, 775};
        } else {
            const platform::Point body = at(cart.mCartBody);
            // The bird reaches from 17 above to 1 below the body's centre, so it overlaps the
            // body's upper edge as well as the target standing over it.
            bird = {body.x - 5, body.y - 8};
        }
        // createBird takes world units, and the zero velocity leaves the bird in its place, so
        // both contacts begin in the first step.
        const unsigned slot = sling().createBird(bird.x / 30, bird.y / 30, {0, 0});
        const ZV_BitmapSprite& image = *BodyUserData::of(cart.mTarget)->image;
        // The numbers are copied because the sync at the end of the frame moves the picture
        // itself.
        const platform::Point target{image.x, image.y};
        frames(1);
        // Still queued after the frame: a frame works off the queue before it steps, so birds
        // queued by a contact go in the next one.
        EXPECT_EQ(sling().mBirdsToRemove, (std::vector<unsigned>{slot, slot}));
        EXPECT_EQ(physx->mAI->mCartsDestroyed, 1) << "the director took one hit";
        EXPECT_DOUBLE_EQ(physx->mCart1ExplosionX, target.x);
        EXPECT_DOUBLE_EQ(physx->mCart1ExplosionY, target.y);
        EXPECT_EQ(count(ZV_AssetFactory::SndExplosion), 1);
        EXPECT_EQ(count(ZV_AssetFactory::SndPoof), 1);
        EXPECT_EQ(puffs().size(), 1u);
        const int bodies = physx->world().GetBodyCount();
        frames(1);
        EXPECT_EQ(this->bird(slot), nullptr);
        // The second entry finds the slot empty and is skipped, so one body goes and one line is
        // traced.
        EXPECT_EQ(physx->world().GetBodyCount(), bodies - 1);
        EXPECT_TRUE(sling().mBirdsToRemove.empty());
        const std::vector<std::string> traces = hp().traces();
        EXPECT_EQ(std::count(traces.begin(), traces.end(), "Bird removed " + std::to_string(slot)), 1);
    }
}

TEST_F(SlingTest, TwoBirdsOnOneTargetMakeOneHitAndTwoBangsAndBirdsDoNotStopBirds)
{
    const platform::Point t = at(physx->mCart2->mTarget);
    const ZV_BitmapSprite& image = *BodyUserData::of(physx->mCart2->mTarget)->image;
    const platform::Point target{image.x, image.y};
    // Slots are given out in order, so these two are 0 and 1 and the pair further down is 2 and 3.
    sling().createBird((t.x - 4) / 30, t.y / 30, {0, 0});
    sling().createBird((t.x + 4) / 30, t.y / 30, {0, 0});
    // Two more touching only each other, high above everything.
    sling().createBird(1000.0 / 30, 100.0 / 30, {0, 0});
    sling().createBird(1005.0 / 30, 100.0 / 30, {0, 0});
    frames(1);
    // The bang belongs to each bird and the hit to the cart: a cart already hit is not counted
    // again.
    EXPECT_EQ(physx->mAI->mCartsDestroyed, 1);
    EXPECT_EQ(count(ZV_AssetFactory::SndExplosion), 2);
    EXPECT_EQ(count(ZV_AssetFactory::SndPoof), 0);
    EXPECT_TRUE(puffs().empty());
    EXPECT_DOUBLE_EQ(physx->mCart2ExplosionX, target.x);
    EXPECT_DOUBLE_EQ(physx->mCart2ExplosionY, target.y);
    std::vector<unsigned> queued = sling().mBirdsToRemove;
    // The order in which the engine reports the contacts of one step is not part of what is
    // tested.
    std::sort(queued.begin(), queued.end());
    EXPECT_EQ(queued, (std::vector<unsigned>{0, 1}));
    frames(1);
    EXPECT_EQ(bird(0), nullptr);
    EXPECT_EQ(bird(1), nullptr);
    EXPECT_NE(bird(2), nullptr);
    EXPECT_NE(bird(3), nullptr);
    EXPECT_TRUE(sling().mBirdsToRemove.empty());
}

TEST_F(SlingTest, RemovingTheLastLaunchedBirdHidesTheSplitButtonAndOnlyThat)
{
    launch();
    launch();
    ASSERT_TRUE(physx->splitBirdButtonShown());
    // Called directly rather than by a press on the button, so the button stays up and its hiding
    // can be tied to the removal alone.
    sling().cloneLastFiredBird();  // slots 2 and 3
    struct Case {
        unsigned slot;
        bool shownAfter;
        bool traced;
    };
    // The order matters: slot 0 comes back after it was emptied, and slot 1, the last launched
    // bird, goes last because the button does not return by itself.
    const Case cases[] = {
        {0, true, true},   // an earlier bird
        {3, true, true},   // a split-off bird
        {0, true, false},  // a slot already empty
        {1, false, true},  // the last launched bird
    };
    for (const Case& c : cases) {
        hp().clearTraces();
        sling().mBirdsToRemove.push_back(c.slot);
        frames(1);
        EXPECT_EQ(bird(c.slot), nullptr) << c.slot;
        EXPECT_EQ(physx->splitBirdButtonShown(), c.shownAfter) << c.slot;
        EXPECT_EQ(hp().hasTrace("Bird removed " + std::to_string(c.slot)), c.traced) << c.slot;
    }
    // 1 + 3 * 4 + 1 = 14; the bird left over is the clone in slot 2.
    EXPECT_EQ(physx->world().GetBodyCount(), 14) << "the floor, the three carts' four parts, one bird";
}

TEST_F(SlingTest, ResetDestroysEveryBirdAndKeepsTheSlotsForTheNextBirds)
{
    launch();
    launch();
    launch();
    // Sets up one slot of each kind for the reset: 0 is alive, 1 is already empty, and 2 is alive
    // but waiting in the queue.
    sling().mBirdsToRemove.push_back(1);
    frames(1);
    sling().mBirdsToRemove.push_back(2);
    const int images = physx->numChildren();
    const int bodies = physx->world().GetBodyCount();
    sling().reset();
    // The slots are emptied but not dropped, so the vector keeps its length of three.
    EXPECT_EQ(sling().mBirds, (std::vector<b2Body*>{nullptr, nullptr, nullptr}));
    EXPECT_TRUE(sling().mBirdsToRemove.empty());
    EXPECT_EQ(sling().mLastFiredBirdIndex, 0u);
    EXPECT_EQ(sling().mBirdsLaunchedSinceSplit, 0);
    EXPECT_FALSE(physx->splitBirdButtonShown());
    // Two, not three: the bird in slot 1 was gone before the count was taken, and the queued one
    // is destroyed once.
    EXPECT_EQ(physx->world().GetBodyCount(), bodies - 2);
    EXPECT_EQ(physx->numChildren(), images - 2);
    // The lowest empty slot is handed out first. The two launches below therefore refill 0 and 1,
    // the vector stays at three, and 2 is the next free one.
    EXPECT_EQ(sling().getNextFreeBirdIndex(), 0u);
    launch();
    EXPECT_FALSE(physx->splitBirdButtonShown()) << "the count started again";
    launch();
    EXPECT_TRUE(physx->splitBirdButtonShown());
    EXPECT_EQ(sling().mLastFiredBirdIndex, 1u);
    EXPECT_EQ(sling().mBirds.size(), 3u);
    EXPECT_EQ(sling().getNextFreeBirdIndex(), 2u);
}
