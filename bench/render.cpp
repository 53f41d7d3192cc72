// Drawing one 1280 x 800 frame with the software renderer (the screenshot canvas, textures kept
// between frames as the window keeps them): a tree of 100 bitmaps, and the drawing board's
// 1480 x 1000 pixel buffer with a 19 x 19 changed rectangle streamed each frame.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/sdl/Screenshot.h"

using namespace platform;

namespace {

PicturePtr tile(int i)
{
    return std::make_shared<Picture>("tile", 128, 128, [i](PixelBuffer& p) {
        const uint32_t rgb = 0x203040u * static_cast<uint32_t>(i + 1) & 0xFFFFFFu;
        p.fill(0xFF000000u | rgb);
        p.fillRect({16, 16, 96, 96}, 0x80FFFFFFu);  // a half-transparent middle
    });
}

// 10 containers of 10 bitmaps of 128 x 128, half of them smoothed. Argument 0: all upright, unscaled
// and opaque (most of a screen); 1: every third one turned, every fourth one scaled, every fifth one
// half transparent (the software renderer's slow paths).
void BM_FrameOfHundredBitmaps(benchmark::State& state)
{
    const bool transformed = state.range(0) != 0;
    HeadlessPlatform app(1280, 800);
    std::vector<PicturePtr> pictures;
    for (int i = 0; i < 10; ++i) pictures.push_back(tile(i));
    for (int g = 0; g < 10; ++g) {
        auto group = std::make_shared<Container>();
        group->y = 70.0 * g;
        for (int i = 0; i < 10; ++i) {
            const int n = g * 10 + i;
            auto b = std::make_shared<Bitmap>(pictures[n % 10], n % 2 == 0);
            b->x = 120.0 * i;
            if (transformed && n % 3 == 0) b->rotation = 15.0 * (n % 7);
            if (transformed && n % 4 == 0) b->scaleX = b->scaleY = 1.25;
            if (transformed && n % 5 == 0) b->alpha = 0.5;
            group->addChild(b);
        }
        app.stage().addChild(group);
    }
    Screenshot canvas(1280, 800);
    canvas.render(app.stage());  // the textures, as after the first frame in the window
    for (auto _ : state) {
        canvas.render(app.stage());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameOfHundredBitmaps)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The board drawn at its screen scale (0.8: 1480 x 1000 design units fill 800 pixels in height) or
// unscaled (1.0), smoothed, with a 19 x 19 stroke stamp changed and streamed every frame.
void BM_FrameOfBoardWithChangedRect(benchmark::State& state)
{
    HeadlessPlatform app(1280, 800);
    auto board = std::make_shared<PixelBuffer>(1480, 1000, 0xFFFFFFFF);
    auto bitmap = std::make_shared<Bitmap>(board, true);
    bitmap->scaleX = bitmap->scaleY = state.range(0) / 100.0;
    app.stage().addChild(bitmap);
    Screenshot canvas(1280, 800);
    canvas.render(app.stage());
    int step = 0;
    for (auto _ : state) {
        const int x = (step * 37) % (1480 - 19);
        const int y = (step * 23) % (1000 - 19);
        board->fillRect({x, y, 19, 19}, (step & 1) ? 0xFF000000u : 0xFF2040A0u);
        ++step;
        canvas.render(app.stage());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameOfBoardWithChangedRect)->Arg(80)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
