// Workers that go wrong: a main class that throws as it is built, on the UI thread (the entry) or
// on the worker's thread, is a failed load; a worker stuck in its module's code is waited for a
// bounded time when it stops and then left running, safely, however late it comes back.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <string>

#include "platform/Worker.h"
#include "support/HangGuard.h"
#include "support/HeadlessFixture.h"

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct WorkerFailures : HeadlessFixture {
    // Loads a module and waits (real time) for its first outcome; true on Complete.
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
        auto worker = std::make_shared<Worker>(loader.module());
        auto in = MessageChannel::create(worker.get());
        worker->setSharedProperty("in", in);
        worker->start();
        in->send(Value(1));
        in->send(Value(2));  // waits behind the endless first one
        ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("stuck module stuck"); }));

        const Clock::time_point t0 = Clock::now();
        {
            HangGuard guard(30);
            EXPECT_FALSE(worker->stop(200));
        }
        EXPECT_GE(msSince(t0), 200);
        EXPECT_TRUE(hp().hasTrace("worker: its thread did not end within 200 ms; left running"));
        in->send(Value(3));  // for a worker that takes no more: dropped, never handled
        // Going now waits no more: it was asked and let go.
        HangGuard guard(30);
        worker.reset();
    }
    // The thread comes back long after its worker has gone: it ends on its own queue.
    releaseStuckWorkers();
}

TEST_F(WorkerFailures, AWorkerGoingWhileStuckWaitsAboutTwoSeconds)
{
    ModuleLoader loader;
    ASSERT_TRUE(loadModule(loader, "StuckWorkerModule")) << loader.error();
    auto worker = std::make_shared<Worker>(loader.module());
    auto in = MessageChannel::create(worker.get());
    worker->setSharedProperty("in", in);
    worker->start();
    in->send(Value(1));
    ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("stuck module stuck"); }));
    const Clock::time_point t0 = Clock::now();
    {
        HangGuard guard(30);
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
    HangGuard guard(30);
    EXPECT_TRUE(fine->stop());
}

} // namespace
