#include "zorvel/workers/VectorCollector.h"

#include <vector>

#include "platform/Platform.h"
#include "utils/RecognitionMessages.h"
#include "utils/RecognitionReading.h"

namespace workers {

VectorCollector::VectorCollector()
{
    platform::Worker* worker = platform::Worker::current();
    if (!worker) {
        // The UI thread's instance, made as the module loads: it is never used.
        platform::trace("VC Worker LOADED");
        return;
    }
    mMainToWorkerChannel = worker->getSharedProperty("mainToWorker");
    mWorkerToMainChannel = worker->getSharedProperty("workerToMain");
    worker->receiveOn(mMainToWorkerChannel);
    startListening();
}

VectorCollector::~VectorCollector()
{
    if (mMainToWorkerChannel)
        mMainToWorkerChannel->unlisten(platform::EventType::ChannelMessage, this, &VectorCollector::recognize);
}

void VectorCollector::run(platform::Worker&, bool) {}

void VectorCollector::startListening()
{
    // Without both channels there is nobody to answer, and every request would go unanswered anyway.
    if (mMainToWorkerChannel && mWorkerToMainChannel)
        mMainToWorkerChannel->listen(platform::EventType::ChannelMessage, this, &VectorCollector::recognize);
    platform::trace("VC Worker STARTED");
}

void VectorCollector::recognize()
{
    platform::trace("VC Worker.recognize()");
    if (!mMainToWorkerChannel->messageAvailable()) {
        sendRefusal();
        return;
    }
    const platform::Value request = mMainToWorkerChannel->receive();
    // More areas than the recognizer holds are refused unread; any other form than the game's
    // areas is refused before the recognizer is touched.
    std::vector<RecognitionArea> areas;
    if (!request.isList() || request.list().size() > MAX_AREAS || !recognitionRequestFromValue(request, areas)) {
        sendRefusal();
        return;
    }

    // Taking the margin off gives the tight box of the game's points, up to round-off, which the
    // recognizer absorbs: a point a hair outside its box lands in the edge cell.
    RecognitionResult reply;
    reply.fill(-1);
    reading::readAreas(*this, areas, RAM_PADDING, reply, 1);
    mWorkerToMainChannel->send(recognitionResultToValue(reply));
}

void VectorCollector::sendRefusal()
{
    RecognitionResult reply;
    reply.fill(-1);
    reply[0] = OPERAND_QUESTION;
    reply[1] = OPERAND_QUESTION;
    mWorkerToMainChannel->send(recognitionResultToValue(reply));
}

} // namespace workers
