// A worker module whose main class is built on the UI thread as the module loads but throws in its
// constructor on the worker's thread, after the load has been reported complete.
#include <stdexcept>

#include "platform/Platform.h"
#include "platform/Worker.h"

using namespace platform;

namespace {

class ThrowingWorker : public WorkerMain {
public:
    ThrowingWorker()
    {
        if (!Worker::isPrimordial())
            throw std::runtime_error("the worker's constructor refuses");
        trace("throwing module loaded");
    }
    void run(Worker&, bool) override {}
};

} // namespace

extern "C" __attribute__((visibility("default"))) WorkerMain* pondrel_worker_main()
{
    return new ThrowingWorker();
}
