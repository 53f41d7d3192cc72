// The attack director: one frame's checks with three hits handled (three respawns, three
// adaptations, three cart explosions added to the scene), and a whole lost run of the real scene
// (no birds: the first cart reaches the base) simulated frame after frame as fast as the machine
// goes, reported as frames per second to size the end-to-end tests.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>

#include "platform/HeadlessPlatform.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_AI.h"
#include "zorvel/utils/ZV_AICart.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/physics/ZV_Physx.h"
#include "zorvel/views/ZV_GameView.h"

namespace {

// A cart that stands where it is told.
struct StillCart : ZV_AICart {
    void setMotorSpeed(double) override {}
    void setXPosition(double x) override { mX = x; }
    double getXPosition() override { return mX; }
    void resetWheelAngle() override {}
    void setDefence(int) override {}
    double mX = 0;
};

// The game's engine and screen in the game's stand-in host; the screen's second layer is the real
// scene.
struct Scene {
    Scene()
    {
        platform.stage().addChild(app);
        app->buildGame();
        physx = app->mZVGameView->mPhysx;
    }
    platform::HeadlessPlatform platform;
    std::shared_ptr<FakeGameHost> app = std::make_shared<FakeGameHost>();
    std::shared_ptr<ZV_Physx> physx;
};

void BM_FrameChecksWithThreeHits(benchmark::State& state)
{
    Scene scene;
    StillCart c1, c2, c3;
    ZV_AI ai(*scene.app, c1, c2, c3, *scene.physx);
    ai.setAIParams(0);
    ai.prepare();
    ai.startAttack();
    const int children = scene.physx->numChildren();
    for (auto _ : state) {
        ai.mTarget1Hit = ai.mTarget2Hit = ai.mTarget3Hit = true;
        ai.runChecks();
        state.PauseTiming();
        while (scene.physx->numChildren() > children)
            scene.physx->removeChildAt(scene.physx->numChildren() - 1);
        ai.mCartsLaunched = 3;
        ai.mCartsDestroyed = 0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameChecksWithThreeHits);

void BM_WholeLostRun(benchmark::State& state)
{
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        scene->physx->startPhysics();
        platform::Event frame(platform::EventType::EnterFrame);
        state.ResumeTiming();
        while (!scene->physx->mGameOverLost) {
            scene->physx->updateWorld(frame);
            ++frames;
        }
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_run"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeLostRun)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
