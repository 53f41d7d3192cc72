#pragma once
// The services the system uses: the stage, the UI thread's clock and timers, the frame event, the UI
// event queue, random, trace, stores, sound, URL opening, device and app life cycle.
// One Platform exists at a time (the SDL one in the app, a headless one in tests); the system reaches
// it through platform::Platform::current() or the free functions below.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Sound.h"
#include "platform/Stage.h"

namespace platform {

class Timer;

// Runs the timers on the UI thread's clock (see Timer.h for the rules).
class TimerScheduler {
public:
    void add(Timer* timer);
    void remove(Timer* timer);
    // Fires every tick due at or before now, in time order (ties in start order), each with the clock
    // reading its due time while its listeners run.
    void fireDue(double now, const std::function<void(double)>& setClock);
    // The earliest due time of a running timer, or a negative number when none runs.
    double nextDue() const;
    // A timer whose oldest due tick is more than this late has stalled (milliseconds).
    static constexpr double STALL_MS = 100;
    // Skips a backlog after a stall: of the ticks of a running timer whose oldest due tick is more
    // than STALL_MS before now, only the latest stays due (the schedule keeps its start + k x period
    // grid; skipped ticks do not count). A timer faster than the frames is not stalled: its two or
    // three ticks of one frame all fire, so a 10 ms animation keeps its length at 60 frames a second.
    void skipBacklog(double now);
    ~TimerScheduler();

private:
    std::vector<Timer*> mTimers;
    uint64_t mNextOrder = 1;
    friend class Timer;
};

class Platform : public EventDispatcher {
public:
    Platform();
    ~Platform() override;

    static Platform& current();
    static bool exists();
    // Queues a task on the current platform's UI queue from any thread; false (task dropped) when no
    // platform exists (a worker or audio thread outliving the app).
    static bool postToCurrent(std::function<void()> task);
    // A trace line to the current platform from any thread; to standard error when none exists and
    // traces are printed.
    static void traceToCurrent(const std::string& line);
    // A line the user must see (a damaged store set aside, a failed write, no data folder, no
    // recognition worker, no sound device) to the current platform from any thread; to standard
    // error when none exists.
    static void noticeToCurrent(const std::string& line);

    // The environment variable that prints the developers' trace lines too: PONDREL_TRACE=1.
    static constexpr const char* TRACE_ENV = "PONDREL_TRACE";
    // True when TRACE_ENV says yes: 1, yes, true or on, in any case (read at each call); any other
    // value ("0", "no", "off", empty) leaves the traces off.
    static bool traceRequested();

    // The root of the display tree; the application object is its child.
    Stage& stage() { return mStage; }

    // Milliseconds since start on the UI thread's clock (real in the app, virtual in tests).
    double now() const { return mNow; }
    TimerScheduler& timers() { return mTimers; }

    Random& random() { return mRandom; }

    // A whole line to the debug trace (standard error in the app, only when traceRequested());
    // safe from any thread.
    void trace(const std::string& line);
    // A whole line the user must see (always standard error in the app); safe from any thread.
    // Tests record notices among the trace lines.
    void notice(const std::string& line);

    // The named store, opened (read) on first use in dataFolder(); in memory only when that is empty.
    KeyValueStore& store(const std::string& name);
    // Writes every store with pending changes (on going to the background and on quit).
    void flushStores();
    // Where the stores live (SDL's pref path in the app, a temporary folder in tests); empty when
    // there is none, and then nothing is kept after the run.
    const std::string& dataFolder() const { return mDataFolder; }
    // Where worker modules are looked up (beside the executable in the app).
    const std::string& moduleFolder() const { return mModuleFolder; }
    void setModuleFolder(std::string folder) { mModuleFolder = std::move(folder); }

    SoundSystem& sound() { return *mSound; }

    // Opens a URL with the system's handler; the result is ignored.
    virtual void openURL(const std::string& url) = 0;
    // The device language: the first preferred locale's language code, else "en".
    virtual std::string deviceLanguage() const = 0;

    // Full screen (window) size in pixels; Resize is dispatched on this object when it changes.
    int screenWidth() const { return mStage.stageWidth; }
    int screenHeight() const { return mStage.stageHeight; }
    // True while the app is in the background.
    bool inBackground() const { return mInBackground; }

    // Queues a task for the UI thread (thread-safe): worker replies, sound completions, loads. A
    // queue holding QUEUE_CAPACITY tasks drops what comes until it has been run empty, with one
    // trace line; a step runs at most TASKS_PER_STEP of them, the oldest first.
    void post(std::function<void()> task);
    // The most tasks the queue holds: the channels' messages of many workers, and more.
    static constexpr size_t QUEUE_CAPACITY = 4096;
    // The most tasks one step runs: a reply flood cannot hold the frames up.
    static constexpr size_t TASKS_PER_STEP = 64;
    // True while tasks wait for a step.
    bool hasQueuedTasks() const;
    // True while something listens for the frame event (then the loop steps once a frame; else it
    // sleeps until a timer is due or an event comes).
    bool wantsFrames() const { return hasListener(EventType::EnterFrame); }

    // One step of the loop: input (coalesced) -> UI event queue (and sounds that became ready) ->
    // due timers -> frame event -> draw.
    void step();
    // Ends the loop at the end of the current step (the back key's default action).
    void requestQuit();
    bool quitRequested() const { return mQuit; }

    // Key-down from the device: the application's KeyDown listeners run (a listener may stop the
    // rest); when none prevented it, the default action runs (the back key quits).
    void keyDown(int keyCode);

protected:
    // Backend hooks for one step.
    virtual void pollInput() {}
    virtual void draw() {}
    // Where trace lines go (standard error when traceRequested() held as the platform was made;
    // the headless platform records them).
    virtual void writeTrace(const std::string& line);
    // Where notices go (standard error; the headless platform records them among the traces).
    virtual void writeNotice(const std::string& line);
    // One whole line to standard error.
    static void printLine(const std::string& line);
    // Whether trace lines are printed (traceRequested() as the platform was made).
    bool printsTraces() const { return mPrintTraces; }

    // One step; the headless platform runs steps without the frame event between frames.
    void stepParts(bool withFrame);
    // The app skips a backlog of timer ticks after a stall; tests fire every tick (virtual clock).
    void setSkipTimerBacklog(bool skip) { mSkipTimerBacklog = skip; }
    // How a sleeping loop is woken when a task comes to an empty queue, from any thread (called
    // under the queue's lock, so it must not post or trace); empty: nothing to wake.
    void setQueueWakeUp(std::function<void()> wakeUp);

    // Used by backends and the headless platform.
    void setNow(double ms) { mNow = ms; }
    void setDataFolder(std::string folder) { mDataFolder = std::move(folder); }
    void setSoundBackend(SoundBackend* backend) { mSound->setBackend(backend); }
    // The screen size changed (0 in either side is ignored): the stage is resized, Resize dispatched.
    void resizeScreen(int width, int height);
    // Going to the background and coming back: Deactivate and Activate, stores flushed first.
    void enterBackground();
    void enterForeground();
    // Input for this step, delivered in the order it came: a run of moves with nothing between them
    // is kept as its latest position, and a key among pointer events stays in its place.
    void queuePointerDown(double sx, double sy);
    void queuePointerMove(double sx, double sy);
    void queuePointerUp(double sx, double sy);
    void queuePointerLeave();
    void queueKeyDown(int keyCode);
    void deliverInput();
    void runEventQueue();
    void runFrame();

private:
    // One input of a step: a pointer event at (x, y) in screen pixels, or a key.
    struct Input { int kind; double x, y; int keyCode; };

    double mNow = 0;
    TimerScheduler mTimers;
    Random mRandom;
    std::string mDataFolder;
    std::string mModuleFolder;
    std::map<std::string, std::unique_ptr<KeyValueStore>> mStores;
    std::unique_ptr<SoundSystem> mSound;
    // Takes the task unless the queue is full (the task is then left as it was, for the caller to
    // let go outside its locks).
    bool enqueue(std::function<void()>& task);

    mutable std::mutex mQueueMutex;
    std::deque<std::function<void()>> mQueue;
    bool mQueueDropping = false;  // full, and told so: what comes is dropped until the queue is empty
    std::function<void()> mQueueWakeUp;
    std::mutex mTraceMutex;
    bool mPrintTraces = false;
    std::vector<Input> mInput;
    bool mInBackground = false;
    bool mQuit = false;
    bool mSkipTimerBacklog = true;
    // Last, so that it goes first: display objects may stop timers and sounds as they die.
    Stage mStage;
};

// Shortcuts to the current platform.
inline Platform& app() { return Platform::current(); }
inline double getTimer() { return Platform::current().now(); }
inline double random() { return Platform::current().random().next(); }
inline void trace(const std::string& line) { Platform::traceToCurrent(line); }
inline void notice(const std::string& line) { Platform::noticeToCurrent(line); }

} // namespace platform
