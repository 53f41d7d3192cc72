#pragma once
// Measures of synthesized sound for the tests: the peak of a sound, a stretch of one channel, its
// level and how often it crosses zero.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Sound.h"

namespace fixtures {

// The largest magnitude of any sample of the sound, either channel.
inline int peak(const platform::SoundData& s)
{
    int p = 0;
    for (int16_t v : s.samples) {
        p = std::max(p, std::abs(static_cast<int>(v)));
    }
    return p;
}

// One channel's samples (0 left, 1 right) in [from, to) seconds of a stereo sound.
inline std::vector<int> channel(const platform::SoundData& s, double from, double to, int ch = 0)
{
    std::vector<int> out;
    const size_t a = static_cast<size_t>(from * s.sampleRate);
    const size_t b = std::min(static_cast<size_t>(to * s.sampleRate), s.samples.size() / 2);
    for (size_t i = a; i < b; ++i) {
        out.push_back(s.samples[2 * i + static_cast<size_t>(ch)]);
    }
    return out;
}

// The root mean square of the samples (0 for none).
inline double rms(const std::vector<int>& v)
{
    double sum = 0;
    for (int x : v) {
        sum += static_cast<double>(x) * x;
    }
    return v.empty() ? 0 : std::sqrt(sum / v.size());
}

// How often the samples change sign.
inline int zeroCrossings(const std::vector<int>& v)
{
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        n += (v[i - 1] < 0) != (v[i] < 0) ? 1 : 0;
    }
    return n;
}

} // namespace fixtures
