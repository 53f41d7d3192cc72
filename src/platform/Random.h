#pragma once
// Uniform random numbers in [0, 1), never 1.0 (built from 53 random bits). Seeded in the app from the
// clock; seeded or scripted in tests.
#include <cstdint>
#include <deque>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1);

    // The next number in [0, 1): a scripted value first, when any are queued.
    double next();
    void seed(uint64_t s);
    // Queues values that the next calls return, in order, before the generator is used again.
    void script(std::initializer_list<double> values);
    void script(double value) { mScript.push_back(value); }
    void clearScript() { mScript.clear(); }

private:
    std::mt19937_64 mEngine;
    std::deque<double> mScript;
};

} // namespace platform
