// The recognition worker module's one exported function. The module takes the platform's symbols
// from the program that loads it and carries its own copy of the recognizer, hidden inside it.
#include "zorvel/workers/VectorCollector.h"

extern "C" __attribute__((visibility("default"))) platform::WorkerMain* pondrel_worker_main()
{
    return new workers::VectorCollector();
}
