#pragma once
// The recognition worker's main class: the digit recognizer with a request handler added. The
// module's entry builds it twice: on the UI thread right after the module has loaded, where it only
// traces, and on the worker's own thread, where it answers every request that arrives on
// "mainToWorker" with exactly one reply on "workerToMain", in the order of the requests.
#include "platform/Worker.h"
#include "utils/RecognitionArea.h"
#include "utils/VectorCollector.h"

namespace workers {

class VectorCollector : public platform::WorkerMain, public ::VectorCollector {
public:
    // Takes its role by the thread that builds it: on the UI thread it only traces; on a worker's
    // thread it takes the two channels from that worker's shared properties and listens for requests.
    VectorCollector();
    ~VectorCollector() override;
    VectorCollector(const VectorCollector&) = delete;
    VectorCollector& operator=(const VectorCollector&) = delete;

    // Everything happens in the constructor and in recognize.
    void run(platform::Worker& worker, bool isPrimordial) override;

    // Handler of the request channel's message event: takes one request and sends one reply, the
    // refusal when there is no request or it is not one the recognizer can read.
    void recognize();

private:
    // Code of an unsure digit in a reply.
    static constexpr int OPERAND_QUESTION = 10;
    // Slots of an area in a request.
    static constexpr unsigned RAM_AREA_VECTORS = RecognitionArea::AREA_VECTORS;
    static constexpr unsigned RAM_AREA_TOP_LEFT_X = RecognitionArea::AREA_TOP_LEFT_X;
    static constexpr unsigned RAM_AREA_TOP_LEFT_Y = RecognitionArea::AREA_TOP_LEFT_Y;
    static constexpr unsigned RAM_AREA_BOTTOM_RIGHT_X = RecognitionArea::AREA_BOTTOM_RIGHT_X;
    static constexpr unsigned RAM_AREA_BOTTOM_RIGHT_Y = RecognitionArea::AREA_BOTTOM_RIGHT_Y;
    // Margin between a game area's box and its strokes on every side, board pixels.
    static constexpr double RAM_PADDING = RecognitionArea::GAME_AREA_PADDING;
    // Areas the recognizer reads at once; a request of more is refused.
    static constexpr size_t MAX_AREAS = 3;

    // Listens for requests on the request channel and traces the start.
    void startListening();
    // Sends the answer to a request that cannot be read: slots 0 and 1 unsure, the rest empty.
    void sendRefusal();

    platform::MessageChannelPtr mWorkerToMainChannel;
    platform::MessageChannelPtr mMainToWorkerChannel;
};

} // namespace workers
