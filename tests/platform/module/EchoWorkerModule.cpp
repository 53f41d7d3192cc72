// A tiny worker module for the worker tests: it answers every message of the channel "in" on the
// channel "out" with [isPrimordial, the message, the number of messages so far, its thread's id].
// It links nothing: every platform symbol comes from the program that loads it.
#include <functional>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/Worker.h"

using namespace platform;

namespace {

std::string threadName()
{
    return std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
}

class EchoWorker : public WorkerMain {
public:
    EchoWorker() { trace(Worker::isPrimordial() ? "echo module loaded" : "echo module started"); }

    void run(Worker& worker, bool isPrimordial) override
    {
        if (isPrimordial)
            return;
        mIn = worker.getSharedProperty("in");
        mOut = worker.getSharedProperty("out");
        if (!mIn || !mOut)
            return;
        worker.receiveOn(mIn);
        mIn->listen(EventType::ChannelMessage, this, &EchoWorker::onMessage);
    }

    void onMessage()
    {
        Value message = mIn->receive();
        ++mCount;
        Value::List reply{Value(Worker::isPrimordial()), message, Value(mCount), Value(threadName())};
        // Changing what was received must not reach the sender's copy.
        if (message.isList())
            message.list().clear();
        mOut->send(Value(std::move(reply)));
    }

private:
    MessageChannelPtr mIn;
    MessageChannelPtr mOut;
    int mCount = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) WorkerMain* pondrel_worker_main()
{
    return new EchoWorker();
}
