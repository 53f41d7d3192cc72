// The synthesized sounds: format, length, level, the music's seamless loop, the chime's rise and
// the crumple's noise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/Art.h"
#include "support/SoundMeasures.h"

// The shared sound once it is made: the first request gives it at once and a thread of its own
// makes its samples.
inline platform::SoundDataPtr madeSound(const std::string& name)
{
    platform::SoundDataPtr s = art::sound(name);
    if (s)
        s->waitReady();
    return s;
}

using fixtures::channel;
using fixtures::peak;
using fixtures::rms;
using fixtures::zeroCrossings;

TEST(SoundSynthesis, EverySoundIsSixteenBitStereoAtTheRateOfTheMixerWithRoomBelowFullScale)
{
    struct Case {
        const char* name;
        double minMs, maxMs;
    };
    // The music: 8 to 16 bars (2 s a bar at 120 beats a minute); the two effects are short.
    const Case cases[] = {{"SndBg", 8 * 2000, 16 * 2000}, {"SndStar", 500, 2500}, {"SndTrash", 300, 1500}};
    for (const Case& c : cases) {
        platform::SoundDataPtr s = madeSound(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->sampleRate, 44100) << c.name;
        EXPECT_EQ(s->channels, 2) << c.name;
        EXPECT_EQ(s->samples.size() % 2, 0u) << c.name;
        EXPECT_GE(s->durationMs(), c.minMs) << c.name;
        EXPECT_LE(s->durationMs(), c.maxMs) << c.name;
        EXPECT_GT(peak(*s), 32767 * 0.4) << c.name;
        EXPECT_LT(peak(*s), 32767 * 0.95) << c.name;
    }
}

TEST(SoundSynthesis, TheMusicLoopJoinsItsEndToItsStartWithoutAJump)
{
    const platform::SoundData& s = *madeSound("SndBg");
    // The step from the last frame to the first is no larger than the steps inside the music.
    double meanStep = 0;
    const size_t frames = s.samples.size() / 2;
    for (size_t i = 1; i < frames; ++i) {
        meanStep += std::abs(s.samples[2 * i] - s.samples[2 * (i - 1)]);
    }
    meanStep /= static_cast<double>(frames - 1);
    for (int ch = 0; ch < 2; ++ch) {
        const int seam = std::abs(s.samples[static_cast<size_t>(ch)] - s.samples[2 * (frames - 1) + static_cast<size_t>(ch)]);
        EXPECT_LE(seam, 6 * meanStep + 40) << "channel " << ch;
    }
    // The tails of the last notes sound on at the start: the first moments are not silent.
    EXPECT_GT(rms(channel(s, 0, 0.01)), 200);
    // Bars of two seconds: the music's length is a whole number of bars.
    EXPECT_EQ(static_cast<int>(s.durationMs()) % 2000, 0);
}

TEST(SoundSynthesis, TheStarChimeRisesAndFadesOut)
{
    const platform::SoundData& s = *madeSound("SndStar");
    // Pitch by zero crossings: the first note against the last one of the run.
    const int first = zeroCrossings(channel(s, 0.01, 0.08));
    const int last = zeroCrossings(channel(s, 0.27, 0.33));
    EXPECT_GT(last * 0.07 / 0.06, first * 1.3);
    EXPECT_LT(rms(channel(s, s.durationMs() / 1000 - 0.05, s.durationMs() / 1000)), rms(channel(s, 0.3, 0.4)) / 10);
}

TEST(SoundSynthesis, TheCrumpleIsBrightNoiseThatEndsQuietly)
{
    const platform::SoundData& s = *madeSound("SndTrash");
    const double seconds = s.durationMs() / 1000;
    const std::vector<int> middle = channel(s, seconds * 0.3, seconds * 0.7);
    // Noise crosses zero far more often than any musical tone of the system.
    EXPECT_GT(zeroCrossings(middle) / (seconds * 0.4), 4000);
    EXPECT_LT(rms(channel(s, seconds - 0.02, seconds)), rms(middle) / 5);
}

TEST(SoundSynthesis, SynthesisIsTheSameOnEveryRun)
{
    for (const std::string& name : art::soundNames()) {
        EXPECT_EQ(art::synthesize(name)->samples, madeSound(name)->samples) << name;
    }
}
