// The game's eight one-shot sounds, synthesized as 16-bit stereo PCM at 44.1 kHz: a click, a won
// fanfare, a gentle falling tune for a loss, a whoosh, a soft poof, an explosion, a split chirp and a
// paper crumple.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"
#include "art/Synth.h"

namespace art {

namespace {

size_t frames(double seconds)
{
    return static_cast<size_t>(seconds * RATE);
}

// One-pole low-pass filter: coefficient from a cut-off frequency.
struct LowPass {
    double a;
    double y = 0;
    explicit LowPass(double cutoffHz) : a(1 - std::exp(-2 * PI * cutoffHz / RATE)) {}
    double operator()(double x) { return y += a * (x - y); }
    void setCutoff(double cutoffHz) { a = 1 - std::exp(-2 * PI * cutoffHz / RATE); }
};

// A resonant band-pass (state-variable filter), for noise with a pitch of its own.
struct BandPass {
    double low = 0, band = 0;
    double f = 0, q = 0;
    void set(double centreHz, double damping)
    {
        f = 2 * std::sin(PI * std::min(centreHz, RATE / 6.0) / RATE);
        q = damping;
    }
    double operator()(double x)
    {
        low += f * band;
        const double high = x - low - q * band;
        band += f * high;
        return band;
    }
};

const std::vector<Partial> PLUCK = {{1, 1, 0.25}, {2, 0.4, 0.1}, {3, 0.15, 0.05}};
const std::vector<Partial> BRASSY = {{1, 1, 0.6}, {2, 0.5, 0.4}, {3, 0.3, 0.25}, {4, 0.15, 0.15}};
const std::vector<Partial> SOFT = {{1, 1, 0.8}, {2, 0.12, 0.3}};

// A wooden tick: a short bright noise burst over a high, quickly fading tone.
std::shared_ptr<platform::SoundData> makeClick()
{
    Mix mix(frames(0.08));
    Dice dice(31);
    BandPass bp;
    bp.set(3200, 0.5);
    for (size_t i = 0; i < mix.frames(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double tone = std::sin(2 * PI * 1800 * t) * std::exp(-t / 0.012);
        const double noise = bp(dice.next() * 2 - 1) * std::exp(-t / 0.004);
        const double attack = std::min(1.0, t / 0.001);
        mix.add(i, static_cast<float>(attack * (0.6 * tone + 0.8 * noise)), 0);
    }
    return toPcm("SndClick", mix, 0.6);
}

// A short bright fanfare: a rising run into a held major chord, with a sparkle on top.
std::shared_ptr<platform::SoundData> makeWon()
{
    Mix mix(frames(1.6));
    Player player(mix);
    const double step = 0.11;
    const int run[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) {
        player.strike(frames(i * step), run[i], 0.45, (i - 1.5) * 0.15, BRASSY, 0.3);
    }
    const size_t chord = frames(4 * step + 0.05);
    for (int note : {79, 83, 86}) {
        player.strike(chord, note, 0.38, 0, BRASSY, 1.0);
    }
    player.strike(chord, 55, 0.4, 0, SOFT, 1.0);
    player.strike(chord + frames(0.12), 91, 0.15, 0.3, PLUCK, 0.6);
    return toPcm("SndWon", mix, 0.7);
}

// A gentle falling tune, soft and slow, ending on a calm low note (a loss should not sting).
std::shared_ptr<platform::SoundData> makeLost()
{
    Mix mix(frames(1.9));
    Player player(mix);
    const int tune[] = {72, 69, 65, 64};
    for (int i = 0; i < 4; ++i) {
        player.strike(frames(i * 0.24), tune[i], 0.42, (1.5 - i) * 0.1, SOFT, i == 3 ? 1.0 : 0.45);
    }
    player.strike(frames(3 * 0.24), 52, 0.3, 0, SOFT, 0.9);
    return toPcm("SndLost", mix, 0.6);
}

// Air rushing past: noise through a band-pass that sweeps up and back down, swelling and fading,
// moving from left to right.
std::shared_ptr<platform::SoundData> makeWhoosh()
{
    const size_t n = frames(0.45);
    Mix mix(n);
    Dice dice(41);
    BandPass bp;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        bp.set(400 + 1800 * std::sin(PI * t), 0.6);
        const double env = std::pow(std::sin(PI * std::sqrt(t)), 2);
        mix.add(i, static_cast<float>(bp(dice.next() * 2 - 1) * env), static_cast<float>(t - 0.5) * 0.8f);
    }
    return toPcm("SndWhoosh", mix, 0.55);
}

// A soft puff of air: dark noise with a quick swell and a short tail, and a low bump under it.
std::shared_ptr<platform::SoundData> makePoof()
{
    const size_t n = frames(0.28);
    Mix mix(n);
    Dice dice(43);
    LowPass lp(900);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double env = (1 - std::exp(-t / 0.006)) * std::exp(-t / 0.06);
        const double bump = std::sin(2 * PI * (180 - 300 * t) * t) * std::exp(-t / 0.04);
        mix.add(i, static_cast<float>(lp(dice.next() * 2 - 1) * env * 2.5 + 0.35 * bump), 0);
    }
    return toPcm("SndPoof", mix, 0.5);
}

// A round, cartoon explosion: a thump that drops in pitch, a crackling burst and a long rumble.
std::shared_ptr<platform::SoundData> makeExplosion()
{
    const size_t n = frames(1.1);
    Mix mix(n);
    Dice dice(47);
    // Two low-pass stages keep the rumble deep.
    LowPass rumble(400);
    LowPass rumble2(400);
    LowPass crackle(3500);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        phase += 2 * PI * (40 + 110 * std::exp(-t / 0.08)) / RATE;
        const double thump = std::sin(phase) * std::exp(-t / 0.25);
        const double cutoff = 120 + 700 * std::exp(-t / 0.12);
        rumble.setCutoff(cutoff);
        rumble2.setCutoff(cutoff);
        const double low = rumble2(rumble(dice.next() * 2 - 1)) * std::exp(-t / 0.35) * 6;
        const double high = crackle(dice.next() * 2 - 1) * std::exp(-t / 0.05);
        const double attack = std::min(1.0, t / 0.003);
        mix.add(i, static_cast<float>(attack * (0.8 * thump + low + 0.5 * high)), 0);
    }
    return toPcm("SndExplosion", mix, 0.75);
}

// A bird's split: two quick rising chirps.
std::shared_ptr<platform::SoundData> makeSplit()
{
    Mix mix(frames(0.3));
    for (int c = 0; c < 2; ++c) {
        const size_t start = frames(c * 0.12);
        const size_t len = frames(0.09);
        double phase = 0;
        for (size_t i = 0; i < len; ++i) {
            const double u = static_cast<double>(i) / len;
            phase += 2 * PI * (1400 + 1600 * u + c * 300) / RATE;
            const double env = std::sin(PI * u);
            mix.add(start + i, static_cast<float>(std::sin(phase) * env * env), c ? 0.25f : -0.25f);
        }
    }
    return toPcm("SndSplit", mix, 0.55);
}

SoundTable& table()
{
    static SoundTable sounds({
        {"SndClick", makeClick},
        {"SndWon", makeWon},
        {"SndLost", makeLost},
        {"SndWhoosh", makeWhoosh},
        {"SndPoof", makePoof},
        {"SndExplosion", makeExplosion},
        {"SndSplit", makeSplit},
        // The game's crumple is the trainer's: nothing in the game plays it.
        {"SndTrash", [] { return synthesize("SndTrash"); }},
    });
    return sounds;
}

} // namespace

const std::vector<std::string>& gameSoundNames() { return table().names(); }

platform::SoundDataPtr synthesizeGameSound(const std::string& name) { return table().synthesize(name); }

platform::SoundDataPtr gameSound(const std::string& name) { return table().shared(name); }

} // namespace art
