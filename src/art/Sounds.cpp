// The trainer's three sounds, synthesized as 16-bit stereo PCM at 44.1 kHz: a music loop, a rising
// chime for a star and a paper crumple for the trash.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"
#include "art/Synth.h"

namespace art {

namespace {

const std::vector<Partial> MARIMBA = {{1, 1, 0.35}, {3.93, 0.22, 0.06}, {9.9, 0.06, 0.02}};
const std::vector<Partial> BELL = {{1, 1, 0.7}, {2, 0.35, 0.35}, {3.01, 0.12, 0.2}, {5.4, 0.05, 0.08}};
const std::vector<Partial> BASS = {{1, 1, 0.45}, {2, 0.3, 0.2}, {3, 0.08, 0.1}};

// Eight bars in C major at 120 beats a minute; the last bar leads back to the first, and every
// tail that runs past the end is added at the start, so the loop repeats without a seam.
std::shared_ptr<platform::SoundData> makeMusic()
{
    constexpr int BEAT = RATE / 2;          // 22050 frames
    constexpr int EIGHTH = BEAT / 2;
    constexpr int BARS = 8;
    Mix mix(static_cast<size_t>(BARS) * 4 * BEAT, true);
    Player player(mix);

    // Chords by bar: root (MIDI) and the triad above it.
    struct Chord {
        int root;
        int third;
        int fifth;
    };
    const Chord chords[BARS] = {{48, 64, 67}, {43, 62, 67}, {45, 64, 69}, {41, 65, 69},
                                {48, 64, 67}, {41, 65, 69}, {43, 62, 67}, {43, 65, 71}};
    // The tune: eight eighths per bar, MIDI notes, 0 a rest.
    const int tune[BARS][8] = {
        {72, 0, 76, 79, 76, 0, 72, 74},   // C
        {74, 0, 71, 74, 79, 0, 74, 0},    // G
        {72, 0, 76, 81, 79, 76, 72, 0},   // Am
        {77, 0, 76, 74, 72, 0, 69, 0},    // F
        {72, 74, 76, 0, 79, 0, 84, 0},    // C
        {81, 0, 79, 77, 76, 0, 74, 72},   // F
        {74, 0, 79, 0, 76, 74, 71, 0},    // G
        {74, 0, 77, 0, 79, 77, 74, 71},   // G7, back to the start
    };
    for (int bar = 0; bar < BARS; ++bar) {
        const size_t b0 = static_cast<size_t>(bar) * 4 * BEAT;
        const Chord& c = chords[bar];
        // Bass on beats 1 and 3 (the fifth on 3).
        player.strike(b0, c.root, 0.55, 0.0, BASS, 0.9);
        player.strike(b0 + 2 * BEAT, c.root + 7, 0.45, 0.0, BASS, 0.9);
        // Soft chords on the off-beats 2 and 4.
        for (int beat : {1, 3}) {
            for (int note : {c.third, c.fifth}) {
                player.strike(b0 + beat * BEAT, note - 12, 0.16, -0.45, MARIMBA, 0.5);
            }
        }
        for (int i = 0; i < 8; ++i) {
            if (tune[bar][i] != 0) {
                player.strike(b0 + i * EIGHTH, tune[bar][i], 0.34, 0.3, MARIMBA, 0.7);
            }
        }
    }
    // A light shaker on every eighth, louder on the off-beats.
    Dice dice(17);
    const size_t shake = RATE * 25 / 1000;
    double hp = 0, last = 0;
    for (size_t e = 0; e < static_cast<size_t>(BARS) * 8; ++e) {
        const double level = (e % 2 ? 0.05 : 0.025);
        for (size_t i = 0; i < shake; ++i) {
            const double noise = dice.next() * 2 - 1;
            hp = 0.6 * (hp + noise - last);  // keep the hiss, drop the rumble
            last = noise;
            const double env = level * std::exp(-static_cast<double>(i) / (shake * 0.3));
            mix.add(e * EIGHTH + i, static_cast<float>(hp * env), 0.15f);
        }
    }
    return toPcm("SndBg", mix, 0.55);
}

// Four bell notes rising over an octave, with a shimmer on top.
std::shared_ptr<platform::SoundData> makeStar()
{
    Mix mix(static_cast<size_t>(RATE * 1.5));
    Player player(mix);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        player.strike(static_cast<size_t>(i * RATE * 0.085), notes[i], 0.5, (i - 1.5) * 0.2, BELL, 1.3 - i * 0.1);
    }
    player.strike(static_cast<size_t>(RATE * 0.34), 103, 0.18, 0.3, BELL, 1.0);
    return toPcm("SndStar", mix, 0.7);
}

// A paper crumple: many short, bright crackles, densest in the middle, over a soft rustle.
std::shared_ptr<platform::SoundData> makeTrash()
{
    const double seconds = 0.7;
    Mix mix(static_cast<size_t>(RATE * seconds));
    Dice dice(23);
    const size_t n = mix.frames();
    double hp = 0, last = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double noise = dice.next() * 2 - 1;
        hp = 0.7 * (hp + noise - last);
        last = noise;
        const double rustle = 0.08 * std::sin(PI * t) * std::sin(PI * t);
        mix.add(i, static_cast<float>(hp * rustle), static_cast<float>((dice.next() - 0.5) * 0.4));
    }
    const int crackles = 140;
    for (int k = 0; k < crackles; ++k) {
        // Crackle times bunch towards the middle (the sum of two uniforms).
        const double t = (dice.next() + dice.next()) / 2 * 0.9 + 0.02;
        const size_t start = static_cast<size_t>(t * n);
        const size_t len = static_cast<size_t>(RATE * dice.range(0.002, 0.012));
        const double amp = dice.range(0.15, 1.0);
        const double pan = dice.range(-0.5, 0.5);
        double h = 0, prev = 0;
        for (size_t i = 0; i < len; ++i) {
            const double noise = dice.next() * 2 - 1;
            h = 0.5 * (h + noise - prev);
            prev = noise;
            const double env = amp * std::exp(-static_cast<double>(i) / (len * 0.25));
            mix.add(start + i, static_cast<float>(h * env), static_cast<float>(pan));
        }
    }
    return toPcm("SndTrash", mix, 0.65);
}

SoundTable& table()
{
    static SoundTable sounds({{"SndBg", makeMusic}, {"SndStar", makeStar}, {"SndTrash", makeTrash}});
    return sounds;
}

} // namespace

const std::vector<std::string>& soundNames() { return table().names(); }

platform::SoundDataPtr synthesize(const std::string& name) { return table().synthesize(name); }

platform::SoundDataPtr sound(const std::string& name) { return table().shared(name); }

} // namespace art
