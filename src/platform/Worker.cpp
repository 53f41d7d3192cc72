#include "platform/Worker.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/Platform.h"

namespace platform {

namespace {
thread_local Worker* tCurrentWorker = nullptr;
}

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
    // The message and its event go under one lock, so that a receiver being handed the channel at
    // this moment counts the message exactly once.
    std::lock_guard<std::mutex> lock(mMutex);
    mQueue.push_back(message);  // a copy: later changes on the sender's side do not travel
    notifyReceiver();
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
            // RTLD_NODELETE: code of the module may still be referenced by listeners when it closes.
            void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (!handle) {
                const char* why = dlerror();
                error = "not a module: " + file + (why ? std::string(" (") + why + ")" : std::string());
            } else {
                void* sym = dlsym(handle, WORKER_ENTRY_SYMBOL);
                if (!sym) {
                    error = "module has no entry " + std::string(WORKER_ENTRY_SYMBOL) + ": " + file;
                    dlclose(handle);
                } else {
                    module->mHandle = handle;
                    module->mEntry = reinterpret_cast<WorkerEntry>(sym);
                }
            }
        }
        Platform::postToCurrent([this, alive, module, error] {
            if (alive.expired())
                return;
            if (!error.empty()) {
                // The program's one worker is the game's recognizer: without it no answer is read.
                notice("the recognition worker could not be loaded (" + error + "); the game reads no answers");
                mError = error;
                Event e(EventType::Error);
                dispatch(e);
                return;
            }
            // The main class's first instance, on the UI thread.
            module->mPrimordialMain.reset(module->mEntry());
            mModule = module;
            Event e(EventType::Complete);
            dispatch(e);
        });
    });
}

// --- Worker ---

Worker::Worker(ModulePtr module) : mModule(std::move(module)) {}

Worker::~Worker()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQuit = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
    for (auto& c : mReceived) {
        std::lock_guard<std::mutex> lock(c->mMutex);
        if (c->mReceiverWorker == this)
            c->mReceiverWorker = nullptr;
    }
}

void Worker::setSharedProperty(const std::string& name, MessageChannelPtr channel)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mShared[name] = std::move(channel);
}

MessageChannelPtr Worker::getSharedProperty(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    auto it = mShared.find(name);
    return it == mShared.end() ? nullptr : it->second;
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
        if (channel->mReceiverWorker == this)
            return;
        channel->mReceiverWorker = this;
        waiting = channel->mQueue.size();
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReceived.push_back(channel);
    }
    // Messages sent before the channel was handed over are announced here, one event each.
    for (size_t i = 0; i < waiting; ++i)
        post([c = channel] { c->dispatchMessageEvent(); });
}

void Worker::start()
{
    if (mStarted || !mModule || !mModule->entry())
        return;
    mStarted = true;
    mThread = std::thread([this] { loop(); });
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
        std::lock_guard<std::mutex> lock(mMutex);
        if (mQuit)
            return;
        mTasks.push_back(std::move(task));
    }
    mWake.notify_one();
}

void Worker::loop()
{
    tCurrentWorker = this;
    std::unique_ptr<WorkerMain> main(mModule->entry()());
    if (main)
        main->run(*this, false);
    std::weak_ptr<int> alive = mAlive;
    Platform::postToCurrent([this, alive] {
        if (alive.expired())
            return;
        Event e(EventType::WorkerState);
        dispatch(e);
    });
    // One task (one message event) at a time, in order, until the worker ends.
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mQuit || !mTasks.empty(); });
            if (mQuit)
                break;
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        task();
    }
    // The listeners that the module's code put on our channels go before that code is released.
    main.reset();
    std::vector<MessageChannelPtr> received;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        received = mReceived;
        mTasks.clear();
    }
    for (auto& c : received)
        c->dropListeners();
    tCurrentWorker = nullptr;
}

} // namespace platform
