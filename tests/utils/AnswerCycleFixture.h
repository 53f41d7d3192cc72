// The answer cycle on the headless platform: the real engine, equation elements, progress bar and
// board inside a recording task screen on the stage; it writes numbers through pointer events and
// runs the transition timer tick by tick.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "fakes/GameEngineProbe.h"
#include "fakes/FakeTrainerHost.h"
#include "fakes/ScreenFakes.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "support/HeadlessFixture.h"
#include "support/StrokeFixtures.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/GameEngine.h"
#include "utils/Operand.h"
#include "utils/ProgressBar.h"

// The six flags of a button set: clear, recognize, accept, then their disabled images.
using Buttons = std::array<bool, 6>;
inline constexpr Buttons IDLE = {false, false, false, true, true, false};
inline constexpr Buttons PAINTED = {true, true, false, false, false, false};
inline constexpr Buttons READ = {true, false, true, false, false, false};
inline constexpr Buttons UNSURE = {true, false, false, false, true, false};
inline constexpr Buttons WRONG = {true, false, false, false, false, true};

// A task screen that records the button sets and leaves as the real one does: timer stopped,
// reports sorted, painting and keep-alive off, hidden.
struct CycleTaskView : FakeTaskView {
    void goBackToMainMenu() override
    {
        FakeTaskView::goBackToMainMenu();
        engine->mBoardTransitionTimer.stop();
        engine->sortReports();
        board->deactivateKeepAlive();
        board->disablePainting();
        visible = false;
    }
    // The last button set sent (idle before any).
    Buttons buttons() const { return buttonStates.empty() ? IDLE : buttonStates.back(); }

    GameEngine* engine = nullptr;
    Board* board = nullptr;
};

class AnswerCycleFixture : public HeadlessFixture {
protected:
    static constexpr double TICK = 1000.0 / 24;

    AnswerCycleFixture()
    {
        app = std::make_shared<FakeTrainerHost>();
        stage().addChild(app);
        engine = std::make_unique<GameEngine>(*app);
        view = std::make_shared<CycleTaskView>();
        app->addChild(view);
        for (auto* e : {&operand1, &operatorSign, &operand2, &equals, &result}) {
            *e = std::make_shared<Operand>(*app);
            view->addChild(*e);
        }
        progressBar = std::make_shared<ProgressBar>(TrainerHost::GAME_WIDTH, TrainerHost::GAME_HEIGHT);
        view->addChild(progressBar);
        board = std::make_shared<Board>(engine.get());
        board->x = -100;
        board->y = -100;
        view->addChild(board);
        board->setKeepAliveCoordiantes(100, 100);
        view->engine = engine.get();
        view->board = board.get();
        engine->setOperands(operand1, operatorSign, operand2, equals, result, progressBar, view.get(), board);
    }
    ~AnswerCycleFixture() override
    {
        engine->mBoardTransitionTimer.stop();
        board->deactivateKeepAlive();
        stage().removeChildren();
        engine.reset();
        board.reset();
        view.reset();
        app.reset();
    }

    // Starts a series of a task type with a number of passed series, as the main and task screens
    // do, and runs the equation's fade-in to its end.
    void begin(int taskType, int passed = 0)
    {
        view->visible = true;
        GameEngineProbe::gameProgress(*engine)[static_cast<size_t>(taskType)] = passed;
        engine->mCurrentTaskMode = taskType / 3;
        engine->start(taskType);
        board->resetBoard();
        board->activateKeepAlive();
        engine->showTask();
        ticks(12);
    }
    // Runs the virtual clock for n ticks of the transition timer.
    void ticks(int n) { advance(n * TICK); }

    int variant() const { return GameEngineProbe::currentTaskType(*engine) % 3; }
    // The number the child should write.
    int expected() const { return GameEngineProbe::expectedNumber(*engine); }
    Operand& missing() const
    {
        switch (variant()) {
        case 0: return *result;
        case 1: return *operand2;
        default: return *operand1;
        }
    }
    bool painting() const { return board->hasListener(platform::EventType::PointerDown); }

    // Writes pointer paths given in board pixels through the stage, one stroke each.
    void writePaths(const std::vector<fixtures::Polyline>& paths)
    {
        for (const fixtures::Polyline& path : paths) {
            auto at = [&](const fixtures::Point& p) { return board->localToGlobal({p.x, p.y}); };
            platform::Point s = at(path[0]);
            hp().pointerDown(s.x, s.y);
            for (size_t i = 1; i < path.size(); ++i) {
                s = at(path[i]);
                hp().pointerMove(s.x, s.y);
            }
            hp().pointerUp(s.x, s.y);
        }
    }
    // Writes a number with its top-left corner at design (x, y), digits w units wide.
    void writeNumber(int value, double x, double y = 300, double w = 80)
    {
        writePaths(digitpaths::number(value, x + 100, y + 100, w, 0.3));
    }
    // Writes the number well clear of the equation's shiftable part (bottom left of the screen).
    void writeAside(int value) { writeNumber(value, 60, 520); }
    // Passed series of a task type as the store file holds them (-1 when it holds none).
    int progressOnDisk(int taskType)
    {
        platform::KeyValueStore disk("appData", hp().dataFolder());
        std::vector<int> progress;
        const platform::Value* v = disk.get("gameProgress");
        if (!v || !v->asInts(progress))
            return -1;
        return progress[static_cast<size_t>(taskType)];
    }
    // A short dash, which reads unsure.
    void writeDash(double x, double y = 360) { writePaths({fixtures::frames({{x + 100, y + 100}, {x + 160, y + 100}}, 12)}); }

    std::shared_ptr<FakeTrainerHost> app;
    std::unique_ptr<GameEngine> engine;
    std::shared_ptr<CycleTaskView> view;
    std::shared_ptr<Operand> operand1, operatorSign, operand2, equals, result;
    std::shared_ptr<ProgressBar> progressBar;
    std::shared_ptr<Board> board;
};
