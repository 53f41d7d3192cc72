// The attack director with fake carts and a scripted coin: its rows, entries and parkings, the
// adaptation of speed and defence, the handling of hits and the end of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeCart.h"
#include "zorvel/physics/PhysicsFixture.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/physics/ZV_ExplosionBase.h"
#include "zorvel/utils/physics/ZV_ExplosionCart.h"

namespace {

// What no coin flip returns: what is left of the script after a call tells how many coins it flipped.
constexpr double SENTINEL = 0.123456789;
// Coin values: the whole part of twice the draw.
constexpr double COIN_0 = 0.25;
constexpr double COIN_1 = 0.75;

struct Director : PhysicsFixture {
    std::vector<std::string> log;
    FakeCart cart1{"c1", log};
    FakeCart cart2{"c2", log};
    FakeCart cart3{"c3", log};
    std::unique_ptr<ZV_AI> ai;

    // The real scene receives the effects and the reports (they raise its flags), the real screen
    // gives the level's stars, as to the scene's own director; this director drives the fakes.
    Director()
    {
        ai = std::make_unique<ZV_AI>(*app, cart1, cart2, cart3, *physx);
        ai->mGameOver = physx->mAI->mGameOver;
        ai->mLevelStars = physx->mAI->mLevelStars;
    }

    FakeCart& cart(int n) { return n == 1 ? cart1 : n == 2 ? cart2 : cart3; }
    bool& hit(int n) { return n == 1 ? ai->mTarget1Hit : n == 2 ? ai->mTarget2Hit : ai->mTarget3Hit; }
    bool running(int n) const { return n == 1 ? ai->mCart1Running : n == 2 ? ai->mCart2Running : ai->mCart3Running; }
    // A run of the row for the stars, as the scene starts it.
    void start(int stars = 0)
    {
        ai->setAIParams(stars);
        ai->prepare();
        ai->startAttack();
        log.clear();
    }
    void coins(std::initializer_list<double> draws)
    {
        hp().random().clearScript();
        for (double d : draws) hp().random().script(d);
        hp().random().script(SENTINEL);
    }
    void expectCoinsUsed() { EXPECT_EQ(hp().random().next(), SENTINEL) << "a different number of coins was flipped"; }
    // Effects of a kind that the director added to the scene, in stacking order.
    template <class Effect>
    std::vector<Effect*> effects()
    {
        std::vector<Effect*> found;
        for (const auto& child : physx->children())
            if (auto* e = dynamic_cast<Effect*>(child.get())) found.push_back(e);
        return found;
    }
};

TEST_F(Director, StarsPickTheAttackRow)
{
    struct Case {
        int stars;
        int carts;
        double slowest, fastest;
        int leastDefence, mostDefence;
        double aggression;
    };
    for (const Case& c : {Case{0, 18, -1.5, -5, 0, 4, 40}, Case{1, 22, -2, -5.5, 1, 5, 44}, Case{2, 26, -2.5, -6, 1, 6, 48},
                          Case{3, 26, -2.5, -6, 1, 6, 48}, Case{-1, 26, -2.5, -6, 1, 6, 48}, Case{7, 26, -2.5, -6, 1, 6, 48}}) {
        ai->setAIParams(c.stars);
        EXPECT_EQ(ai->mConfigNumberOfAttackingCarts, c.carts) << c.stars;
        EXPECT_EQ(ai->mMinimunCartSpeed, c.slowest) << c.stars;
        EXPECT_EQ(ai->mConfigCartMaxSpeed, c.fastest) << c.stars;
        EXPECT_EQ(ai->mMinimunCartDefence, c.leastDefence) << c.stars;
        EXPECT_EQ(ai->mConfigCartMaxDefence, c.mostDefence) << c.stars;
        EXPECT_EQ(ai->mConfigAgressionLevel, c.aggression) << c.stars;
    }
}

TEST_F(Director, TheRowFollowsTheStarsOfTheLevelBeingPlayed)
{
    struct Case {
        unsigned level;
        int stars0, stars1;
        int carts;
    };
    for (const Case& c : {Case{0, 0, 3, 18}, Case{1, 0, 1, 22}, Case{0, 3, 0, 26}, Case{1, 1, 2, 26}}) {
        app->mZVGameEngine->mGameProgress[0][ZV_GameEngine::NUMBER_OF_STARS] = c.stars0;
        app->mZVGameEngine->mGameProgress[1][ZV_GameEngine::NUMBER_OF_STARS] = c.stars1;
        app->mZVGameView->mCurrentGameLevel = c.level;
        ai->setAIParams();
        EXPECT_EQ(ai->mConfigNumberOfAttackingCarts, c.carts) << "level " << c.level;
    }
}

TEST_F(Director, EntryParkingAndTargetFollowTheVisibleRightEdge)
{
    struct Case {
        double xOffset, scale;  // the band beside the design space in screen pixels, and the display scale
        int stars;
        double start, target;
    };
    const double wide = 1280 + 160 / 0.8 + 75;  // a band of 160 pixels at scale 0.8
    for (const Case& c : {Case{0, 1, 0, 1355, 907}, Case{0, 1, 1, 1355, 862.2}, Case{0, 1, 2, 1355, 817.4},
                          Case{160, 0.8, 0, wide, 235 + (wide - 235) * 0.6}, Case{160, 0.8, 2, wide, 235 + (wide - 235) * 0.52}}) {
        app->mXOffset = c.xOffset;
        app->mScale = app->scaleX = app->scaleY = c.scale;
        ai->updateStartPositions();
        ai->setAIParams(c.stars);
        ai->prepare();
        EXPECT_NEAR(ai->mCartStartPosition, c.start, 1e-9);
        EXPECT_NEAR(ai->mCartParkPosition1, c.start + 1100, 1e-9);
        EXPECT_NEAR(ai->mCartParkPosition2, c.start + 1650, 1e-9);
        EXPECT_NEAR(ai->mCartParkPosition3, c.start + 2200, 1e-9);
        EXPECT_NEAR(ai->mTargetCartX, c.target, 1e-9) << c.stars;
        EXPECT_EQ(ai->mAverageCartX, ai->mTargetCartX);
        for (int n = 1; n <= 3; ++n) EXPECT_NEAR(cart(n).mX, c.start + 550 * (n + 1), 1e-9) << "parked";
    }
}

TEST_F(Director, TheFirstThreeCartsEnterASpacingApartWithRisingDefence)
{
    struct Case {
        int stars;
        int defences[3];
    };
    for (const Case& c : {Case{0, {0, 1, 2}}, Case{1, {1, 2, 3}}, Case{2, {1, 2, 3}}}) {
        ai->mCartsLaunched = 9;
        ai->mCartsDestroyed = 9;
        ai->mTarget2Hit = true;
        ai->mCurrentCartSpeed = -4;
        ai->mCurrentDefence = 4;
        start(c.stars);
        EXPECT_EQ(ai->mCartsLaunched, 3);
        EXPECT_EQ(ai->mCartsDestroyed, 0);
        EXPECT_FALSE(ai->mTarget2Hit);
        EXPECT_EQ(ai->mCurrentCartSpeed, ai->mMinimunCartSpeed);
        EXPECT_EQ(ai->mCurrentDefence, ai->mMinimunCartDefence);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(cart(n).mDefence, c.defences[n - 1]) << c.stars;
            EXPECT_EQ(cart(n).mX, 1355 + 180 * (n - 1));
            EXPECT_EQ(cart(n).mSpeed, ai->mMinimunCartSpeed);
            EXPECT_TRUE(running(n));
        }
    }
}

TEST_F(Director, OneHitEasesOrHardensByTheCoin)
{
    // Row 0: speed -1.5 to -5, defence 0 to 4, target x 907. A hit at 907 keeps the average at the
    // target (hardened); a hit at 300 brings it below (eased).
    struct Case {
        double x;
        double coin;
        double speed;
        int defence;
        double expectedSpeed;
        int expectedDefence;
    };
    const Case cases[] = {
        {907, COIN_0, -1.5, 0, -2, 0},    // faster
        {907, COIN_0, -5, 0, -5, 1},      // no faster: more defence
        {907, COIN_1, -1.5, 0, -1.5, 1},  // more defence
        {907, COIN_1, -1.5, 4, -2, 4},    // no more defence: faster
        {907, COIN_0, -5, 4, -5, 4},      // at the hardest: nothing
        {907, COIN_1, -5, 4, -5, 4},
        {300, COIN_0, -2, 2, -1.2, 2},    // slower
        {300, COIN_0, -1.5, 2, -1.5, 1},  // no slower: less defence
        {300, COIN_1, -2, 2, -2, 1},      // less defence
        {300, COIN_1, -2, 0, -1.2, 0},    // no less defence: slower
        {300, COIN_0, -1.5, 0, -1.5, 0},  // at the easiest: nothing
        {300, COIN_1, -1.5, 0, -1.5, 0},
    };
    start(0);
    for (const Case& c : cases) {
        ai->mAverageCartX = ai->mTargetCartX;
        ai->mCurrentCartSpeed = c.speed;
        ai->mCurrentDefence = c.defence;
        coins({c.coin});
        ai->updateParams(c.x);
        expectCoinsUsed();
        EXPECT_DOUBLE_EQ(ai->mAverageCartX, (907 + c.x) / 2);
        EXPECT_NEAR(ai->mCurrentCartSpeed, c.expectedSpeed, 1e-9) << c.x << " " << c.speed << " " << c.defence;
        EXPECT_EQ(ai->mCurrentDefence, c.expectedDefence) << c.x << " " << c.speed << " " << c.defence;
    }
}

TEST_F(Director, SpeedStepsStopAtTheirBoundsTestedBeforeEachStep)
{
    start(0);
    std::vector<double> speeds;
    for (int i = 0; i < 9; ++i) {
        coins({COIN_0});
        ai->updateParams(2000);
        speeds.push_back(ai->mCurrentCartSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<double>{-2, -2.5, -3, -3.5, -4, -4.5, -5, -5, -5}));
    EXPECT_EQ(ai->mCurrentDefence, 2) << "the two steps that found no faster speed added defence";
    coins({COIN_0});
    ai->updateParams(-100000);  // far nearer the base than wanted: slower
    EXPECT_NEAR(ai->mCurrentCartSpeed, -4.2, 1e-9);
    for (double expected : {-4.7, -5.2}) {
        coins({COIN_0});
        ai->updateParams(100000);
        EXPECT_NEAR(ai->mCurrentCartSpeed, expected, 1e-9);
    }
}

TEST_F(Director, HitsOfOneFrameAreHandledInCartOrderEachAdaptingInTurn)
{
    start(0);
    physx->mCart1ExplosionX = 1100, physx->mCart1ExplosionY = 710;
    physx->mCart2ExplosionX = 1200, physx->mCart2ExplosionY = 720;
    physx->mCart3ExplosionX = 1300, physx->mCart3ExplosionY = 730;
    for (int n = 1; n <= 3; ++n) {
        cart(n).mX = 1000 + 100 * n;  // hit far out: each hit hardens
        hit(n) = true;
    }
    coins({COIN_0, COIN_0, COIN_0});
    ai->runChecks();
    expectCoinsUsed();
    EXPECT_EQ(log, (std::vector<std::string>{"c1 wheels", "c1 defence 0", "c2 wheels", "c2 defence 0", "c3 wheels", "c3 defence 0"}));
    EXPECT_EQ(cart1.mSpeed, -2);
    EXPECT_EQ(cart2.mSpeed, -2.5);
    EXPECT_EQ(cart3.mSpeed, -3);
    EXPECT_EQ(ai->mCartsDestroyed, 3);
    EXPECT_EQ(ai->mCartsLaunched, 6);
    EXPECT_FALSE(ai->mTarget1Hit || ai->mTarget2Hit || ai->mTarget3Hit);
    // Each explosion stands where its target was hit, although the carts have moved back to the entry.
    auto booms = effects<ZV_ExplosionCart>();
    ASSERT_EQ(booms.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(booms[n - 1]->x, 1000 + 100 * n);
        EXPECT_EQ(booms[n - 1]->y, 700 + 10 * n);
        EXPECT_GE(cart(n).mX, 1355);
    }
    std::vector<std::string> traces;
    for (const auto& line : hp().traces())
        if (line.rfind("Defence ", 0) == 0 || line.rfind("Speed ", 0) == 0 || line == "Cart explosion") traces.push_back(line);
    EXPECT_EQ(traces, (std::vector<std::string>{"Defence 0", "Speed -2", "Cart explosion", "Defence 0", "Speed -2.5",
                                                "Cart explosion", "Defence 0", "Speed -3", "Cart explosion"}));
}

TEST_F(Director, TheEighteenthHitWinsAfterFifteenRespawnsAndThreeParkings)
{
    start(0);
    auto hitOnce = [&](int n) {
        hit(n) = true;
        ai->runChecks();
    };
    for (int i = 1; i <= 15; ++i) {
        hitOnce(1);
        EXPECT_TRUE(ai->mCart1Running) << "hit " << i;
        EXPECT_EQ(ai->mCartsLaunched, 3 + i);
    }
    hitOnce(1);
    EXPECT_FALSE(ai->mCart1Running);
    EXPECT_EQ(cart1.mX, ai->mCartParkPosition1);
    EXPECT_EQ(cart1.mSpeed, 0);
    hitOnce(2);
    EXPECT_FALSE(physx->mGameOverWon);
    hitOnce(3);
    EXPECT_EQ(ai->mCartsDestroyed, 18);
    EXPECT_TRUE(physx->mGameOverWon);
    EXPECT_FALSE(physx->mGameOverLost);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(running(n));
    int respawnTraces = 0;
    for (const auto& line : hp().traces()) respawnTraces += line.rfind("Defence ", 0) == 0;
    EXPECT_EQ(respawnTraces, 15);
}

TEST_F(Director, AWinAndALossInOneFrameGiveAWin)
{
    start(0);
    ai->mCartsDestroyed = 17;
    ai->mCartsLaunched = 18;
    cart2.mX = 200;
    ai->mTarget1Hit = true;
    ai->runChecks();
    EXPECT_TRUE(physx->mGameOverWon);
    EXPECT_FALSE(physx->mGameOverLost);
    EXPECT_TRUE(effects<ZV_ExplosionBase>().empty());
}

TEST_F(Director, TwoCartsPastTheBaseLineGiveOneLossAndOneBaseExplosion)
{
    start(0);
    cart1.mX = 234.9;
    cart2.mX = 100;
    cart3.mX = 235;  // on the line is not past it
    hp().soundRecorder().clear();
    ai->runChecks();
    EXPECT_TRUE(physx->mGameOverLost);
    EXPECT_FALSE(physx->mGameOverWon);
    auto booms = effects<ZV_ExplosionBase>();
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->x, 210);
    EXPECT_EQ(booms[0]->y, 690);
    ASSERT_EQ(hp().soundRecorder().plays().size(), 1u);
    EXPECT_EQ(hp().soundRecorder().plays()[0].name, "SndExplosion");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(running(n));
        EXPECT_EQ(cart(n).mSpeed, 0);
    }
    EXPECT_EQ(cart1.mX, ai->mCartParkPosition1);
    EXPECT_EQ(cart3.mX, ai->mCartParkPosition3);
}

TEST_F(Director, ACartSentInAgainKeepsASpacingBehindEveryOtherRunningCart)
{
    struct Case {
        double x2, x3;
        bool running3;
        double expected;
    };
    for (const Case& c : {Case{1355, 800, true, 1535},      // one just sent in at the entry
                          Case{1400, 1500, true, 1680},     // the last, not yet in sight
                          Case{1175, 600, true, 1355},      // every other cart at least a spacing in
                          Case{900, 2000, false, 1355}}) {  // a parked cart does not count
        start(0);
        cart2.mX = c.x2;
        cart3.mX = c.x3;
        ai->mCart3Running = c.running3;
        cart1.mX = 500;
        ai->mTarget1Hit = true;
        ai->runChecks();
        EXPECT_EQ(cart1.mX, c.expected) << c.x2 << " " << c.x3;
    }
}

TEST_F(Director, AResizeMovesLaterEntriesAndParkingsOnly)
{
    start(0);
    app->mXOffset = 200;
    ai->updateStartPositions();
    EXPECT_EQ(ai->mCartStartPosition, 1555);
    EXPECT_EQ(ai->mTargetCartX, 907);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(cart(n).mX, 1355 + 180 * (n - 1)) << "carts on their way stay";
    cart2.mX = cart3.mX = 600;
    ai->mTarget1Hit = true;
    ai->runChecks();
    EXPECT_EQ(cart1.mX, 1555);
    ai->mCartsLaunched = ai->mConfigNumberOfAttackingCarts;
    ai->mTarget2Hit = true;
    ai->runChecks();
    EXPECT_EQ(cart2.mX, 1555 + 1650);
}

TEST_F(Director, StopTurnsTheMotorsOffAndDropsHitsOfCartsThatDoNotRun)
{
    start(0);
    cart1.mX = 700;
    ai->stopAI();
    ai->mTarget1Hit = ai->mTarget2Hit = ai->mTarget3Hit = true;  // a late contact after the stop
    ai->stopAI();
    EXPECT_FALSE(ai->mTarget1Hit || ai->mTarget2Hit || ai->mTarget3Hit);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(cart(n).mSpeed, 0);
        EXPECT_FALSE(running(n));
    }
    EXPECT_EQ(cart1.mX, 700) << "the carts stay where they are";
}

} // namespace
