// Painting the trainer's pictures and synthesizing its sounds: the whole catalogue (what start-up
// would cost if it painted everything at once), the pictures of the first screen, one background,
// and each sound.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <set>
#include <string>

#include "art/Art.h"
#include "platform/PixelBuffer.h"

namespace {

// Paints the named pictures (or all) into fresh buffers, as each picture's first use does.
void paint(benchmark::State& state, const std::set<std::string>& only)
{
    for (auto _ : state) {
        size_t pixels = 0;
        for (const art::PictureSpec& spec : art::pictureTable()) {
            if (!only.empty() && only.count(spec.name) == 0) {
                continue;
            }
            platform::PixelBuffer buffer(spec.width, spec.height);
            spec.painter(buffer);
            benchmark::DoNotOptimize(buffer.data());
            pixels += static_cast<size_t>(spec.width) * spec.height;
        }
        state.counters["pixels"] = static_cast<double>(pixels);
    }
}

void BM_PaintWholeCatalogue(benchmark::State& state)
{
    paint(state, {});
}
BENCHMARK(BM_PaintWholeCatalogue)->Unit(benchmark::kMillisecond);

// The main screen as it first appears: background, scenery, plus tab, stars, tabs and info button.
void BM_PaintFirstScreen(benchmark::State& state)
{
    paint(state, {"ImgBg", "ImgCloud1", "ImgCloud2", "ImgCloud3Small", "ImgCloud4Small", "ImgSun",
                  "ImgTreeLeavesLT", "ImgTreeLeavesL", "ImgTreeLeavesR", "ImgTreeLeavesT", "ImgTreeTrunk", "ImgStar",
                  "ImgSparkle", "ImgBtnInfo", "ImgBtnPlus1", "ImgBtnPlus2", "ImgBtnPlus3", "ImgBtnPlusModeH",
                  "ImgBtnMinusMode", "ImgBtnMultiplyMode_EN", "ImgBtnDivideMode_EN"});
}
BENCHMARK(BM_PaintFirstScreen)->Unit(benchmark::kMillisecond);

void BM_PaintMainBackground(benchmark::State& state)
{
    paint(state, {"ImgBg"});
}
BENCHMARK(BM_PaintMainBackground)->Unit(benchmark::kMillisecond);

void BM_PaintOneDigit(benchmark::State& state)
{
    paint(state, {"Img7"});
}
BENCHMARK(BM_PaintOneDigit)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeSound(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        platform::SoundDataPtr s = art::synthesize(name);
        benchmark::DoNotOptimize(s->samples.data());
    }
}
BENCHMARK_CAPTURE(BM_SynthesizeSound, SndBg, "SndBg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, SndStar, "SndStar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeSound, SndTrash, "SndTrash")->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
