// Dispatching one pointer move through a display tree of 200 objects: 20 containers, each with a
// push button and 8 bitmaps, every container listening to moves.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"

using namespace platform;

namespace {

struct Counter {
    long moves = 0;
    void onMove(PointerEvent&) { ++moves; }
};

class DispatchTree {
public:
    DispatchTree() : app(1280, 800)
    {
        auto picture = std::make_shared<Picture>("cell", 60, 60, [](PixelBuffer& p) { p.fill(0xFF336699); });
        for (int g = 0; g < 20; ++g) {
            auto group = std::make_shared<Container>();
            group->x = 60.0 * (g % 5) * 4;
            group->y = 180.0 * (g / 5);
            for (int i = 0; i < 8; ++i) {
                auto b = std::make_shared<Bitmap>(picture);
                b->x = 60.0 * (i % 4);
                b->y = 60.0 * (i / 4);
                group->addChild(b);
            }
            auto look = [&] { return std::make_shared<Bitmap>(picture); };
            auto button = std::make_shared<PushButton>(look(), look(), look(), look());
            button->y = 120;
            group->addChild(button);
            group->listen(EventType::PointerMove, &counter, &Counter::onMove);
            app.stage().addChild(group);
        }
        // 20 containers + 20 x (8 bitmaps + 1 button) = 200 objects (the looks are the buttons' own).
    }

    HeadlessPlatform app;
    Counter counter;
};

// The pointer moves within one target (no out, no look changes).
void BM_PointerMoveWithinTarget(benchmark::State& state)
{
    DispatchTree tree;
    Stage& stage = tree.app.stage();
    int i = 0;
    for (auto _ : state) {
        stage.pointerMove(1130 + (i & 7), 570 + (i & 3));
        ++i;
    }
    benchmark::DoNotOptimize(tree.counter.moves);
}
BENCHMARK(BM_PointerMoveWithinTarget);

// Every move lands on another container, or on a button (out, hover looks).
void BM_PointerMoveAcrossTargets(benchmark::State& state)
{
    DispatchTree tree;
    Stage& stage = tree.app.stage();
    const Point points[4] = {{1130, 570}, {30, 30}, {30, 150}, {700, 400}};
    int i = 0;
    for (auto _ : state) {
        const Point& p = points[i & 3];
        stage.pointerMove(p.x, p.y);
        ++i;
    }
    benchmark::DoNotOptimize(tree.counter.moves);
}
BENCHMARK(BM_PointerMoveAcrossTargets);

} // namespace

PONDREL_BENCHMARK_MAIN()
