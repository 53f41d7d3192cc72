// A worker module whose entry gives a main class on the UI thread as the module loads, and none on
// the worker's thread, after the load has been reported complete.
#include "platform/Platform.h"
#include "platform/Worker.h"

using namespace platform;

namespace {

class LoadedOnly : public WorkerMain {
public:
    LoadedOnly() { trace("null-worker module loaded"); }
    void run(Worker&, bool) override {}
};

} // namespace

extern "C" __attribute__((visibility("default"))) WorkerMain* pondrel_worker_main()
{
    return Worker::isPrimordial() ? new LoadedOnly() : nullptr;
}
