// The trainer's three sounds, synthesized as 16-bit stereo PCM at 44.1 kHz: a music loop, a rising
// chime for a star and a paper crumple for the trash.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"

namespace art {

namespace {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;

// A stereo mix in floating point.
struct Mix {
    std::vector<float> left;
    std::vector<float> right;
    // Sounds that wrap (the music loop) add their tails at the start again.
    bool wrap = false;

    explicit Mix(size_t frames, bool wrapAround = false) : left(frames), right(frames), wrap(wrapAround) {}
    size_t frames() const { return left.size(); }
    void add(size_t i, float v, float pan)
    {
        if (i >= frames()) {
            if (!wrap) {
                return;
            }
            i %= frames();
        }
        left[i] += v * (1 - pan);
        right[i] += v * (1 + pan);
    }
};

double noteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// One partial of a note: relative frequency, level and decay time in seconds.
struct Partial {
    double ratio;
    double level;
    double decay;
};

// A struck note at unit gain: a sum of exponentially decaying sine partials with a 4 ms attack and
// a 30 ms release. Sines run as rotating phasors, all partials in one pass.
std::vector<float> renderNote(int midi, const std::vector<Partial>& partials, double length)
{
    constexpr int MAX_PARTIALS = 4;
    const double f0 = noteFrequency(midi);
    const size_t n = static_cast<size_t>(length * RATE);
    const size_t attack = RATE * 4 / 1000;
    const size_t release = std::min(n, static_cast<size_t>(RATE * 0.03));
    double c[MAX_PARTIALS], s[MAX_PARTIALS], k[MAX_PARTIALS], x[MAX_PARTIALS], y[MAX_PARTIALS], env[MAX_PARTIALS];
    int m = 0;
    for (const Partial& p : partials) {
        const double w = 2 * PI * f0 * p.ratio / RATE;
        if (w >= PI || m == MAX_PARTIALS) {
            continue;  // above the Nyquist frequency
        }
        c[m] = std::cos(w);
        s[m] = std::sin(w);
        k[m] = std::exp(-1.0 / (p.decay * RATE));
        x[m] = 1;
        y[m] = 0;
        env[m] = p.level;
        ++m;
    }
    std::vector<float> note(n);
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        for (int j = 0; j < m; ++j) {
            v += y[j] * env[j];
            const double nx = x[j] * c[j] - y[j] * s[j];
            y[j] = x[j] * s[j] + y[j] * c[j];
            x[j] = nx;
            env[j] *= k[j];
        }
        if (i < attack) {
            v *= static_cast<double>(i) / attack;
        }
        if (i + release > n) {
            v *= static_cast<double>(n - i) / release;
        }
        note[i] = static_cast<float>(v);
    }
    return note;
}

// Strikes notes into a mix; each distinct note is rendered once and then only added, which keeps
// the music loop's synthesis in a few milliseconds.
class Player {
public:
    explicit Player(Mix& mix) : mMix(mix) {}
    void strike(size_t start, int midi, double gain, double pan, const std::vector<Partial>& partials, double length)
    {
        const auto key = std::make_tuple(midi, &partials, static_cast<int>(length * 1000));
        auto it = mNotes.find(key);
        if (it == mNotes.end()) {
            it = mNotes.emplace(key, renderNote(midi, partials, length)).first;
        }
        const std::vector<float>& note = it->second;
        const float left = static_cast<float>(gain * (1 - pan));
        const float right = static_cast<float>(gain * (1 + pan));
        const size_t frames = mMix.frames();
        for (size_t i = 0; i < note.size(); ++i) {
            size_t at = start + i;
            if (at >= frames) {
                if (!mMix.wrap) {
                    break;
                }
                at %= frames;
            }
            mMix.left[at] += note[i] * left;
            mMix.right[at] += note[i] * right;
        }
    }

private:
    Mix& mMix;
    std::map<std::tuple<int, const std::vector<Partial>*, int>, std::vector<float>> mNotes;
};

std::shared_ptr<platform::SoundData> toPcm(const std::string& name, const Mix& mix, double peakLevel)
{
    float peak = 1e-6f;
    for (size_t i = 0; i < mix.frames(); ++i) {
        peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    }
    const double scale = peakLevel * 32767.0 / peak;
    auto data = std::make_shared<platform::SoundData>();
    data->name = name;
    data->sampleRate = RATE;
    data->channels = 2;
    data->samples.resize(mix.frames() * 2);
    // Rounded to the nearest step without a library call per sample (the peak keeps them in range).
    auto toSample = [scale](float v) {
        const double x = v * scale;
        return static_cast<int16_t>(x >= 0 ? x + 0.5 : x - 0.5);
    };
    for (size_t i = 0; i < mix.frames(); ++i) {
        data->samples[2 * i] = toSample(mix.left[i]);
        data->samples[2 * i + 1] = toSample(mix.right[i]);
    }
    return data;
}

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

using Maker = std::function<std::shared_ptr<platform::SoundData>()>;

const std::vector<std::pair<std::string, Maker>>& makers()
{
    static const std::vector<std::pair<std::string, Maker>> table = {
        {"SndBg", makeMusic}, {"SndStar", makeStar}, {"SndTrash", makeTrash}};
    return table;
}

} // namespace

const std::vector<std::string>& soundNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, maker] : makers()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

platform::SoundDataPtr synthesize(const std::string& name)
{
    for (const auto& [n, maker] : makers()) {
        if (n == name) {
            return maker();
        }
    }
    return nullptr;
}

platform::SoundDataPtr sound(const std::string& name)
{
    static std::map<std::string, platform::SoundDataPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) {
        return it->second;
    }
    platform::SoundDataPtr made = synthesize(name);
    if (made) {
        cache.emplace(name, made);
    }
    return made;
}

} // namespace art
