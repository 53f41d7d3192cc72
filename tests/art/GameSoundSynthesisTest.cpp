// The game's eight synthesized sounds: format, length, level, a silent start and a quiet end (one
// shot, never a loop), and the character each one needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/Art.h"
#include "support/SoundMeasures.h"

// The shared sound once it is made: the first request gives it at once and a thread of its own
// makes its samples.
inline platform::SoundDataPtr madeGameSound(const std::string& name)
{
    platform::SoundDataPtr s = art::gameSound(name);
    if (s)
        s->waitReady();
    return s;
}

namespace {

using fixtures::channel;
using fixtures::peak;
using fixtures::rms;
using fixtures::zeroCrossings;

double seconds(const platform::SoundData& s) { return s.durationMs() / 1000; }

// The loudest 20 ms of a sound.
double loudest(const platform::SoundData& s)
{
    double best = 0;
    for (double t = 0; t + 0.02 <= seconds(s); t += 0.01) {
        best = std::max(best, rms(channel(s, t, t + 0.02)));
    }
    return best;
}

} // namespace

TEST(GameSoundSynthesis, EightShortAudibleOneShotSounds)
{
    struct Case {
        const char* name;
        double minMs, maxMs;
    };
    const Case cases[] = {{"SndClick", 30, 150},     {"SndWon", 800, 2500},   {"SndLost", 800, 2500},
                          {"SndWhoosh", 200, 800},   {"SndPoof", 100, 500},   {"SndExplosion", 500, 2000},
                          {"SndSplit", 150, 600},    {"SndTrash", 300, 1500}};
    ASSERT_EQ(art::gameSoundNames().size(), std::size(cases));
    for (const Case& c : cases) {
        platform::SoundDataPtr s = madeGameSound(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->sampleRate, 44100) << c.name;
        EXPECT_EQ(s->channels, 2) << c.name;
        EXPECT_GE(s->durationMs(), c.minMs) << c.name;
        EXPECT_LE(s->durationMs(), c.maxMs) << c.name;
        EXPECT_GT(peak(*s), 32767 * 0.4) << c.name;
        EXPECT_LT(peak(*s), 32767 * 0.95) << c.name;
        // Audible as a whole, not one lone spike.
        EXPECT_GT(loudest(*s), 3000) << c.name;
        // No click at either end: it rises from silence and dies away before its last sample.
        EXPECT_LT(std::abs(s->samples[0]) + std::abs(s->samples[1]), 400) << c.name;
        EXPECT_LT(rms(channel(*s, seconds(*s) - 0.01, seconds(*s))), loudest(*s) / 10) << c.name;
    }
    EXPECT_EQ(madeGameSound("SndBg"), nullptr);  // the trainer's music is no game sound
    EXPECT_EQ(madeGameSound("ImgBg"), nullptr);
}

TEST(GameSoundSynthesis, TheWinRisesTheLossFallsAndTheExplosionRumblesLow)
{
    // Pitch by zero crossings of the first and the last note.
    const platform::SoundData& won = *madeGameSound("SndWon");
    EXPECT_GT(zeroCrossings(channel(won, 0.5, 0.6)), 1.3 * zeroCrossings(channel(won, 0.01, 0.1)));
    const platform::SoundData& lost = *madeGameSound("SndLost");
    EXPECT_LT(zeroCrossings(channel(lost, 0.75, 0.85)), zeroCrossings(channel(lost, 0.02, 0.12)) / 1.3);
    // The explosion's body lies far below the click's and the split chirp's pitch.
    const auto perSecond = [](const platform::SoundData& s, double from, double to) {
        return zeroCrossings(channel(s, from, to)) / (to - from);
    };
    const double boom = perSecond(*madeGameSound("SndExplosion"), 0.1, 0.5);
    EXPECT_LT(boom * 4, perSecond(*madeGameSound("SndSplit"), 0.02, 0.08));
    EXPECT_LT(boom * 4, perSecond(*madeGameSound("SndClick"), 0.0, 0.02));
}

TEST(GameSoundSynthesis, TheWhooshMovesFromLeftToRight)
{
    const platform::SoundData& s = *madeGameSound("SndWhoosh");
    const double t = seconds(s);
    EXPECT_GT(rms(channel(s, 0.05, t * 0.3, 0)), rms(channel(s, 0.05, t * 0.3, 1)) * 1.3);
    EXPECT_GT(rms(channel(s, t * 0.7, t - 0.02, 1)), rms(channel(s, t * 0.7, t - 0.02, 0)) * 1.3);
}

TEST(GameSoundSynthesis, SynthesisIsTheSameOnEveryRun)
{
    for (const std::string& name : art::gameSoundNames()) {
        EXPECT_EQ(art::synthesizeGameSound(name)->samples, madeGameSound(name)->samples) << name;
    }
    EXPECT_EQ(art::synthesizeGameSound("SndNone"), nullptr);
}
