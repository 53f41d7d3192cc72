// Resampling turned pictures, as the drawers do each time a turned picture's angle changes: the
// main screen's sun and leaves (nearest, drawn at 0.8 of their size, half a degree further each
// tick) and the game's cart parts (bilinear, at 0.8, at the angles its physics gives them). Each
// iteration resamples the whole area of one picture at its next angle (the time of one call);
// counter: the time per target pixel. First argument 0: caches warm (the same picture again and
// again); 1: the caches evicted before each call (not timed), as between two ticks of a screen at
// rest. Second argument 0: the vector kernel the drawers use; 1: the plain code.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/Art.h"
#include "platform/Resampler.h"

using namespace platform;

namespace {

// Evicts the caches, as the 41 ms between two ticks of a screen at rest do on a busy machine.
void evictCaches()
{
    static std::vector<uint8_t> other(64u << 20);
    for (size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<uint8_t>(other[i] + 1);
    benchmark::ClobberMemory();
}

void resampleTurning(benchmark::State& state, const PicturePtr& picture, bool smooth, double degreesPerCall)
{
    const bool cold = state.range(0) != 0;
    const ResampleKernel kernel = state.range(1) != 0 ? ResampleKernel::Scalar : ResampleKernel::Vector;
    const PixelBuffer& pixels = picture->pixels();
    const IntRect target{0, 0, 1280, 800};
    std::vector<uint32_t> out(static_cast<size_t>(4 * pixels.width() * pixels.height()) + 64);
    double angle = 3;
    int64_t area = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        angle += degreesPerCall;
        const Matrix m = Matrix::fromTransform(400.3, 300.6, 0.8, 0.8, angle)
                             .multiplied(Matrix{1, 0, 0, 1, -pixels.width() / 2.0, -pixels.height() / 2.0});
        const IntRect a = resampledArea(m, pixels.width(), pixels.height(), target);
        const Resampled r = resample(pixels, m, smooth, a, a, out.data(), a.w * 4, kernel);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
        area += a.area();
    }
    // Seconds per target pixel (printed with an SI prefix: 1.4n is 1.4 ns).
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(area), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The main screen's turning pictures, nearest.
void BM_MainScreenPicture(benchmark::State& state, const char* name)
{
    resampleTurning(state, art::picture(name), false, 0.5);
}
BENCHMARK_CAPTURE(BM_MainScreenPicture, sun, "ImgSun")->Args({0, 0})->Args({0, 1});
BENCHMARK_CAPTURE(BM_MainScreenPicture, sun, "ImgSun")->Args({1, 0})->Args({1, 1})->Iterations(400);
BENCHMARK_CAPTURE(BM_MainScreenPicture, leaves, "ImgTreeLeavesT")->Args({0, 0})->Args({0, 1});
BENCHMARK_CAPTURE(BM_MainScreenPicture, leaves, "ImgTreeLeavesT")->Args({1, 0})->Args({1, 1})->Iterations(400);

// The game's cart parts, bilinear, turned some degrees further each frame.
void BM_GamePicture(benchmark::State& state, const char* name)
{
    resampleTurning(state, art::gamePicture(name), true, 7.3);
}
BENCHMARK_CAPTURE(BM_GamePicture, wheel, "ImgPhysicsWheel20")->Args({0, 0})->Args({0, 1});
BENCHMARK_CAPTURE(BM_GamePicture, wheel, "ImgPhysicsWheel20")->Args({1, 0})->Args({1, 1})->Iterations(400);
BENCHMARK_CAPTURE(BM_GamePicture, brick, "ImgPhysicsBrick110x12")->Args({0, 0})->Args({0, 1});
BENCHMARK_CAPTURE(BM_GamePicture, brick, "ImgPhysicsBrick110x12")->Args({1, 0})->Args({1, 1})->Iterations(400);
BENCHMARK_CAPTURE(BM_GamePicture, target, "ImgTarget")->Args({0, 0})->Args({0, 1});
BENCHMARK_CAPTURE(BM_GamePicture, target, "ImgTarget")->Args({1, 0})->Args({1, 1})->Iterations(400);

} // namespace

PONDREL_BENCHMARK_MAIN()
