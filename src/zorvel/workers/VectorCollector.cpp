#include "zorvel/workers/VectorCollector.h"

#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "utils/RecognitionMessages.h"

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

VectorCollector::VectorCollector(platform::MessageChannelPtr mainToWorker, platform::MessageChannelPtr workerToMain)
    : mWorkerToMainChannel(std::move(workerToMain)), mMainToWorkerChannel(std::move(mainToWorker))
{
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

    reset();
    for (size_t i = 0; i < areas.size(); ++i)
        fillArea(static_cast<int>(i) + 1, areas[i]);
    scaleVectors();
    analyse();

    RecognitionResult reply;
    reply.fill(-1);
    const int outputs[MAX_AREAS] = {mOperand1Value, mOperand2Value, mOperand3Value};
    for (size_t k = 0; k < MAX_AREAS; ++k) {
        if (outputs[k] == NO_OPERAND_VALUE)
            continue;
        reply[k + 1] = outputs[k];
        if (outputs[k] == OPERAND_QUESTION)
            reply[0] = OPERAND_QUESTION;
    }
    mWorkerToMainChannel->send(recognitionResultToValue(reply));
}

void VectorCollector::fillArea(int slot, const RecognitionArea& area)
{
    // Taking the margin off gives the tight box of the game's points, up to round-off, which the
    // recognizer absorbs: a point a hair outside its box lands in the edge cell.
    auto fill = [&area](std::vector<Stroke>& vectors, int& count, double& left, double& top, double& right,
                        double& bottom) {
        vectors = area.vectors;
        count = static_cast<int>(area.vectors.size());
        left = area.topLeftX + RAM_PADDING;
        top = area.topLeftY + RAM_PADDING;
        right = area.bottomRightX - RAM_PADDING;
        bottom = area.bottomRightY - RAM_PADDING;
    };
    switch (slot) {
    case 1:
        fill(mVectors1, mNumOfVectors1, mTopLeftX1, mTopLeftY1, mBottomRightX1, mBottomRightY1);
        break;
    case 2:
        fill(mVectors2, mNumOfVectors2, mTopLeftX2, mTopLeftY2, mBottomRightX2, mBottomRightY2);
        break;
    default:
        fill(mVectors3, mNumOfVectors3, mTopLeftX3, mTopLeftY3, mBottomRightX3, mBottomRightY3);
        break;
    }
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
