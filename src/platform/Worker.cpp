#include "platform/Worker.h"

#include <dlfcn.h>

#include <chrono>
#include <exception>
#include <filesystem>

#include "platform/Platform.h"

namespace platform {

namespace {
thread_local Worker* tCurrentWorker = nullptr;

// What an exception out of a module's code says.
std::string whatOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
} // namespace

// --- MessageChannel ---

std::shared_ptr<MessageChannel> MessageChannel::create(Worker* receiver)
{
    std::shared_ptr<MessageChannel> channel(new MessageChannel());
    if (receiver)
        receiver->receiveOn(channel);
    return channel;
}

void MessageChannel::send(const Value& message)
{
    bool filled = false;
    {
        // The message and its event go under one lock, so that a receiver being handed the channel
        // at this moment counts the message exactly once.
        std::lock_guard<std::mutex> lock(mMutex);
        // A worker that takes no more messages would never receive it: it would only pile up.
        if (mReceiverWorker && !mReceiverWorker->accepting())
            return;
        if (mQueue.size() >= CAPACITY) {
            filled = !mDropping;
            mDropping = true;
        } else {
            mQueue.push_back(message);  // a copy: later changes on the sender's side do not travel
            notifyReceiver();
        }
    }
    if (filled)
        trace("message channel: " + std::to_string(CAPACITY) + " messages wait unread; what comes is dropped until they are read");
}

bool MessageChannel::messageAvailable() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return !mQueue.empty();
}

Value MessageChannel::receive()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mQueue.empty())
        return Value();
    Value v = std::move(mQueue.front());
    mQueue.pop_front();
    if (mQueue.empty())
        mDropping = false;
    return v;
}

void MessageChannel::dispatchMessageEvent()
{
    Event e(EventType::ChannelMessage);
    dispatch(e);
}

void MessageChannel::notifyReceiver()
{
    // The queued task holds the channel, so the event never reaches a channel that is gone.
    if (mReceiverWorker) {
        mReceiverWorker->post([self = shared_from_this()] { self->dispatchMessageEvent(); });
        return;
    }
    Platform::postToCurrent([self = shared_from_this()] {
        // A worker that took the channel over meanwhile has announced the message on its own
        // thread; the worker's listeners must never run here as well. No worker can take the
        // channel between this look and the end of the dispatch.
        std::lock_guard<std::recursive_mutex> dispatching(self->mUiDispatchMutex);
        {
            std::lock_guard<std::mutex> lock(self->mMutex);
            if (self->mReceiverWorker)
                return;
        }
        self->dispatchMessageEvent();
    });
}

// --- Module ---

Module::~Module()
{
    mPrimordialMain.reset();  // its code lives in the module
    if (mHandle)
        dlclose(mHandle);
}

// --- ModuleLoader ---

ModuleLoader::~ModuleLoader()
{
    if (mThread.joinable())
        mThread.join();
}

std::string ModuleLoader::fileFor(const std::string& path)
{
    std::string folder = Platform::exists() ? Platform::current().moduleFolder() : std::string();
    std::filesystem::path p = folder.empty() ? std::filesystem::path(path) : std::filesystem::path(folder) / path;
    return p.string() + ".so";
}

void ModuleLoader::load(const std::string& path)
{
    if (mThread.joinable())
        mThread.join();
    mModule.reset();
    mError.clear();
    std::string file = fileFor(path);
    std::weak_ptr<int> alive = mAlive;
    mThread = std::thread([this, file, alive] {
        // Loading happens here; everything the UI sees is handed over through the UI event queue.
        auto module = std::make_shared<Module>();
        module->mPath = file;
        std::string error;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            error = "module file not found: " + file;
        } else {
            // RTLD_NOW: a module with unresolved symbols fails here instead of crashing later.
            // A library without the entry is closed again and leaves nothing loaded, so that no
            // later open by its name finds it.
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = dlerror();
                error = "not a module: " + file + (why ? std::string(" (") + why + ")" : std::string());
            } else {
                void* sym = dlsym(handle, WORKER_ENTRY_SYMBOL);
                if (!sym) {
                    error = "module has no entry " + std::string(WORKER_ENTRY_SYMBOL) + ": " + file;
                    dlclose(handle);
                } else {
                    // Kept loaded for good: code of the module may still be referenced by
                    // listeners when it closes.
                    if (void* pin = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD | RTLD_NODELETE))
                        dlclose(pin);
                    module->mHandle = handle;
                    module->mEntry = reinterpret_cast<WorkerEntry>(sym);
                }
            }
        }
        Platform::postToCurrent([this, alive, module, error] {
            if (alive.expired())
                return;
            if (!error.empty()) {
                fail(error);
                return;
            }
            // The main class's first instance, on the UI thread; one that throws, or none, is a
            // failed load.
            try {
                module->mPrimordialMain.reset(module->mEntry());
            } catch (...) {
                fail("module entry failed: " + module->mPath + " (" + whatOf(std::current_exception()) + ")");
                return;
            }
            if (!module->mPrimordialMain) {
                fail("module entry gave no main class: " + module->mPath);
                return;
            }
            module->mLoader = this;
            module->mLoaderAlive = mAlive;
            mModule = module;
            Event e(EventType::Complete);
            dispatch(e);
        });
    });
}

void ModuleLoader::fail(const std::string& error)
{
    // The program's one worker is the game's recognizer: without it no answer is read.
    notice("the recognition worker could not be loaded (" + error + "); the game reads no answers");
    mModule.reset();
    mError = error;
    Event e(EventType::Error);
    dispatch(e);
}

void ModuleLoader::failedOnWorker(const ModulePtr& module, const std::string& error)
{
    if (module != mModule)
        return;  // a module of an earlier load
    fail(error);
}

// --- Worker ---

Worker::Worker(ModulePtr module) : mModule(std::move(module)), mQueue(std::make_shared<Queue>())
{
    mQueue->module = mModule;
    mThreadSide.reset(new Worker(mQueue, ThreadSide{}));
}

Worker::Worker(QueuePtr queue, ThreadSide) : mQueue(std::move(queue)) {}

Worker::~Worker()
{
    if (!mThreadSide)
        return;  // the thread side: its thread has returned, or the handle went before it
    stop();
    // Channels still naming this worker announce their messages on the UI thread from now on.
    std::vector<MessageChannelPtr> received;
    {
        std::lock_guard<std::mutex> lock(mQueue->mutex);
        received = mQueue->received;
    }
    for (auto& c : received) {
        std::lock_guard<std::mutex> lock(c->mMutex);
        if (c->mReceiverWorker == receiver())
            c->mReceiverWorker = nullptr;
    }
}

bool Worker::stop(double timeoutMs)
{
    if (!mThreadSide)
        return false;
    {
        std::lock_guard<std::mutex> lock(mQueue->mutex);
        mQueue->quit = true;
    }
    mQueue->wake.notify_all();
    if (!mThread.joinable())
        return !mLeftRunning;
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(mQueue->mutex);
        ended = mQueue->ended.wait_for(lock, std::chrono::duration<double, std::milli>(timeoutMs),
                                       [this] { return mQueue->done; });
    }
    if (ended) {
        mThread.join();
        return true;
    }
    // Busy in the module's code, which no flag reaches: waiting longer could hold the program for
    // ever. The thread keeps its own queue and the module, so it can still end safely later.
    mThread.detach();
    mLeftRunning = true;
    trace("worker: its thread did not end within " + std::to_string(static_cast<int>(timeoutMs)) +
          " ms; left running");
    return false;
}

void Worker::setSharedProperty(const std::string& name, MessageChannelPtr channel)
{
    std::lock_guard<std::mutex> lock(mQueue->sharedMutex);
    mQueue->shared[name] = std::move(channel);
}

MessageChannelPtr Worker::getSharedProperty(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mQueue->sharedMutex);
    auto it = mQueue->shared.find(name);
    return it == mQueue->shared.end() ? nullptr : it->second;
}

void Worker::receiveOn(const MessageChannelPtr& channel)
{
    if (!channel)
        return;
    size_t waiting = 0;
    {
        // Waits for a dispatch of this channel running on the UI thread.
        std::lock_guard<std::recursive_mutex> dispatching(channel->mUiDispatchMutex);
        std::lock_guard<std::mutex> lock(channel->mMutex);
        if (channel->mReceiverWorker == receiver())
            return;
        bool stopped = false;
        {
            // Recorded before the channel names us, under its lock, so that a stop either sees the
            // channel here or keeps it from naming a stopped worker. The listeners that our thread
            // puts on it go at the thread's end either way.
            std::lock_guard<std::mutex> queueLock(mQueue->mutex);
            stopped = mQueue->quit;
            mQueue->received.push_back(channel);
        }
        if (stopped)
            return;
        channel->mReceiverWorker = receiver();
        waiting = channel->mQueue.size();
    }
    // Messages sent before the channel was handed over are announced here, one event each.
    for (size_t i = 0; i < waiting; ++i)
        post([c = channel] { c->dispatchMessageEvent(); });
}

void Worker::start()
{
    if (mStarted || !mThreadSide || !mModule || !mModule->entry())
        return;
    mStarted = true;
    mThread = std::thread(&Worker::loop, this, mThreadSide, mQueue, std::weak_ptr<int>(mAlive));
}

bool Worker::isPrimordial()
{
    return tCurrentWorker == nullptr;
}

Worker* Worker::current()
{
    return tCurrentWorker;
}

void Worker::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(mQueue->mutex);
        if (mQueue->quit)
            return;
        mQueue->tasks.push_back(std::move(task));
    }
    mQueue->wake.notify_one();
}

bool Worker::accepting() const
{
    std::lock_guard<std::mutex> lock(mQueue->mutex);
    return !mQueue->quit;
}

void Worker::loop(Worker* self, std::shared_ptr<Worker> side, QueuePtr queue, std::weak_ptr<int> alive)
{
    // The module's code is given the thread side, which this thread holds until it returns; the
    // handle (self) may be gone by the time a task of the module's returns, and is reached only on
    // the UI thread, while it lives.
    tCurrentWorker = side.get();
    std::unique_ptr<WorkerMain> main;
    bool failed = false;
    std::string failure;
    try {
        main.reset(queue->module->entry()());
        if (main) {
            main->run(*side, false);
        } else {
            failed = true;
            failure = "the entry gave no main class";
        }
    } catch (...) {
        failed = true;
        failure = whatOf(std::current_exception());
    }
    if (failed) {
        // As if the module had not loaded: the worker takes no messages, and what waits is dropped.
        const std::string error = "module's main class failed on the worker's thread: " + queue->module->path() +
                                  " (" + failure + ")";
        trace("worker: " + error);
        {
            std::lock_guard<std::mutex> lock(queue->mutex);
            queue->quit = true;
        }
        Platform::postToCurrent([self, alive, module = queue->module, error] {
            if (module->mLoader && !module->mLoaderAlive.expired())
                module->mLoader->failedOnWorker(module, error);
            if (alive.expired())
                return;
            Event e(EventType::Error);
            self->dispatch(e);
        });
    } else {
        Platform::postToCurrent([self, alive] {
            if (alive.expired())
                return;
            Event e(EventType::WorkerState);
            self->dispatch(e);
        });
    }
    // One task (one message event) at a time, in order, until the worker ends.
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            queue->wake.wait(lock, [&] { return queue->quit || !queue->tasks.empty(); });
            if (queue->quit)
                break;
            task = std::move(queue->tasks.front());
            queue->tasks.pop_front();
        }
        task();
    }
    // The listeners that the module's code put on our channels go before that code is released.
    main.reset();
    std::vector<MessageChannelPtr> received;
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        received = queue->received;
        queue->tasks.clear();
    }
    for (auto& c : received) {
        c->dropListeners();
        if (failed) {
            std::lock_guard<std::mutex> lock(c->mMutex);
            c->mQueue.clear();
            c->mDropping = false;
        }
    }
    tCurrentWorker = nullptr;
    {
        std::lock_guard<std::mutex> lock(queue->mutex);
        queue->done = true;
    }
    queue->ended.notify_all();
}

} // namespace platform
