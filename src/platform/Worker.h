#pragma once
// Background workers: a module (a shared library beside the executable) is loaded on a short
// background thread and delivered to the UI thread as complete or error; a worker created from it runs
// its main class on a thread of its own; one-way message channels copy every message (a Value) and
// deliver it to the receiving side's ChannelMessage listeners (on the UI thread for the main side, on
// the worker's thread for the worker side), one message at a time, in order.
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

// A channel exists only as a shared object: every message event queued for it holds it, so no event
// can reach a channel that is gone.
class MessageChannel : public EventDispatcher, public std::enable_shared_from_this<MessageChannel> {
public:
    // An empty channel. Its messages arrive on the UI thread, or on the receiver's thread when a
    // worker is given: make a worker's channel with the worker, before it starts, so that none of
    // its messages is ever announced on the UI thread. A worker can also take a channel later
    // (Worker::receiveOn); what the UI thread has not handled by then is announced to the worker.
    static std::shared_ptr<MessageChannel> create(Worker* receiver = nullptr);

    // Puts a copy of the value into the queue; the receiving side is told with ChannelMessage.
    void send(const Value& message);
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
// has returned.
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
    void* mHandle = nullptr;
    WorkerEntry mEntry = nullptr;
    std::string mPath;
    std::unique_ptr<WorkerMain> mPrimordialMain;  // the UI thread's instance, kept until the module closes
};

using ModulePtr = std::shared_ptr<Module>;

// Loads a module file on a background thread; Complete (module set) or Error arrives on the UI thread.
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
    ModulePtr mModule;
    std::string mError;
    std::thread mThread;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // replies of a dead loader are dropped
};

class Worker : public EventDispatcher {
public:
    explicit Worker(ModulePtr module);
    ~Worker() override;  // ends the thread (joins it) and releases the module

    // Named shared properties: the channels handed between the two sides.
    void setSharedProperty(const std::string& name, MessageChannelPtr channel);
    MessageChannelPtr getSharedProperty(const std::string& name) const;
    // Starts the worker's thread, which builds the module's main class and runs it; WorkerState follows
    // on the UI thread.
    void start();
    // Makes the channel's messages arrive on this worker's thread (the worker side of a channel); from
    // either thread, before or after start (messages already waiting are announced then).
    void receiveOn(const MessageChannelPtr& channel);
    // True on the UI thread, false on a worker's thread.
    static bool isPrimordial();
    // The worker whose thread runs this code, or null on the UI thread.
    static Worker* current();

private:
    friend class MessageChannel;
    void post(std::function<void()> task);
    void loop();

    ModulePtr mModule;
    std::map<std::string, MessageChannelPtr> mShared;
    std::thread mThread;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mTasks;
    bool mQuit = false;
    bool mStarted = false;
    std::vector<MessageChannelPtr> mReceived;  // channels whose messages arrive here
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);  // UI-thread replies of a dead worker are dropped
};

using WorkerPtr = std::shared_ptr<Worker>;

} // namespace platform
