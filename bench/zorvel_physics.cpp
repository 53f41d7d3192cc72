// One frame of the physics scene (bird removal, world step, image sync, director checks) with the
// three carts rolling on screen, each carrying a level-6 plank, and 10 or 30 birds in flight. Between
// frames, untimed, the virtual clock moves on one frame (effects run their course), birds that hit
// something are replaced by new ones fanned out from the sling, and carts that were hit or came near
// the base are put back on screen with their planks. Reports the median and the 95th percentile of
// the frames besides the mean.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HeadlessPlatform.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/physics/ZV_Physx.h"

namespace {

// The game's engine (with its sounds) in the game's stand-in host, and the real scene in it.
struct Scene {
    Scene()
    {
        platform.stage().addChild(app);
        app->buildGame(false);
        physx = std::make_shared<ZV_Physx>(*app, *app->mZVGameEngine);
        app->addChild(physx);
        ZV_AI& ai = *physx->mAI;
        ai.setAIParams(0);
        ai.prepare();
        ai.startAttack();
        for (ZV_PhysxCart* cart : carts())
            cart->setMotorSpeed(-2);
    }
    std::vector<ZV_PhysxCart*> carts() { return {physx->mCart1.get(), physx->mCart2.get(), physx->mCart3.get()}; }

    // Keeps the field as the benchmark wants it: planks of level 6, carts on screen, birds flying,
    // and a wave that never ends.
    void tidy(int birds)
    {
        physx->mAI->mCartsDestroyed = 0;
        physx->mAI->mCartsLaunched = 3;
        physx->mGameOverLost = physx->mGameOverWon = false;
        const double onScreen[] = {900, 1080, 1260};
        int i = 0;
        for (ZV_PhysxCart* cart : carts()) {
            const double x = cart->getXPosition();
            if (x < 400 || x > 1300)
                cart->setXPosition(onScreen[i]);
            if (cart->mCurrentDefenceLevel != 6)
                cart->setDefence(6);
            cart->setMotorSpeed(-2);
            ++i;
        }
        ZV_Sling& sling = *physx->mSling;
        int flying = static_cast<int>(std::count_if(sling.mBirds.begin(), sling.mBirds.end(), [](b2Body* b) { return b; }));
        for (; flying < birds; ++flying) {
            // A fan of launches from around the sling, as a child's pulls give them.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double a = static_cast<double>(seed >> 40) / static_cast<double>(1ULL << 24);
            const double b = static_cast<double>((seed >> 16) & 0xFFFFFF) / static_cast<double>(1ULL << 24);
            sling.createBird(150.0 / 30, (560 + 100 * a) / 30, b2Vec2(static_cast<float>(8 + 10 * b), static_cast<float>(-6 - 6 * a)));
        }
    }

    platform::HeadlessPlatform platform;
    std::shared_ptr<FakeGameHost> app = std::make_shared<FakeGameHost>();
    std::shared_ptr<ZV_Physx> physx;
    uint64_t seed = 1;
};

void BM_UpdateWorld(benchmark::State& state)
{
    const int birds = static_cast<int>(state.range(0));
    Scene scene;
    platform::Event frame(platform::EventType::EnterFrame);
    // Into a running game first: carts settled and rolling, the first birds well on their way.
    for (int i = 0; i < 300; ++i) {
        scene.tidy(birds);
        scene.physx->updateWorld(frame);
        scene.platform.advance(1000.0 / 60);
    }
    std::vector<double> frameNs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.physx->updateWorld(frame);
        const auto end = std::chrono::steady_clock::now();
        frameNs.push_back(std::chrono::duration<double, std::nano>(end - start).count());
        state.PauseTiming();
        scene.platform.advance(1000.0 / 60);
        scene.tidy(birds);
        state.ResumeTiming();
    }
    std::sort(frameNs.begin(), frameNs.end());
    if (!frameNs.empty()) {
        state.counters["median_us"] = frameNs[frameNs.size() / 2] / 1000;
        state.counters["p95_us"] = frameNs[frameNs.size() * 95 / 100] / 1000;
    }
}
BENCHMARK(BM_UpdateWorld)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(20000);

} // namespace

PONDREL_BENCHMARK_MAIN()
