// The game screen on the headless platform, for the tests of its board: a stand-in for the program
// with the game engine and screen built as start-up builds them, the screen on the stage at scale 1
// (a screen pixel is a design unit, board pixel (bx, by) lies at screen (bx - 100, by - 500)), and a
// worker that the test plays itself: requests are read from the board's request channel and replies
// sent on its reply channel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Value.h"
#include "platform/Worker.h"
#include "support/HeadlessFixture.h"
#include "support/StrokeFixtures.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_Board.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"
#include "zorvel/views/ZV_GameView.h"

class ZorvelBoardFixture : public HeadlessFixture {
protected:
    // realWorker: the engine loads the recognition module from the build (else its load fails, as
    // the test folder holds none).
    explicit ZorvelBoardFixture(bool realWorker = false)
    {
        if (realWorker)
            hp().setModuleFolder(PONDREL_BINARY_DIR);
        app = std::make_shared<FakeGameHost>();
        app->buildGame();
        stage().addChild(app);
        engine = app->mZVGameEngine.get();
        view = app->mZVGameView.get();
        board = view->mBoard.get();
    }
    ~ZorvelBoardFixture() override
    {
        stage().removeChildren();
        app.reset();
    }

    // A worker with no module: it never runs, so the requests wait on the channel for the test.
    void scriptedWorker()
    {
        engine->mVCWorker = std::make_shared<platform::Worker>(nullptr);
        board->setupWorker();
    }
    // A run of an addition task whose result is asked, with the asked number given.
    void startRun(int asked)
    {
        engine->mTaskManager->start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
        engine->mTaskManager->mMathResult = asked;
        view->activate(0);
    }

    // Pointer input in board pixels.
    void down(double bx, double by) { hp().pointerDown(bx - 100, by - 500); }
    void move(double bx, double by) { hp().pointerMove(bx - 100, by - 500); }
    void up(double bx, double by) { hp().pointerUp(bx - 100, by - 500); }
    // One stroke along a pointer path in board pixels.
    void stroke(const fixtures::Polyline& path)
    {
        down(path[0].x, path[0].y);
        for (size_t i = 1; i < path.size(); ++i)
            move(path[i].x, path[i].y);
        up(path.back().x, path.back().y);
    }
    // A short vertical stroke, one digit area.
    void bar(double bx, double by = 600) { stroke({{bx, by}, {bx, by + 40}}); }

    // The requests sent since the last call.
    std::vector<platform::Value> requests()
    {
        std::vector<platform::Value> out;
        while (board->mainToWorker() && board->mainToWorker()->messageAvailable())
            out.push_back(board->mainToWorker()->receive());
        return out;
    }
    // A reply of the worker, delivered on the UI event queue at once.
    void reply(const std::vector<int>& slots)
    {
        board->workerToMain()->send(platform::Value::ints(slots));
        hp().runStep();
    }

    bool painting() const { return board->hasListener(platform::EventType::PointerDown); }
    bool inkEmpty() const
    {
        const platform::PixelBuffer& b = board->bitmapData();
        return std::all_of(b.data(), b.data() + b.width() * b.height(), [](uint32_t p) { return p == 0; });
    }
    int traceCount(const std::string& line) const
    {
        const std::vector<std::string> t = mPlatform->traces();
        return static_cast<int>(std::count(t.begin(), t.end(), line));
    }

    std::shared_ptr<FakeGameHost> app;
    ZV_GameEngine* engine = nullptr;
    ZV_GameView* view = nullptr;
    ZV_Board* board = nullptr;
};
