// Painting the game's pictures and synthesizing its sounds: the whole game catalogue (what painting
// everything at once would cost), the pictures of the game screen's first frame, and each sound.
// Run with --benchmark_repetitions=N for medians.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <set>
#include <string>

#include "art/Art.h"
#include "platform/PixelBuffer.h"

namespace {

void paintSpec(const art::PictureSpec& spec, size_t& pixels)
{
    platform::PixelBuffer buffer(spec.width, spec.height);
    spec.painter(buffer);
    benchmark::DoNotOptimize(buffer.data());
    pixels += static_cast<size_t>(spec.width) * spec.height;
}

// Paints the named game pictures (or all) into fresh buffers, as each picture's first use does; the
// trainer's names in `trainer` are painted from the trainer's table.
void paint(benchmark::State& state, const std::set<std::string>& only, const std::set<std::string>& trainer = {})
{
    for (auto _ : state) {
        size_t pixels = 0;
        for (const art::PictureSpec& spec : art::gamePictureTable()) {
            if (only.empty() || only.count(spec.name) != 0) {
                paintSpec(spec, pixels);
            }
        }
        for (const art::PictureSpec& spec : art::pictureTable()) {
            if (trainer.count(spec.name) != 0) {
                paintSpec(spec, pixels);
            }
        }
        state.counters["pixels"] = static_cast<double>(pixels);
    }
}

void BM_PaintWholeGameCatalogue(benchmark::State& state)
{
    paint(state, {});
}
BENCHMARK(BM_PaintWholeGameCatalogue)->Unit(benchmark::kMillisecond);

// The game screen as a level starts: background, sling, the three carts' parts, a task line of
// "23 + ? = 41", the back button and the store badge (of the trainer's catalogue). The loaded bird,
// the dots, the split button and the panels are hidden until later.
void BM_PaintGameFirstFrame(benchmark::State& state)
{
    paint(state,
          {"ImgBg", "ImgBtnBack", "ImgSling", "ImgSlingFront", "ImgPhysicsBrick110x12", "ImgPhysicsWheel20",
           "ImgTarget", "Img2", "Img3", "Img4", "Img1", "ImgPlus", "ImgEquals"},
          {"ImgBtnBadgeAppZorvel100_Google"});
}
BENCHMARK(BM_PaintGameFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PaintGameBackground(benchmark::State& state)
{
    paint(state, {"ImgBg"});
}
BENCHMARK(BM_PaintGameBackground)->Unit(benchmark::kMillisecond);

void BM_SynthesizeGameSound(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        platform::SoundDataPtr s = art::synthesizeGameSound(name);
        benchmark::DoNotOptimize(s->samples.data());
    }
}
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndClick, "SndClick")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndWon, "SndWon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndLost, "SndLost")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndWhoosh, "SndWhoosh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndPoof, "SndPoof")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndExplosion, "SndExplosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndSplit, "SndSplit")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesizeGameSound, SndTrash, "SndTrash")->Unit(benchmark::kMillisecond);

} // namespace

PONDREL_BENCHMARK_MAIN()
