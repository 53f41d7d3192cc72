// A worker module whose worker never comes back: on its thread it is stuck in module code until the
// test that loaded it calls stuck_worker_release(), as a worker is in an endless job. With a channel
// "in" it is stuck in the handler of the first message there; without one (as the game's worker,
// which gets other channels) it is stuck at once, as it starts. Let go, it keeps calling its worker
// for a while (its shared properties, its channel, the worker of its thread), long after the program
// has given it up, and counts the calls answered as they were before. It links nothing: every
// platform symbol comes from the program that loads it.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/Worker.h"

using namespace platform;

namespace {

// Raised by each release: a worker stuck before it goes on, one stuck after it is stuck again.
std::atomic<int> gReleases{0};
// Workers stuck now, and worker-side instances alive (a released worker is gone when it is 0).
std::atomic<int> gStuck{0};
std::atomic<int> gAlive{0};
// Calls on the worker after a release that gave what they gave before it.
std::atomic<int> gAnswered{0};

void stayStuck()
{
    const int releases = gReleases.load();
    ++gStuck;
    trace("stuck module stuck");
    while (gReleases.load() == releases)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --gStuck;
}

class StuckWorker : public WorkerMain {
public:
    StuckWorker() : mPrimordial(Worker::isPrimordial())
    {
        if (!mPrimordial)
            ++gAlive;
        trace(mPrimordial ? "stuck module loaded" : "stuck module started");
    }
    ~StuckWorker() override
    {
        if (mPrimordial)
            return;
        trace("stuck module ended");
        --gAlive;
    }

    void run(Worker& worker, bool isPrimordial) override
    {
        if (isPrimordial)
            return;
        mWorker = &worker;
        mIn = worker.getSharedProperty("in");
        if (!mIn) {
            mName = "mainToWorker";
            mSeen = worker.getSharedProperty(mName);
            stayStuck();
            keepCallingTheWorker();
            return;
        }
        mSeen = mIn;
        worker.receiveOn(mIn);
        mIn->listen(EventType::ChannelMessage, this, &StuckWorker::onMessage);
    }

    void onMessage()
    {
        stayStuck();
        keepCallingTheWorker();
    }

private:
    // A fifth of a second of calls on the worker run was given.
    void keepCallingTheWorker()
    {
        for (int i = 0; i < 200; ++i) {
            const MessageChannelPtr channel = mWorker->getSharedProperty(mName);
            mWorker->receiveOn(channel);
            if (channel == mSeen && Worker::current() == mWorker && !Worker::isPrimordial())
                ++gAnswered;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const bool mPrimordial;
    Worker* mWorker = nullptr;
    std::string mName = "in";
    MessageChannelPtr mIn;
    MessageChannelPtr mSeen;
};

} // namespace

extern "C" __attribute__((visibility("default"))) WorkerMain* pondrel_worker_main()
{
    return new StuckWorker();
}

// Lets every worker of this module stuck now go on (the tests' clean-up).
extern "C" __attribute__((visibility("default"))) void stuck_worker_release()
{
    ++gReleases;
}

// How many of this module's workers are stuck now, and how many have not ended yet.
extern "C" __attribute__((visibility("default"))) int stuck_worker_stuck()
{
    return gStuck.load();
}

extern "C" __attribute__((visibility("default"))) int stuck_worker_alive()
{
    return gAlive.load();
}

// How many calls on their workers this module's released workers had answered as before.
extern "C" __attribute__((visibility("default"))) int stuck_worker_answered()
{
    return gAnswered.load();
}
