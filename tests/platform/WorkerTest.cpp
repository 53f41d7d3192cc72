// Worker modules: loading on a background thread, the two roles of the main class, channels that
// copy, replies in order from the worker's own thread, every load error (a main class that throws
// among them), and a worker stuck in its module's code.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Worker.h"
#include "support/Watchdog.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

// How often a line was traced.
long countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

struct Workers : HeadlessFixture {
    // Loads a module and waits (real time) until Complete or Error arrives; true on Complete.
    bool loadModule(ModuleLoader& loader, const std::string& path)
    {
        bool done = false, ok = false;
        int c = loader.listenFunction(EventType::Complete, [&](Event&) { done = ok = true; });
        int e = loader.listenFunction(EventType::Error, [&](Event&) { done = true; });
        loader.load(path);
        EXPECT_TRUE(hp().runUntil([&] { return done; }));
        loader.unlistenFunction(c);
        loader.unlistenFunction(e);
        return ok;
    }
    std::filesystem::path scratch()
    {
        auto p = std::filesystem::path(hp().dataFolder()) / "modules";
        std::filesystem::create_directories(p);
        return p;
    }
};

TEST_F(Workers, ModuleAnswersOnItsOwnThreadInOrderWithCopies)
{
    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "test_worker_module")) << loader.error();
    ASSERT_TRUE(loader.module());
    EXPECT_TRUE(hp().hasTrace("echo module loaded")) << "the main class's first instance, on the UI thread";
    EXPECT_FALSE(hp().hasTrace("echo module started"));

    auto worker = std::make_shared<Worker>(loader.module());
    auto in = MessageChannel::create();
    auto out = MessageChannel::create();
    worker->setSharedProperty("in", in);
    worker->setSharedProperty("out", out);
    EXPECT_EQ(worker->getSharedProperty("in"), in);
    EXPECT_EQ(worker->getSharedProperty("none"), nullptr);
    bool started = false;
    worker->listenFunction(EventType::WorkerState, [&](Event&) { started = true; });
    std::vector<Value> replies;
    out->listenFunction(EventType::ChannelMessage, [&](Event&) {
        EXPECT_TRUE(Worker::isPrimordial()) << "replies arrive on the UI thread";
        replies.push_back(out->receive());
    });

    // Sent before the worker runs: the messages wait in the channel.
    Value first = Value::ints({1, 2, 3});
    in->send(first);
    first.list().clear();  // the channel holds a copy
    worker->start();
    ASSERT_TRUE(hp().runUntil([&] { return started; }));
    EXPECT_TRUE(hp().hasTrace("echo module started"));
    for (int i = 2; i <= 20; ++i)
        in->send(Value::ints({i}));
    ASSERT_TRUE(hp().runUntil([&] { return replies.size() == 20; }));

    std::string uiThread = std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    for (size_t i = 0; i < replies.size(); ++i) {
        const Value::List& r = replies[i].list();
        ASSERT_EQ(r.size(), 4u);
        EXPECT_FALSE(r[0].boolean()) << "handled off the UI thread";
        EXPECT_EQ(r[2].toInt(), static_cast<int>(i) + 1) << "one at a time, in order";
        EXPECT_NE(r[3].string(), uiThread);
        std::vector<int> got;
        ASSERT_TRUE(r[1].asInts(got));
        std::vector<int> sent = i == 0 ? std::vector<int>{1, 2, 3} : std::vector<int>{static_cast<int>(i) + 1};
        EXPECT_EQ(got, sent);
    }
    EXPECT_FALSE(out->messageAvailable());
    EXPECT_TRUE(out->receive().isNull());
    worker.reset();  // joins the thread
}

TEST_F(Workers, MessagesSentWhileTheWorkerTakesItsChannelAreHandledOnceOnItsThread)
{
    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "test_worker_module"));
    for (bool madeWithTheWorker : {false, true}) {
        SCOPED_TRACE(madeWithTheWorker ? "channel made with the worker" : "channel taken when the worker starts");
        auto worker = std::make_shared<Worker>(loader.module());
        auto in = madeWithTheWorker ? MessageChannel::create(worker.get()) : MessageChannel::create();
        auto out = MessageChannel::create();
        worker->setSharedProperty("in", in);
        worker->setSharedProperty("out", out);
        std::vector<Value> replies;
        out->listenFunction(EventType::ChannelMessage, [&](Event&) { replies.push_back(out->receive()); });
        worker->start();
        // At once, while the worker's thread may still be taking the channel over; the UI thread
        // runs its queue only when the worker listens.
        for (int i = 1; i <= 40; ++i)
            in->send(Value(i));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(hp().runUntil([&] { return replies.size() >= 40; }));
        hp().runUntil([] { return false; }, 20);
        ASSERT_EQ(replies.size(), 40u);
        for (size_t i = 0; i < replies.size(); ++i) {
            const Value::List& r = replies[i].list();
            EXPECT_FALSE(r[0].boolean()) << "never handled on the UI thread";
            EXPECT_EQ(r[1].toInt(), static_cast<int>(i) + 1);
            EXPECT_EQ(r[2].toInt(), static_cast<int>(i) + 1) << "each message once";
        }
    }
}

TEST_F(Workers, LoadErrorsNeverCrash)
{
    auto dir = scratch();
    std::ofstream(dir / "broken.so") << "this is not a shared library";
    hp().setModuleFolder(dir.string());

    ModuleLoader loader;
    EXPECT_FALSE(loadModule(loader, "missing"));
    EXPECT_NE(loader.error().find("not found"), std::string::npos) << loader.error();
    EXPECT_FALSE(loader.module());

    EXPECT_FALSE(loadModule(loader, "broken"));
    EXPECT_NE(loader.error().find("not a module"), std::string::npos) << loader.error();

    // A real shared library without the entry function: a copy of a small system library.
    void* libdl = dlopen("libdl.so.2", RTLD_NOW);
    link_map* map = nullptr;
    if (libdl && dlinfo(libdl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) {
        std::filesystem::copy_file(map->l_name, dir / "noentry.so");
        EXPECT_FALSE(loadModule(loader, "noentry"));
        EXPECT_NE(loader.error().find("no entry"), std::string::npos) << loader.error();
        // Closed again: left loaded, it would answer the next open of the library's name.
        EXPECT_EQ(dlopen((dir / "noentry.so").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    } else {
        ADD_FAILURE() << "no small system library to copy";
    }
    if (libdl)
        dlclose(libdl);

    // Each failure tells the user in one line why the game reads no answers.
    const std::vector<std::string> notices = hp().notices();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].rfind("the recognition worker could not be loaded (module file not found: ", 0), 0u) << notices[0];
    EXPECT_NE(notices[0].find("); the game reads no answers"), std::string::npos) << notices[0];
    EXPECT_NE(notices[2].find("no entry"), std::string::npos) << notices[2];

    hp().setModuleFolder(std::string(dir.string()) + "/empty-folder");
    EXPECT_FALSE(loadModule(loader, "test_worker_module"));
}

TEST_F(Workers, AModuleStaysLoadedAfterItsLoaderAndWorkerAreGone)
{
    // Listeners may still point into its code when it closes.
    {
        ModuleLoader loader;
        ASSERT_TRUE(loadModule(loader, "test_worker_module")) << loader.error();
        Worker worker(loader.module());
    }
    const std::string file = std::string(PONDREL_TEST_MODULE_DIR) + "/test_worker_module.so";
    void* still = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr);
    if (still)
        dlclose(still);
}

TEST_F(Workers, ALoaderOrWorkerGoneBeforeItsReplyIsSafe)
{
    {
        ModuleLoader loader;
        loader.load("test_worker_module");
    }  // joined; its reply is dropped
    hp().runUntil([] { return false; }, 50);

    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "test_worker_module"));
    {
        auto worker = std::make_shared<Worker>(loader.module());
        auto in = MessageChannel::create();
        auto out = MessageChannel::create();
        worker->setSharedProperty("in", in);
        worker->setSharedProperty("out", out);
        worker->start();
        for (int i = 0; i < 50; ++i)
            in->send(Value(i));
    }  // destroyed with messages in flight
    hp().runUntil([] { return false; }, 50);
    SUCCEED();
}

// Workers that go wrong: a main class that throws as it is built, on the UI thread (the entry) or on
// the worker's thread, is a failed load; a worker stuck in its module's code is waited for a bounded
// time when it stops and then left running, safely, however late it comes back.
struct WorkerFailures : Workers {
    using Clock = std::chrono::steady_clock;
    static double msSince(Clock::time_point t0)
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    // A started worker of the stuck module, stuck in the handler of its first message on in.
    WorkerPtr stuckWorker(ModuleLoader& loader, MessageChannelPtr& in)
    {
        auto worker = std::make_shared<Worker>(loader.module());
        in = MessageChannel::create(worker.get());
        worker->setSharedProperty("in", in);
        worker->start();
        hp().clearTraces();
        in->send(Value(1));
        if (!hp().runUntil([&] { return hp().hasTrace("stuck module stuck"); }))
            return nullptr;
        return worker;
    }
    // Lets the stuck module's workers go on, and waits until one has ended.
    void releaseStuckWorkers()
    {
        void* handle = dlopen((testModuleFolder() + "/StuckWorkerModule.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        auto release = reinterpret_cast<void (*)()>(dlsym(handle, "stuck_worker_release"));
        ASSERT_NE(release, nullptr);
        release();
        dlclose(handle);
        EXPECT_TRUE(hp().runUntil([&] { return hp().hasTrace("stuck module ended"); }));
    }
    // The calls on their workers that the stuck module's released workers had answered as before.
    static int stuckCallsAnswered()
    {
        void* handle = dlopen((testModuleFolder() + "/StuckWorkerModule.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        auto answered = handle ? reinterpret_cast<int (*)()>(dlsym(handle, "stuck_worker_answered")) : nullptr;
        const int n = answered ? answered() : -1;
        if (handle)
            dlclose(handle);
        return n;
    }
};

TEST_F(WorkerFailures, AnEntryThatThrowsIsALoadError)
{
    ModuleLoader loader;
    EXPECT_FALSE(loadModule(loader, "ThrowingEntryModule"));
    EXPECT_FALSE(loader.module());
    EXPECT_NE(loader.error().find("module entry failed"), std::string::npos) << loader.error();
    EXPECT_NE(loader.error().find("the entry refuses"), std::string::npos) << loader.error();

    // The loader and the program go on: the next module loads.
    EXPECT_TRUE(loadModule(loader, "test_worker_module")) << loader.error();
}

TEST_F(WorkerFailures, AnEntryThatGivesNoMainClassIsALoadError)
{
    // On the UI thread as the module loads: the load fails with the one line of every failed load.
    ModuleLoader loader;
    EXPECT_FALSE(loadModule(loader, "NullEntryModule"));
    EXPECT_FALSE(loader.module());
    EXPECT_NE(loader.error().find("module entry gave no main class"), std::string::npos) << loader.error();
    ASSERT_EQ(hp().notices().size(), 1u);
    EXPECT_EQ(hp().notices()[0].rfind("the recognition worker could not be loaded (module entry gave no main class", 0), 0u)
        << hp().notices()[0];

    // On the worker's thread, after the load was reported complete: it fails then.
    ASSERT_TRUE(loadModule(loader, "NullWorkerMainModule")) << loader.error();
    auto worker = std::make_shared<Worker>(loader.module());
    bool failed = false;
    worker->listenFunction(EventType::Error, [&](Event&) { failed = true; });
    worker->start();
    ASSERT_TRUE(hp().runUntil([&] { return failed; }));
    EXPECT_FALSE(loader.module());
    EXPECT_NE(loader.error().find("the entry gave no main class"), std::string::npos) << loader.error();
    EXPECT_EQ(hp().notices().size(), 2u);
}

TEST_F(WorkerFailures, AMainClassThatThrowsOnTheWorkersThreadIsALoadErrorAndTakesNoMessages)
{
    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "ThrowingWorkerModule")) << loader.error();
    EXPECT_TRUE(hp().hasTrace("throwing module loaded"));
    int loaderErrors = 0;
    loader.listenFunction(EventType::Error, [&](Event&) { ++loaderErrors; });

    auto worker = std::make_shared<Worker>(loader.module());
    auto in = MessageChannel::create(worker.get());
    worker->setSharedProperty("in", in);
    in->send(Value(1));  // waiting when the worker fails
    bool failed = false, started = false;
    worker->listenFunction(EventType::Error, [&](Event&) { failed = true; });
    worker->listenFunction(EventType::WorkerState, [&](Event&) { started = true; });
    worker->start();
    ASSERT_TRUE(hp().runUntil([&] { return failed; }));
    EXPECT_FALSE(started);
    EXPECT_EQ(loaderErrors, 1) << "the load counts as failed";
    EXPECT_FALSE(loader.module());
    EXPECT_NE(loader.error().find("the worker's constructor refuses"), std::string::npos) << loader.error();

    // What waited is dropped, and what comes later is not kept.
    EXPECT_FALSE(in->messageAvailable());
    in->send(Value(2));
    EXPECT_FALSE(in->messageAvailable());
    EXPECT_TRUE(worker->stop(100));
    worker.reset();
    hp().runUntil([] { return false; }, 20);
    EXPECT_EQ(loaderErrors, 1);
}

TEST_F(WorkerFailures, AStuckWorkerIsLeftRunningAfterTheWaitAndEndsSafelyWhenItComesBack)
{
    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "StuckWorkerModule")) << loader.error();
    {
        MessageChannelPtr in;
        WorkerPtr worker = stuckWorker(loader, in);
        ASSERT_TRUE(worker);
        in->send(Value(2));  // waits behind the endless first one
        const Clock::time_point t0 = Clock::now();
        {
            Watchdog guard("stopping a stuck worker", std::chrono::seconds(30));
            EXPECT_FALSE(worker->stop(200));
        }
        EXPECT_GE(msSince(t0), 200);
        EXPECT_TRUE(hp().hasTrace("worker: its thread did not end within 200 ms; left running"));
        in->send(Value(3));  // for a worker that takes no more: dropped, never handled
        // Going now waits no more: it was asked and let go.
        Watchdog guard("a worker let go", std::chrono::seconds(30));
        worker.reset();
    }
    // The thread comes back long after its worker has gone and keeps calling the worker its module
    // was given: it answers as before, and the thread ends on its own queue.
    const int answeredBefore = stuckCallsAnswered();
    releaseStuckWorkers();
    EXPECT_EQ(stuckCallsAnswered() - answeredBefore, 200);

    // A worker going while stuck waits about two seconds on its own.
    MessageChannelPtr in;
    WorkerPtr worker = stuckWorker(loader, in);
    ASSERT_TRUE(worker);
    const Clock::time_point t0 = Clock::now();
    {
        Watchdog guard("a stuck worker going", std::chrono::seconds(30));
        worker.reset();
    }
    EXPECT_GE(msSince(t0), Worker::STOP_TIMEOUT_MS);
    releaseStuckWorkers();

    // A worker that is not stuck is joined at once.
    ModuleLoader echo;
    ASSERT_TRUE(loadModule(echo, "test_worker_module"));
    auto fine = std::make_shared<Worker>(echo.module());
    fine->start();
    ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("echo module started"); }));
    Watchdog guard("an idle worker's stop", std::chrono::seconds(30));
    EXPECT_TRUE(fine->stop());
}

TEST_F(Workers, AFullChannelDropsWhatComesWithOneTraceLineUntilItIsReadEmpty)
{
    // A sender that never stops, as a module flooding its replies: the channel keeps CAPACITY
    // messages and one event for each, and says once that it drops the rest.
    auto c = MessageChannel::create();
    size_t events = 0;
    c->listenFunction(EventType::ChannelMessage, [&](Event&) { ++events; });
    std::thread flood([&] {
        for (int i = 0; i < 10000; ++i)
            c->send(Value(i));
    });
    flood.join();
    const std::string told = "message channel: " + std::to_string(MessageChannel::CAPACITY) +
                             " messages wait unread; what comes is dropped until they are read";
    EXPECT_EQ(countOf(hp().traces(), told), 1);
    hp().runUntil([&] { return events == MessageChannel::CAPACITY && !hp().hasQueuedTasks(); });
    EXPECT_EQ(events, MessageChannel::CAPACITY) << "one event per message kept";
    // The oldest are kept, in order; read empty, the channel takes messages again.
    for (size_t i = 0; i < MessageChannel::CAPACITY; ++i)
        ASSERT_EQ(c->receive().toInt(), static_cast<int>(i));
    EXPECT_FALSE(c->messageAvailable());
    c->send(Value(-1));
    EXPECT_EQ(c->receive().toInt(), -1);
    // Read one short of empty, a full channel still drops, and says no more.
    for (size_t i = 0; i <= MessageChannel::CAPACITY; ++i)
        c->send(Value(0));
    c->receive();
    c->send(Value(1));
    c->send(Value(2));
    EXPECT_EQ(countOf(hp().traces(), told), 2);
}

TEST(MessageChannelAlone, QueueWithoutAPlatformIsPlain)
{
    auto c = MessageChannel::create();
    c->send(Value("a"));  // no platform: nobody is told, the message waits
    EXPECT_TRUE(c->messageAvailable());
    EXPECT_EQ(c->receive().string(), "a");
    EXPECT_TRUE(Worker::isPrimordial());
    EXPECT_EQ(Worker::current(), nullptr);
}

} // namespace
