// A worker module whose entry function throws whenever it is called: its load must fail as a
// missing module's does.
#include <stdexcept>

#include "platform/Worker.h"

extern "C" __attribute__((visibility("default"))) platform::WorkerMain* pondrel_worker_main()
{
    throw std::runtime_error("the entry refuses");
}
