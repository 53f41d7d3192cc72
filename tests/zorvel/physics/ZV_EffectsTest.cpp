// The puff and the two explosions on the virtual clock: their scales and visibility tick by tick,
// and that each takes itself out of the scene on its last tick.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Container.h"
#include "support/HeadlessFixture.h"
#include "zorvel/utils/physics/ZV_ExplosionBase.h"
#include "zorvel/utils/physics/ZV_ExplosionCart.h"
#include "zorvel/utils/physics/ZV_ExplosionPff.h"

namespace {

struct Effects : HeadlessFixture {
    std::shared_ptr<platform::Container> scene = std::make_shared<platform::Container>();

    // Adds an effect as its creators do; the scene holds the only reference.
    template <class Effect>
    std::weak_ptr<Effect> add(double x, double y)
    {
        auto effect = std::make_shared<Effect>(*scene, x, y);
        scene->addChild(effect);
        return effect;
    }
    // The effect is alive and still a child of the scene.
    template <class Effect>
    bool inScene(const std::weak_ptr<Effect>& effect) const
    {
        auto alive = effect.lock();
        return alive && scene->getChildIndex(alive.get()) >= 0;
    }
    // A picture is centred on its effect's origin at its scaled size.
    static void expectCentred(const platform::Bitmap& picture)
    {
        EXPECT_NEAR(picture.x, -picture.pixelWidth() * picture.scaleX / 2, 1e-9);
        EXPECT_NEAR(picture.y, -picture.pixelHeight() * picture.scaleY / 2, 1e-9);
    }
};

TEST_F(Effects, ThePuffGrowsFromHalfSizeAndLeavesOnItsTenthTick)
{
    auto puff = add<ZV_ExplosionPff>(300, 700);
    {
        auto p = puff.lock();
        EXPECT_EQ(p->x, 300);
        EXPECT_EQ(p->y, 700);
        EXPECT_DOUBLE_EQ(p->scaleX, 0.5);
        EXPECT_NEAR(p->mImg->x, -p->mImg->pixelWidth() / 2.0, 1e-9);
        EXPECT_NEAR(p->mImg->y, -p->mImg->pixelHeight() / 2.0, 1e-9);
    }
    const double expected[] = {0.55, 0.60, 0.65, 0.70, 0.75, 0.80, 0.85, 0.90, 0.95};
    for (double scale : expected) {
        advance(10);
        ASSERT_TRUE(inScene(puff));
        EXPECT_NEAR(puff.lock()->scaleX, scale, 1e-9);
        EXPECT_NEAR(puff.lock()->scaleY, scale, 1e-9);
    }
    advance(9.9);
    EXPECT_TRUE(inScene(puff)) << "the removal comes 100 ms after the creation, not earlier";
    advance(0.1);
    EXPECT_TRUE(puff.expired());
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(Effects, AnExplosionSwellsFireThenSparkThenCloudAndLeavesOnTick27)
{
    // (tick, fire scale, fire shown, spark scale, spark shown, cloud scale, cloud shown)
    struct Row {
        int tick;
        double fire;
        bool fireShown;
        double spark;
        bool sparkShown;
        double cloud;
        bool cloudShown;
    };
    const Row rows[] = {
        {0, 0.4, true, 0.4, false, 0.4, false},  {1, 0.5, true, 0.4, false, 0.4, false},
        {6, 1.0, true, 0.4, false, 0.4, false},  {7, 0.9, true, 0.5, true, 0.4, false},
        {12, 0.4, true, 1.0, true, 0.4, false},  {13, 0.4, false, 0.9, true, 0.5, true},
        {18, 0.4, false, 0.4, true, 1.0, true},  {19, 0.4, false, 0.4, false, 0.9, true},
        {26, 0.4, false, 0.4, false, 0.2, true},
    };
    auto weak = add<ZV_ExplosionBase>(210, 690);
    ZV_ExplosionBase& boom = *weak.lock();
    EXPECT_EQ(boom.x, 210);
    EXPECT_EQ(boom.y, 690);
    EXPECT_DOUBLE_EQ(boom.scaleX, 1);
    // Cloud at the bottom, fire above it, spark on top.
    EXPECT_EQ(boom.getChildIndex(boom.mCloud.get()), 0);
    EXPECT_EQ(boom.getChildIndex(boom.mFire.get()), 1);
    EXPECT_EQ(boom.getChildIndex(boom.mSpark.get()), 2);
    int tick = 0;
    for (const Row& row : rows) {
        advance(10.0 * (row.tick - tick));
        tick = row.tick;
        ASSERT_TRUE(inScene(weak)) << "tick " << tick;
        EXPECT_EQ(boom.mCounter, tick);
        struct Check {
            const platform::Bitmap& picture;
            double scale;
            bool shown;
        };
        for (const Check& c : {Check{*boom.mFire, row.fire, row.fireShown}, Check{*boom.mSpark, row.spark, row.sparkShown},
                               Check{*boom.mCloud, row.cloud, row.cloudShown}}) {
            EXPECT_NEAR(c.picture.scaleX, c.scale, 1e-9) << "tick " << tick;
            EXPECT_NEAR(c.picture.scaleY, c.scale, 1e-9) << "tick " << tick;
            EXPECT_EQ(c.picture.visible, c.shown) << "tick " << tick;
            expectCentred(c.picture);
        }
    }
    advance(10);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(Effects, OnlyTheCartExplosionIsTraced)
{
    add<ZV_ExplosionBase>(210, 690);
    add<ZV_ExplosionPff>(10, 10);
    EXPECT_FALSE(hp().hasTrace("Cart explosion"));
    auto boom = add<ZV_ExplosionCart>(900, 720);
    EXPECT_EQ(hp().traces().back(), "Cart explosion");
    EXPECT_EQ(boom.lock()->x, 900);
    advance(270);
    EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(Effects, EffectsOverlapWithTheLaterOnTopAndNeedNoOneToHoldThem)
{
    // The scene holds the only reference: each effect lives through its last tick's own handler.
    auto first = add<ZV_ExplosionCart>(500, 700);
    advance(50);
    auto second = add<ZV_ExplosionPff>(505, 705);
    EXPECT_GT(scene->getChildIndex(second.lock().get()), scene->getChildIndex(first.lock().get()));
    advance(100);
    EXPECT_EQ(scene->numChildren(), 1) << "the puff has gone, the explosion plays on";
    advance(120);
    EXPECT_EQ(scene->numChildren(), 0);
}

} // namespace
