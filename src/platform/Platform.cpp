/*
 * Drives the UI thread's loop and gives other threads a guarded way to reach the one live
 * platform. Input and posted tasks are collected in queues, and stepParts() empties them in a
 * fixed order before timers, the frame event and drawing. Locks nest in one direction:
 * gCurrentMutex may be held while mQueueMutex or mTraceMutex is taken. Code running under any of
 * these must therefore not call the static ...ToCurrent functions, which lock gCurrentMutex first.
 */
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/Timer.h"

namespace platform {

namespace {
std::mutex gCurrentMutex;
Platform* gCurrent = nullptr;

// Input::kind holds these as a plain int, because the header does not see this enum.
enum InputKind { Down, Move, Up, Leave, KeyPress };
} // namespace

// Sound starts without a backend; a derived platform supplies one through setSoundBackend().
Platform::Platform() : mSound(std::make_unique<SoundSystem>(nullptr))
{
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    if (gCurrent) {
        std::fputs("platform: a second Platform was created while one exists\n", stderr);
        std::abort();
    }
    gCurrent = this;
    mPrintTraces = traceRequested();
    mRandom.seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

Platform::~Platform()
{
    // Flushing and clearing the stage come before the lock, since either may trace through
    // traceToCurrent() and the mutex is not recursive.
    flushStores();
    // The display tree goes while the platform still answers (timers, sounds, traces).
    mStage.removeChildren();
    // Waits for a thread that is inside one of the ...ToCurrent functions, so the members are not
    // destroyed under it.
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    gCurrent = nullptr;
}

Platform& Platform::current()
{
    if (!gCurrent) {
        std::fputs("platform: no Platform exists\n", stderr);
        std::abort();
    }
    return *gCurrent;
}

bool Platform::exists()
{
    return gCurrent != nullptr;
}

bool Platform::postToCurrent(std::function<void()> task)
{
    // A task not taken goes with this function's argument, after the lock: what it holds may post
    // or trace as it goes.
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    // The lock is held throughout enqueue() so that the platform cannot go away between the test
    // and the push.
    return gCurrent && gCurrent->enqueue(task);
}

void Platform::traceToCurrent(const std::string& line)
{
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    if (gCurrent) {
        gCurrent->trace(line);
        return;
    }
    // With no platform there is no mPrintTraces to consult, so the environment is read directly.
    if (traceRequested())
        printLine(line);
}

void Platform::noticeToCurrent(const std::string& line)
{
    std::lock_guard<std::mutex> lock(gCurrentMutex);
    if (gCurrent) {
        gCurrent->notice(line);
        return;
    }
    printLine(line);
}

bool Platform::traceRequested()
{
    const char* value = std::getenv(TRACE_ENV);
    if (!value)
        return false;
    std::string v = value;
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : v)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return v == "1" || v == "yes" || v == "true" || v == "on";
}

void Platform::notice(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mTraceMutex);
    writeNotice(line);
}

void Platform::trace(const std::string& line)
{
    std::lock_guard<std::mutex> lock(mTraceMutex);
    writeTrace(line);
}

void Platform::writeTrace(const std::string& line)
{
    if (mPrintTraces)
        printLine(line);
}

void Platform::writeNotice(const std::string& line)
{
    printLine(line);
}

void Platform::printLine(const std::string& line)
{
    // One write call per line, so that lines of two threads never interleave.
    std::string whole = line + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

KeyValueStore& Platform::store(const std::string& name)
{
    auto it = mStores.find(name);
    // The folder is handed over only when the store is created, so mDataFolder must be set before
    // a name is first asked for. The returned reference survives later insertions, as the map
    // holds pointers.
    if (it == mStores.end())
        it = mStores.emplace(name, std::make_unique<KeyValueStore>(name, mDataFolder)).first;
    return *it->second;
}

void Platform::flushStores()
{
    for (auto& [name, store] : mStores)
        if (store->hasPendingChanges())
            store->write();
}

void Platform::post(std::function<void()> task)
{
    // A refused task stays in this function's parameter and is destroyed after enqueue() has
    // released its lock.
    enqueue(task);
}

bool Platform::enqueue(std::function<void()>& task)
{
    bool filled = false;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        if (mQueue.size() < QUEUE_CAPACITY) {
            mQueue.push_back(std::move(task));
            // A queue that held tasks already has a step coming.
            if (mQueue.size() == 1 && mQueueWakeUp)
                mQueueWakeUp();
            return true;
        }
        // True only for the first task refused in a flood. The flag limits the trace to one line;
        // whether a task is taken depends on the queue's size alone.
        filled = !mQueueDropping;
        mQueueDropping = true;
    }
    // Traced once mQueueMutex is free, and by the member trace(): the free function would lock
    // gCurrentMutex again when postToCurrent() is the caller.
    if (filled)
        trace("event queue: " + std::to_string(QUEUE_CAPACITY) + " tasks wait; what comes is dropped until they have run");
    return false;
}

void Platform::setQueueWakeUp(std::function<void()> wakeUp)
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueueWakeUp = std::move(wakeUp);
}

bool Platform::hasQueuedTasks() const
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return !mQueue.empty();
}

void Platform::step()
{
    stepParts(true);
}

void Platform::stepParts(bool withFrame)
{
    pollInput();
    deliverInput();
    runEventQueue();
    mSound->startReady();
    // Listeners of a tick read its due time from now(), so the clock moves back during firing and
    // is restored afterwards. At t = 100, ticks due at 90 and 95 see 90 and 95.
    double t = mNow;
    // Must precede fireDue(), which would otherwise fire the whole backlog.
    if (mSkipTimerBacklog)
        mTimers.skipBacklog(t);
    mTimers.fireDue(t, [this](double due) { mNow = due; });
    mNow = t;
    mStage.refreshLooks();
    if (withFrame) {
        runFrame();
        draw();
    }
}

void Platform::requestQuit()
{
    // Only sets a flag, so the current step still finishes.
    mQuit = true;
    flushStores();
}

void Platform::keyDown(int keyCode)
{
    KeyEvent e(EventType::KeyDown);
    e.keyCode = keyCode;
    dispatch(e);
    // The listeners have already run by now, so any of them can keep the back key from quitting.
    if (keyCode == KeyEvent::BACK_KEY && !e.defaultPrevented)
        requestQuit();
}

void Platform::resizeScreen(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    if (width == mStage.stageWidth && height == mStage.stageHeight)
        return;
    // The stage takes the new size before the event, so that Resize listeners read current values.
    mStage.stageWidth = width;
    mStage.stageHeight = height;
    Event e(EventType::Resize);
    dispatch(e);
}

void Platform::enterBackground()
{
    // A repeated notice is ignored, so Deactivate and Activate alternate.
    if (mInBackground)
        return;
    mInBackground = true;
    // This flush comes before the listeners run, so it does not cover what they change in a store.
    flushStores();
    Event e(EventType::Deactivate);
    dispatch(e);
}

void Platform::enterForeground()
{
    if (!mInBackground)
        return;
    mInBackground = false;
    Event e(EventType::Activate);
    dispatch(e);
}

void Platform::queuePointerDown(double sx, double sy)
{
    mInput.push_back({Down, sx, sy, 0});
}

void Platform::queuePointerMove(double sx, double sy)
{
    // Moves with nothing between them collapse to the latest position, as one frame of a touch
    // screen; a move after a key or a button is a move of its own.
    if (!mInput.empty() && mInput.back().kind == Move)
        mInput.back() = {Move, sx, sy, 0};
    else
        mInput.push_back({Move, sx, sy, 0});
}

void Platform::queuePointerUp(double sx, double sy)
{
    mInput.push_back({Up, sx, sy, 0});
}

void Platform::queuePointerLeave()
{
    mInput.push_back({Leave, 0, 0, 0});
}

void Platform::queueKeyDown(int keyCode)
{
    mInput.push_back({KeyPress, 0, 0, keyCode});
}

void Platform::deliverInput()
{
    // Swapping the list out first means input queued by a listener waits for the next delivery and
    // cannot disturb this loop.
    std::vector<Input> input;
    input.swap(mInput);
    for (const Input& in : input) {
        switch (in.kind) {
        case Down: mStage.pointerDown(in.x, in.y); break;
        case Move: mStage.pointerMove(in.x, in.y); break;
        case Up: mStage.pointerUp(in.x, in.y); break;
        case Leave: mStage.pointerLeave(); break;
        case KeyPress: keyDown(in.keyCode); break;
        default: break;
        }
    }
}

void Platform::runEventQueue()
{
    // The oldest tasks, up to a step's share: a flood of them cannot hold the frames up, and what
    // they post comes in a later step.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        // With 100 tasks waiting, 64 run in this step and 36 stay.
        const size_t n = std::min(mQueue.size(), TASKS_PER_STEP);
        tasks.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            tasks.push_back(std::move(mQueue.front()));
            mQueue.pop_front();
        }
        // Only an empty queue ends the flood and allows another trace line.
        if (mQueue.empty())
            mQueueDropping = false;
    }
    // The lock is released by now, so a task may post without deadlocking.
    for (auto& task : tasks)
        task();
}

void Platform::runFrame()
{
    Event e(EventType::EnterFrame);
    dispatch(e);
}

} // namespace platform
