#pragma once
// The physics scene on the headless platform with the real engine: a stand-in for the program on the
// stage with the game's engine and screen, the scene in the screen at the origin (one screen pixel
// per design unit), frames run by hand, and the scene's reports of a run's end recorded on their
// way to the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_joint.h>

#include "support/HeadlessFixture.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_PhysxWorld.h"
#include "zorvel/views/ZV_GameView.h"

class PhysicsFixture : public HeadlessFixture {
protected:
    PhysicsFixture()
    {
        app = std::make_shared<FakeGameHost>();
        stage().addChild(app);
        // The game screen builds the scene as its second layer and hands its task line, which a
        // launch shows again, to the engine; a run's level and its end go through the screen.
        app->buildGame();
        app->mZVGameView->visible = true;
        physx = app->mZVGameView->mPhysx;
        std::function<void(bool)> toScreen = physx->mRunEnded;
        physx->mRunEnded = [this, toScreen](bool won) {
            runEnds.push_back(won);
            toScreen(won);
        };
        operand1 = app->mZVGameView->mOperand1;
        op = app->mZVGameView->mOperator;
        operand2 = app->mZVGameView->mOperand2;
        equals = app->mZVGameView->mEquals;
        result = app->mZVGameView->mResult;
    }

    // No test may ask the world for a change while it steps.
    void TearDown() override
    {
        for (const std::string& line : hp().traces())
            EXPECT_NE(line.rfind(zv_physx::LOCKED_TRACE, 0), 0u) << line;
    }

    // n frames of the scene's own per-frame work.
    void frames(int n)
    {
        platform::Event frame(platform::EventType::EnterFrame);
        for (int i = 0; i < n; ++i)
            physx->updateWorld(frame);
    }
    // The largest distance between the two anchors of any joint of the cart, in design units.
    static double anchorGap(const ZV_PhysxCart& cart)
    {
        double gap = 0;
        for (b2JointEdge* edge = cart.mCartBody->GetJointList(); edge; edge = edge->next)
            gap = std::max(gap, 30.0 * (edge->joint->GetAnchorA() - edge->joint->GetAnchorB()).Length());
        return gap;
    }
    // Runs frames until the cart has come to rest and fallen asleep (about 5 s from its creation).
    void settle(const ZV_PhysxCart& cart)
    {
        for (int i = 0; i < 900 && cart.mCartBody->IsAwake(); ++i)
            frames(1);
        ASSERT_FALSE(cart.mCartBody->IsAwake());
    }
    // A body's position in design units.
    static platform::Point at(const b2Body* body)
    {
        return {body->GetPosition().x * 30.0, body->GetPosition().y * 30.0};
    }
    int childIndex(const b2Body* body) const
    {
        return physx->getChildIndex(BodyUserData::of(const_cast<b2Body*>(body))->image.get());
    }

    // The names of the sounds played so far, in order.
    std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const auto& play : hp().soundRecorder().plays())
            names.push_back(play.name);
        return names;
    }

    std::shared_ptr<FakeGameHost> app;
    std::shared_ptr<ZV_Physx> physx;
    // The scene's reports of a run's end, in order: true for a win.
    std::vector<bool> runEnds;
    std::shared_ptr<ZV_Operand> operand1, op, operand2, equals, result;
};
