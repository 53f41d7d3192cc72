#include "platform/Random.h"

namespace platform {

Random::Random(uint64_t seed) : mEngine(seed) {}

double Random::next()
{
    if (!mScript.empty()) {
        double v = mScript.front();
        mScript.pop_front();
        return v;
    }
    // The top 53 bits make every double in [0, 1) on a 2^-53 grid; 1.0 cannot come out.
    return static_cast<double>(mEngine() >> 11) * (1.0 / 9007199254740992.0);
}

void Random::seed(uint64_t s)
{
    mEngine.seed(s);
}

void Random::script(std::initializer_list<double> values)
{
    for (double v : values)
        mScript.push_back(v);
}

} // namespace platform
