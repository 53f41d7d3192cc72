// A worker module that floods the program: on its thread it sends replies on the channel
// "workerToMain" (the game's replies) as fast as it can, without end, until the program that loaded
// it calls flood_worker_release(). It counts what it sent. It links nothing: every platform symbol
// comes from the program that loads it.
#include <atomic>

#include "platform/Platform.h"
#include "platform/Worker.h"

using namespace platform;

namespace {

std::atomic<bool> gReleased{false};
std::atomic<long> gSent{0};

class FloodWorker : public WorkerMain {
public:
    void run(Worker& worker, bool isPrimordial) override
    {
        if (isPrimordial)
            return;
        const MessageChannelPtr out = worker.getSharedProperty("workerToMain");
        if (!out)
            return;
        // A reading of a seven, as the recognizer's replies are.
        const Value reply(Value::List{Value(-1), Value(7), Value(-1), Value(-1), Value(-1), Value(-1), Value(-1)});
        while (!gReleased.load()) {
            out->send(reply);
            ++gSent;
        }
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) WorkerMain* pondrel_worker_main()
{
    return new FloodWorker();
}

// Ends the flood (the clean-up of whoever loaded the module).
extern "C" __attribute__((visibility("default"))) void flood_worker_release()
{
    gReleased = true;
}

// How many replies the flood has sent so far.
extern "C" __attribute__((visibility("default"))) long flood_worker_sent()
{
    return gSent.load();
}
