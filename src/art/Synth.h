#pragma once
// Building blocks of the synthesized sounds (inside src/art only): a floating-point stereo mix,
// struck notes made of decaying partials, and the conversion to 16-bit PCM.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Sound.h"

namespace art {

inline constexpr int RATE = 44100;
inline constexpr double PI = 3.14159265358979323846;

// A stereo mix in floating point.
struct Mix {
    std::vector<float> left;
    std::vector<float> right;
    // Sounds that wrap (the music loop) add their tails at the start again.
    bool wrap = false;

    explicit Mix(size_t frames, bool wrapAround = false) : left(frames), right(frames), wrap(wrapAround) {}
    size_t frames() const { return left.size(); }
    // Adds one value; pan -1 is left only, 0 both sides, 1 right only.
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

// Frequency in Hz of a MIDI note number (69 is 440 Hz).
double noteFrequency(int midi);

// One partial of a note: relative frequency, level and decay time in seconds.
struct Partial {
    double ratio;
    double level;
    double decay;
};

// A struck note at unit gain: a sum of exponentially decaying sine partials (at most four) with a
// 4 ms attack and a 30 ms release.
std::vector<float> renderNote(int midi, const std::vector<Partial>& partials, double length);

// Strikes notes into a mix; each distinct note is rendered once and then only added.
class Player {
public:
    explicit Player(Mix& mix) : mMix(mix) {}
    void strike(size_t start, int midi, double gain, double pan, const std::vector<Partial>& partials, double length);

private:
    Mix& mMix;
    std::map<std::tuple<int, const std::vector<Partial>*, int>, std::vector<float>> mNotes;
};

// The mix as 16-bit stereo PCM at 44.1 kHz, scaled so that its loudest sample is peakLevel of full
// scale.
std::shared_ptr<platform::SoundData> toPcm(const std::string& name, const Mix& mix, double peakLevel);

// The thread that synthesizes the shared sounds, one after another in the order asked; it runs
// while there is something to make and is joined at exit.
class SoundBaker {
public:
    static SoundBaker& instance();
    ~SoundBaker();
    // Queues a synthesis (any thread).
    void add(std::function<void()> job);

private:
    SoundBaker() = default;
    void run();

    std::mutex mMutex;
    std::deque<std::function<void()>> mJobs;
    bool mRunning = false;
    std::thread mThread;
};

// A catalogue of synthesized sounds: its names in order, a new synthesis of a name, and the shared
// sound of a name, synthesized on its first request on a thread of its own, so that asking for the
// sounds at start-up costs the first frame nothing.
class SoundTable {
public:
    using Maker = std::function<platform::SoundDataPtr()>;

    explicit SoundTable(std::vector<std::pair<std::string, Maker>> makers);

    // The names in catalogue order.
    const std::vector<std::string>& names() const { return mNames; }
    // A new synthesis of the named sound, made here (null for a name not in the table).
    platform::SoundDataPtr synthesize(const std::string& name) const;
    // The named sound, the same object on every call (null for a name not in the table). The first
    // call gives it at once, not ready yet: the sound synthesis thread makes its samples, in the
    // order the sounds were asked for (UI thread only).
    platform::SoundDataPtr shared(const std::string& name);

private:
    std::vector<std::pair<std::string, Maker>> mMakers;
    std::vector<std::string> mNames;
    std::map<std::string, platform::SoundDataPtr> mMade;
};

} // namespace art
