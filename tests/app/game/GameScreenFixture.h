// The whole program on the headless platform with the game's recognition module loaded from the
// build: the main screen faded in, a level started by a tap on its slot, answers written as pointer
// strokes on the game's board and read by the worker on its thread, birds launched by a drag on the
// sling, aimed at a cart's target from its position and speed with the sling's own preview formula.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <box2d/b2_body.h>

#include "app/AppFixture.h"
#include "support/StrokeFixtures.h"
#include "utils/BoardDigitPaths.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/ZV_StartGameButton.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/utils/physics/ZV_Sling.h"
#include "zorvel/views/ZV_GameView.h"

class GameScreenFixture : public AppFixture {
protected:
    static constexpr double FRAME_MS = 1000.0 / 60;

    // The program started, its worker running and its main screen faded in.
    void startProgram()
    {
        hp().setModuleFolder(PONDREL_BINARY_DIR);
        startApp();
        ASSERT_TRUE(hp().runUntil([&] { return game().mBoard->mainToWorker() != nullptr; })) << "no worker";
        fadeIn();
    }
    // A tap on the live slot of the level (the tab is chosen first).
    void startLevel(unsigned level)
    {
        engine().mCurrentTaskMode = level == 0 ? GameEngine::PLUS_MODE : GameEngine::MINUS_MODE;
        main().activate();
        mark();
        tapOn(level == 0 ? *main().mZorvelBtn_1 : *main().mZorvelBtn_2);
        ASSERT_TRUE(game().visible);
    }

    // The number the current task asks for.
    int asked() const
    {
        const ZV_TaskManager& t = *app->mZVGameEngine->mTaskManager;
        switch (t.mTaskType) {
        case ZV_TaskManager::TASK_TYPE_LEFT_OPERAND: return t.mMathOperand1;
        case ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND: return t.mMathOperand2;
        default: return t.mMathResult;
        }
    }
    // Writes the asked number on the game's board through the stage, in board pixels from (300, 560)
    // (design (200, 60)), and waits for the worker's readings until the bird is in the sling.
    bool writeAnswer()
    {
        writePathsOn(*game().mBoard, digitpaths::number(asked(), 300, 560, 100));
        return hp().runUntil([&] { return sling().birdInSling()->visible; });
    }

    // Where a bird launched from the pull point (x, y) is after n steps, design units, by the same
    // formula as the sling's preview dots.
    static platform::Point flight(double x, double y, double n)
    {
        const double s = 30, dt = 1.0 / 60, g = 9.81, k = 0.38 * -0.5;
        const double vx = k * (x - 160), vy = k * (y - 650);
        return {(x / s + n * dt * vx) * s, (y / s + n * dt * vy + 0.5 * (n * n + n) * dt * dt * g) * s};
    }
    // The pull point whose flight meets the body's predicted centre coming down at 45 degrees or
    // more, over any plank at the cart's left end: of those, the one with the shortest flight.
    static platform::Point aimAt(const b2Body& target)
    {
        const b2Vec2 p = target.GetPosition();
        const b2Vec2 v = target.GetLinearVelocity();
        const double k = 0.38 * -0.5;
        platform::Point best{150, 650};
        double bestScore = std::numeric_limits<double>::max();
        for (double r = 30; r <= 100; r += 1) {
            for (double a = 95; a <= 178; a += 0.5) {
                const double x = std::min(150.0, 160 + r * std::cos(a * M_PI / 180));
                const double y = 650 + r * std::sin(a * M_PI / 180);
                for (int n = 1; n <= 240; ++n) {
                    const platform::Point b = flight(x, y, n);
                    // The bird is born one frame late: the release comes between two steps.
                    const double tx = (p.x + v.x * (n + 1) / 60.0) * 30;
                    const double ty = (p.y + v.y * (n + 1) / 60.0) * 30 - 12;
                    const double miss = std::hypot(b.x - tx, b.y - ty);
                    const double descent = k * (y - 650) + 9.81 * n / 60;
                    if (miss < 6 && descent >= k * (x - 160) && n < bestScore) {
                        bestScore = n;
                        best = {x, y};
                    }
                    if (b.y > ty + 40)
                        break;
                }
            }
        }
        return best;
    }
    // Drags the loaded bird from its rest place to the pull point and lets it go.
    void launch(platform::Point pull)
    {
        const platform::Point rest = physx().localToGlobal({sling().birdInSling()->x, sling().birdInSling()->y});
        const platform::Point to = physx().localToGlobal(pull);
        hp().pointerDown(rest.x, rest.y);
        hp().pointerMove((rest.x + to.x) / 2, (rest.y + to.y) / 2);
        hp().pointerMove(to.x, to.y);
        hp().pointerUp(to.x, to.y);
    }
    // The running cart nearest to the base within a steep lob's reach, or null.
    static constexpr double REACH = 1000;
    ZV_PhysxCart* leadingCart()
    {
        ZV_AI& ai = *physx().mAI;
        ZV_PhysxCart* carts[] = {physx().mCart1.get(), physx().mCart2.get(), physx().mCart3.get()};
        const bool running[] = {ai.mCart1Running, ai.mCart2Running, ai.mCart3Running};
        ZV_PhysxCart* lead = nullptr;
        for (int i = 0; i < 3; ++i)
            if (running[i] && carts[i]->mCartBody->GetPosition().x * 30 < REACH &&
                (!lead || carts[i]->mCartBody->GetPosition().x < lead->mCartBody->GetPosition().x))
                lead = carts[i];
        return lead;
    }
    // Frames until no bird flies.
    void untilNoBirdFlies(int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && birdsInFlight() > 0; ++i)
            advance(FRAME_MS);
    }
    int birdsInFlight() const
    {
        int n = 0;
        for (b2Body* b : app->mZVGameView->mSling->mBirds)
            n += b != nullptr;
        return n;
    }

    // Plays the level to its end: every task answered, every bird aimed at the leading cart.
    // Returns false when the run did not end within the frames given.
    bool playToTheEnd(int maxShots = 80)
    {
        for (int shot = 0; shot < maxShots; ++shot) {
            if (physx().mGameOverWon || !game().mRunActive)
                break;
            // Wait for a cart in reach.
            for (int i = 0; i < 600 && !leadingCart() && game().mRunActive; ++i)
                advance(FRAME_MS);
            if (!game().mRunActive || physx().mGameOverWon)
                break;
            if (!writeAnswer())
                return false;
            ZV_PhysxCart* cart = leadingCart();
            if (!cart)
                continue;
            launch(aimAt(*cart->mTarget));
            ++mShots;
            untilNoBirdFlies();
        }
        // The frame after the director's decision ends the run.
        for (int i = 0; i < 3 && game().mRunActive; ++i)
            advance(FRAME_MS);
        return !game().mRunActive;
    }

    // The store file's identity: each write renames a new file over the old one.
    std::string storeFileId() const
    {
        struct stat st {};
        if (stat((mPlatform->dataFolder() + "/zorvelEmbedData.json").c_str(), &st) != 0)
            return "none";
        return std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    }
    // Stars of a level as stored before the program starts.
    void seedStars(unsigned level, int stars)
    {
        platform::KeyValueStore& store = hp().store("zorvelEmbedData");
        platform::Value::List progress;
        for (unsigned i = 0; i < ZV_GameEngine::NUMBER_OF_LEVELS; ++i)
            progress.push_back(platform::Value(platform::Value::List{platform::Value(), platform::Value(),
                                                                     platform::Value(i == level ? stars : 0)}));
        store.set("gameProgress", platform::Value(std::move(progress)));
        store.set("mathLocalization", platform::Value(1));
        store.set("totalNumberOfStars", platform::Value(stars));
        store.write();
    }
    // The director declares the run won (or lost) as its checks would, and the scene ends it in its
    // next frame.
    void endRun(bool won)
    {
        if (won)
            physx().mAI->gameOverWon();
        else
            physx().mAI->gameOverLost();
        advance(FRAME_MS);
        advance(FRAME_MS);
        ASSERT_FALSE(game().mRunActive);
    }

    // Birds launched by playToTheEnd.
    int mShots = 0;

    ZV_GameView& game() { return *app->mZVGameView; }
    ZV_Physx& physx() { return *app->mZVGameView->mPhysx; }
    ZV_Sling& sling() { return *app->mZVGameView->mSling; }
    ZV_GameEngine& zvEngine() { return *app->mZVGameEngine; }
};
