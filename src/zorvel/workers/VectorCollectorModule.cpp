// The recognition worker module's one exported function. The module takes the platform's symbols
// from the program that loads it; the recognizer's library is linked into it with its symbols kept
// hidden, so that they never clash with the loading program's own.
#include "zorvel/workers/VectorCollector.h"

extern "C" __attribute__((visibility("default"))) platform::WorkerMain* pondrel_worker_main()
{
    return new workers::VectorCollector();
}
