// The game engine's loading of the recognition worker: each way a load fails leaves a trace and no
// worker; a loaded module gives a worker that waits unstarted; at the end the worker's thread is
// joined and the module closed.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/ZV_EngineFixture.h"
#include "utils/RecognitionMessages.h"

namespace {

class ZV_GameEngineWorker : public ZV_EngineFixture {
protected:
    // A module folder of the test's own, with the folders where the worker's module file belongs.
    std::string moduleFolder(const std::string& name)
    {
        const std::filesystem::path dir = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(dir / "zorvel" / "workers");
        return dir.string();
    }
    // The file of a small system library. Found once: a loaded copy stays open under the library's
    // name, and a later look-up by that name would find the copy.
    static const std::string& systemLibrary()
    {
        static const std::string path = [] {
            std::string found;
            void* libdl = dlopen("libdl.so.2", RTLD_NOW);
            link_map* map = nullptr;
            if (libdl && dlinfo(libdl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
                found = map->l_name;
            if (libdl)
                dlclose(libdl);
            return found;
        }();
        return path;
    }
    static std::filesystem::path moduleFile(const std::string& dir)
    {
        return std::filesystem::path(dir) / "zorvel" / "workers" / "VectorCollector.so";
    }
};

TEST_F(ZV_GameEngineWorker, EveryFailedLoadTracesAnErrorAndLeavesNoWorker)
{
    const std::string empty = moduleFolder("empty");
    const std::string garbage = moduleFolder("garbage");
    std::ofstream(moduleFile(garbage)) << "this is not a module";
    // A real shared library without the entry: a copy of a small system library.
    const std::string noEntry = moduleFolder("noentry");
    ASSERT_FALSE(systemLibrary().empty());
    std::filesystem::copy_file(systemLibrary(), moduleFile(noEntry));

    for (const std::string& dir : {empty, garbage, noEntry}) {
        SCOPED_TRACE(dir);
        boot("en", dir);
        EXPECT_FALSE(waitForLoad());
        hp().runUntil([] { return false; }, 20);
        ASSERT_EQ(hp().notices().size(), 1u) << "one line for the user";
        EXPECT_EQ(hp().traces(), (std::vector<std::string>{hp().notices()[0], "workerLoadError()"}));
        EXPECT_FALSE(engine->mVCWorker);
    }
}

TEST_F(ZV_GameEngineWorker, TheLoadedModuleGivesAWorkerThatWaitsForTheBoard)
{
    boot("en", PONDREL_BINARY_DIR);
    EXPECT_FALSE(engine->mVCWorker) << "the load ends later, never during start-up";
    ASSERT_TRUE(waitForLoad());
    hp().runUntil([] { return false; }, 20);
    EXPECT_EQ(hp().traces(), (std::vector<std::string>{"VC Worker LOADED", "workerLoadComplete()"}));
    EXPECT_TRUE(engine->mVCWorker);
    engine->handOverWorker();  // no board yet: nothing happens
    hp().runUntil([] { return false; }, 20);
    EXPECT_FALSE(hp().hasTrace("VC Worker STARTED"));
}

TEST_F(ZV_GameEngineWorker, AtTheEndTheWorkerIsJoinedAndTheModuleClosedAlsoWithARequestInFlight)
{
    boot("en", PONDREL_BINARY_DIR);
    ASSERT_TRUE(waitForLoad());
    // The board's part of the start, done by hand.
    auto in = platform::MessageChannel::create(engine->mVCWorker.get());
    auto out = platform::MessageChannel::create();
    engine->mVCWorker->setSharedProperty("workerToMain", out);
    engine->mVCWorker->setSharedProperty("mainToWorker", in);
    engine->mVCWorker->start();
    in->send(recognitionRequestToValue({}));
    ASSERT_TRUE(hp().runUntil([&] { return out->messageAvailable(); }));
    in->send(recognitionRequestToValue({}));

    std::weak_ptr<platform::Worker> worker = engine->mVCWorker;
    std::weak_ptr<platform::Module> module = ZV_GameEngineProbe::loader(*engine).module();
    ASSERT_FALSE(module.expired());
    shutDown();
    EXPECT_TRUE(worker.expired());
    EXPECT_TRUE(module.expired());
}

TEST_F(ZV_GameEngineWorker, AnEngineGoneBeforeItsLoadEndedIsSafe)
{
    boot("en", PONDREL_BINARY_DIR);
    shutDown();  // the loader's thread is joined and its outcome dropped
    hp().runUntil([] { return false; }, 20);
    EXPECT_FALSE(hp().hasTrace("workerLoadComplete()"));
    EXPECT_FALSE(hp().hasTrace("workerLoadError()"));
}

} // namespace
