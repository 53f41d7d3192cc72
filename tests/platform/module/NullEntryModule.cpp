// A worker module whose entry function gives no main class at all.
#include "platform/Worker.h"

extern "C" __attribute__((visibility("default"))) platform::WorkerMain* pondrel_worker_main()
{
    return nullptr;
}
