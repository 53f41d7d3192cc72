#pragma once
// Background workers: a module (a shared library beside the executable) is loaded on a short
// background thread and delivered to the UI thread as complete or error; a worker created from it runs
// its main class on a thread of its own; one-way message channels copy every message (a Value) and
// deliver it to the receiving side's ChannelMessage listeners (on the UI thread for the main side, on
// the worker's thread for the worker side), one message at a time, in order. A main class that throws
// as it is built, on either thread, is a failed load; a worker whose thread does not end when asked
// to is left running, so that it never holds the program at its end.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Events.h"
#include "platform/Value.h"

namespace platform {

class Worker;
class ModuleLoader;

// A channel exists only as a shared object: every message event queued for it holds it, so no event
// can reach a channel that is gone.
class MessageChannel : public EventDispatcher, public std::enable_shared_from_this<MessageChannel> {
public:
    // An empty channel. Its messages arrive on the UI thread, or on the receiver's thread when a
    // worker is given: make a worker's channel with the worker, before it starts, so that none of
    // its messages is ever announced on the UI thread. A worker can also take a channel later
    // (Worker::receiveOn); what the UI thread has not handled by then is announced to the worker.
    static std::shared_ptr<MessageChannel> create(Worker* receiver = nullptr);

    // Puts a copy of the value into the queue; the receiving side is told with ChannelMessage. A
    // channel holding CAPACITY messages drops what comes until it has been read empty, with one
    // trace line.
    void send(const Value& message);
    // The most messages a channel holds: far more than a worker's answers in flight, few enough that
    // a sender that never stops cannot fill the memory.
    static constexpr size_t CAPACITY = 256;
    // True when a message waits.
    bool messageAvailable() const;
    // Takes the oldest message (null when none waits).
    Value receive();

private:
    friend class Worker;
    friend class Platform;
    MessageChannel() = default;
    // Tells the receiving side that one message arrived (one ChannelMessage per message); mMutex held.
    void notifyReceiver();
    void dispatchMessageEvent();
    void dropListeners() { clearListeners(); }

    mutable std::mutex mMutex;
    std::deque<Value> mQueue;
    bool mDropping = false;  // full, and told so: what comes is dropped until the queue is empty
    Worker* mReceiverWorker = nullptr;  // null: the receiver is the UI thread (guarded by mMutex)
    // Held by the UI thread from its look at the receiver until its listeners have run, and by a
    // worker taking the channel over: the worker's listeners never run on the UI thread, and the
    // listener list never changes under a UI dispatch. Taken before mMutex. Recursive, as a UI
    // listener may hand this very channel to a worker.
    std::recursive_mutex mUiDispatchMutex;
};

using MessageChannelPtr = std::shared_ptr<MessageChannel>;

// The code a module provides: its main class, built by the entry function once on the UI thread when
// the loader has loaded the module (its constructor sees Worker::isPrimordial() true and only traces;
// run is not called for it) and once on the worker's thread when the worker starts, where run follows
// at once (isPrimordial false) and may listen on the channels. Messages for the worker wait until run
// has returned. An exception out of the entry function or out of run, or an entry that gives no main
// class, is a failed load.
class WorkerMain {
public:
    virtual ~WorkerMain() = default;
    // Runs on the thread that built it; isPrimordial tells which one.
    virtual void run(Worker& worker, bool isPrimordial) = 0;
};

// The one exported entry function of a worker module: extern "C" WorkerMain* pondrel_worker_main().
using WorkerEntry = WorkerMain* (*)();
inline constexpr const char* WORKER_ENTRY_SYMBOL = "pondrel_worker_main";

// A loaded module file.
class Module {
public:
    ~Module();
    WorkerEntry entry() const { return mEntry; }
    const std::string& path() const { return mPath; }

private:
    friend class ModuleLoader;
    friend class Worker;
    void* mHandle = nullptr;
    WorkerEntry mEntry = nullptr;
    std::string mPath;
    std::unique_ptr<WorkerMain> mPrimordialMain;  // the UI thread's instance, kept until the module closes
    // The loader that delivered the module, while it lives (UI thread only): a main class that fails
    // on a worker's thread is reported through it.
    ModuleLoader* mLoader = nullptr;
    std::weak_ptr<int> mLoaderAlive;
};

using ModulePtr = std::shared_ptr<Module>;

// Loads a module file on a background thread; Complete (module set) or Error arrives on the UI thread.
// Error also follows Complete when a worker made from the module cannot build its main class on its
// own thread: the load failed after all, and module() is null from then on.
class ModuleLoader : public EventDispatcher {
public:
    ModuleLoader() = default;
    ~ModuleLoader() override;
    // path: relative to the module folder (Platform::moduleFolder), without the file extension.
    void load(const std::string& path);
    const ModulePtr& module() const { return mModule; }
    const std::string& error() const { return mError; }

    // The file a path stands for: <module folder>/<path>.so.
    static std::string fileFor(const std::string& path);

private:
    friend class Worker;
    // The load failed: the user is told, Error follows (UI thread).
    void fail(const std::string& error);
    // The module's main class failed on a worker's thread (UI thread).
    void failedOnWorker(const ModulePtr& module, const std::string& error);

    ModulePtr mModule;
    std::string mError;
    std::thread mThread;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // replies of a dead loader are dropped
};

// WorkerState arrives on the UI thread when the main class runs on the worker's thread; Error instead
// when it could not be built or run there (the worker then takes no messages).
//
// The Worker the program makes is its handle; the module's code on the worker's thread is given the
// worker's thread side (run's Worker&, Worker::current()), a second Worker over the same shared
// properties and queue. The thread holds that side, so a thread left running after its handle has
// gone still reaches a whole worker, its channels and its shared properties until it returns.
class Worker : public EventDispatcher {
public:
    explicit Worker(ModulePtr module);
    ~Worker() override;  // the handle's stop(): ends the thread, or leaves it running after STOP_TIMEOUT_MS

    // How long a worker's thread is waited for when the worker goes, in milliseconds.
    static constexpr double STOP_TIMEOUT_MS = 2000;

    // Named shared properties: the channels handed between the two sides.
    void setSharedProperty(const std::string& name, MessageChannelPtr channel);
    MessageChannelPtr getSharedProperty(const std::string& name) const;
    // Starts the worker's thread, which builds the module's main class and runs it; WorkerState follows
    // on the UI thread.
    void start();
    // Makes the channel's messages arrive on this worker's thread (the worker side of a channel); from
    // either thread, before or after start (messages already waiting are announced then).
    void receiveOn(const MessageChannelPtr& channel);
    // Asks the worker's thread to end and waits for it at most timeoutMs: true when it ended (joined,
    // or never started). A thread busy in the module's code past that is left running on its own and
    // handles no more messages; false then. The worker takes no messages after a stop. On the thread
    // side (the module's own worker) it does nothing and gives false.
    bool stop(double timeoutMs = STOP_TIMEOUT_MS);
    // True on the UI thread, false on a worker's thread.
    static bool isPrimordial();
    // The worker whose thread runs this code, or null on the UI thread.
    static Worker* current();

private:
    friend class MessageChannel;
    // What the worker's thread works on, shared by the handle, the thread side and the thread, so
    // that a thread left running after its handle has gone still has its own queue and flags, the
    // shared properties and the module's code.
    struct Queue {
        ModulePtr module;
        std::mutex mutex;
        std::condition_variable wake;   // a task or the quit
        std::condition_variable ended;  // the thread has run its last module code
        std::deque<std::function<void()>> tasks;
        bool quit = false;     // no more tasks: stopping, or the main class failed
        bool done = false;     // the thread has left the module's code for good
        std::vector<MessageChannelPtr> received;  // channels whose messages arrive here
        std::map<std::string, MessageChannelPtr> shared;  // the shared properties (guarded by sharedMutex)
        mutable std::mutex sharedMutex;
    };
    using QueuePtr = std::shared_ptr<Queue>;

    // The thread side over the handle's queue.
    struct ThreadSide {};
    Worker(QueuePtr queue, ThreadSide);
    // The worker that channels name as their receiver: the thread side, which lives as long as the
    // handle or the thread.
    Worker* receiver() { return mThreadSide ? mThreadSide.get() : this; }
    void post(std::function<void()> task);
    // False once the worker takes no more messages (safe under a channel's lock).
    bool accepting() const;
    static void loop(Worker* self, std::shared_ptr<Worker> side, QueuePtr queue, std::weak_ptr<int> alive);

    ModulePtr mModule;
    std::thread mThread;
    bool mStarted = false;
    bool mLeftRunning = false;  // a stop gave up waiting for the thread
    QueuePtr mQueue;
    // The handle's thread side (null on the thread side itself).
    std::shared_ptr<Worker> mThreadSide;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // UI-thread replies of a dead worker are dropped
};

using WorkerPtr = std::shared_ptr<Worker>;

} // namespace platform
