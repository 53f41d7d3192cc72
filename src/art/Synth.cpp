// Notes, mixes and PCM conversion shared by every synthesized sound.
#include "art/Synth.h"

#include <algorithm>
#include <cmath>

namespace art {

double noteFrequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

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
void Player::strike(size_t start, int midi, double gain, double pan, const std::vector<Partial>& partials,
                    double length)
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

SoundTable::SoundTable(std::vector<std::pair<std::string, Maker>> makers) : mMakers(std::move(makers))
{
    for (const auto& entry : mMakers) {
        mNames.push_back(entry.first);
    }
}

platform::SoundDataPtr SoundTable::synthesize(const std::string& name) const
{
    for (const auto& [n, maker] : mMakers) {
        if (n == name) {
            return maker();
        }
    }
    return nullptr;
}

platform::SoundDataPtr SoundTable::shared(const std::string& name)
{
    auto it = mMade.find(name);
    if (it != mMade.end()) {
        return it->second;
    }
    for (const auto& [n, maker] : mMakers) {
        if (n != name) {
            continue;
        }
        auto pending = std::make_shared<platform::SoundData>();
        pending->name = name;
        pending->setPending();
        mMade.emplace(name, pending);
        SoundBaker::instance().add([maker = maker, pending] {
            // A new synthesis belongs to no one else: its samples move over.
            const auto made = std::const_pointer_cast<platform::SoundData>(maker());
            pending->sampleRate = made->sampleRate;
            pending->channels = made->channels;
            pending->samples = std::move(made->samples);
            pending->setReady();
        });
        return pending;
    }
    return nullptr;
}

SoundBaker& SoundBaker::instance()
{
    static SoundBaker baker;
    return baker;
}

SoundBaker::~SoundBaker()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mJobs.clear();  // what is left is never heard: the program ends
    lock.unlock();
    if (mThread.joinable()) {
        mThread.join();
    }
}

void SoundBaker::add(std::function<void()> job)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mJobs.push_back(std::move(job));
    if (mRunning) {
        return;
    }
    // The thread ends when it has nothing left to make; a later sound starts a new one.
    if (mThread.joinable()) {
        mThread.join();
    }
    mRunning = true;
    mThread = std::thread([this] { run(); });
}

void SoundBaker::run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mJobs.empty()) {
        std::function<void()> job = std::move(mJobs.front());
        mJobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    mRunning = false;
}

} // namespace art
