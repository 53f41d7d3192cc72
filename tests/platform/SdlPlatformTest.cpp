// The SDL platform under the dummy video and audio drivers: SDL events pushed into SDL's own queue go
// through the real event handling of a step.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSoundBackend.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object and puts the old value back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        if (mOld) {
            setenv(mName.c_str(), mOld->c_str(), 1);
        } else {
            unsetenv(mName.c_str());
        }
    }

private:
    std::string mName;
    std::optional<std::string> mOld;
};

// The threads SDL runs sound on (named SDLAudio...) now, and the times they have woken so far.
struct AudioThreads {
    int count = 0;
    long wakeUps = 0;
};

AudioThreads audioThreads()
{
    AudioThreads a;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) != 0) continue;
        ++a.count;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            long n = 0;
            if (std::sscanf(line.c_str(), "voluntary_ctxt_switches: %ld", &n) == 1 ||
                std::sscanf(line.c_str(), "nonvoluntary_ctxt_switches: %ld", &n) == 1)
                a.wakeUps += n;
        }
    }
    return a;
}

struct Seen {
    EventType type;
    double x;
    double y;
};

class SdlPlatformTest : public ::testing::Test {
protected:
    SdlPlatformTest()
        : mHome(fs::temp_directory_path() / ("pondrel-sdl-" + std::to_string(::getpid()))),
          mDataHome("XDG_DATA_HOME", mHome.c_str()), mVideo("SDL_VIDEODRIVER", "dummy")
    {
    }
    ~SdlPlatformTest() override
    {
        std::error_code ec;
        fs::remove_all(mHome, ec);
    }

    void open()
    {
        app = std::make_unique<SdlPlatform>();
        // A 200 x 100 target at (100, 100) that records its pointer events in stage coordinates.
        target = std::make_shared<Container>();
        target->x = 100;
        target->y = 100;
        auto picture = std::make_shared<Picture>("target", 200, 100, [](PixelBuffer& p) { p.fill(0xFF3080FF); });
        target->addChild(std::make_shared<Bitmap>(picture));
        app->stage().addChild(target);
        for (EventType type : {EventType::PointerDown, EventType::PointerMove, EventType::PointerUp, EventType::PointerOut,
                               EventType::Click}) {
            target->listenFunction(type, [this](Event& e) {
                auto& p = static_cast<PointerEvent&>(e);
                seen.push_back({e.type, p.stageX, p.stageY});
            });
        }
        for (EventType type : {EventType::KeyDown, EventType::Activate, EventType::Deactivate, EventType::Resize}) {
            app->listenFunction(type, [this](Event& e) {
                appEvents.push_back(e.type);
                if (e.type == EventType::KeyDown) keys.push_back(static_cast<KeyEvent&>(e).keyCode);
            });
        }
    }

    void push(SDL_Event e)
    {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = app->windowId();
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void mouseMove(int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = app->windowId();
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    // A finger at a place given in window fractions, as SDL reports it.
    void finger(Uint32 type, float fx, float fy, SDL_FingerID id = 1, SDL_TouchID touch = 7)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = fx;
        e.tfinger.y = fy;
        e.tfinger.windowID = app->windowId();
        push(e);
    }
    void window(Uint8 event, int data1 = 0, int data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = app->windowId();
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        push(e);
    }
    void key(SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = app->windowId();
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        push(e);
    }
    void appEvent(Uint32 type)
    {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
    std::vector<EventType> seenTypes() const
    {
        std::vector<EventType> types;
        for (const Seen& s : seen) types.push_back(s.type);
        return types;
    }
    // Steps (in real time) until pred holds or two seconds passed.
    template <class Pred>
    bool stepUntil(Pred pred)
    {
        for (int i = 0; i < 400 && !pred(); ++i) {
            app->step();
            SDL_Delay(5);
        }
        return pred();
    }

    // Steps the loop for about ms milliseconds; true when no audio thread woke meanwhile.
    bool audioStaysAsleep(int ms)
    {
        const AudioThreads before = audioThreads();
        for (int t = 0; t < ms; t += 10) {
            app->step();
            SDL_Delay(10);
        }
        const AudioThreads after = audioThreads();
        return after.count == 0 || after.wakeUps == before.wakeUps;
    }
    std::shared_ptr<SoundData> tone(const char* name, int ms)
    {
        auto sound = std::make_shared<SoundData>();
        sound->name = name;
        sound->samples.resize(static_cast<size_t>(44100 * ms / 1000 * 2));
        for (size_t i = 0; i < sound->samples.size(); ++i) sound->samples[i] = static_cast<int16_t>(1 + i % 20000);
        return sound;
    }

    fs::path mHome;
    ScopedEnv mDataHome;
    ScopedEnv mVideo;
    std::unique_ptr<SdlPlatform> app;
    std::shared_ptr<Container> target;
    std::vector<Seen> seen;
    std::vector<EventType> appEvents;
    std::vector<int> keys;
};

using E = EventType;

} // namespace

TEST_F(SdlPlatformTest, OpensTheWindowAndItsFolders)
{
    open();
    EXPECT_EQ(app->screenWidth(), 1280);
    EXPECT_EQ(app->screenHeight(), 800);
    const fs::path data = app->dataFolder();
    EXPECT_EQ(data.parent_path().parent_path(), mHome);  // <data home>/<org>/<app>
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_NE(app->dataFolder().back(), '/');
    EXPECT_EQ(fs::path(app->moduleFolder()), fs::canonical("/proc/self/exe").parent_path());

    app->store("prefs").set("k", 1);
    app->store("prefs").write();
    EXPECT_TRUE(fs::exists(data / "prefs.json"));
}

TEST_F(SdlPlatformTest, TheWindowsClassNamesAreLentToSdlAndTheUsersOwnAreKept)
{
    // SDL takes the class names from the environment; programs started later (the URL handler)
    // must not inherit ours, and a name the user set there stays as it was. (The window tests
    // check the class the window carries.)
    ScopedEnv none("SDL_VIDEO_X11_WMCLASS", nullptr);
    ScopedEnv users("SDL_VIDEO_WAYLAND_WMCLASS", "users.own.Id");
    app = std::make_unique<SdlPlatform>(1280, 800, "Pondrel", "org.pondrel.Pondrel");
    EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
    EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "users.own.Id");
}

TEST_F(SdlPlatformTest, WithoutADataFolderTheStoresLiveInMemoryAndTheWorkingFolderIsNotTouched)
{
    // The data home is a file, so no folder can be made inside it (for root too). The program is
    // started from a folder that holds a store file of the same name, which it must not read.
    const fs::path work = mHome / "work";
    const fs::path file = mHome / "data-home-is-a-file";
    fs::create_directories(work);
    std::ofstream(file) << "x";
    std::ofstream(work / "appData.json") << R"({"k": 7})";
    ScopedEnv dataHome("XDG_DATA_HOME", file.c_str());
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    const fs::path before = fs::current_path();
    fs::current_path(work);

    ::testing::internal::CaptureStderr();
    open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("no data folder (", 0), 0u) << said;
    EXPECT_NE(said.find("running on defaults"), std::string::npos) << said;
    EXPECT_EQ(app->dataFolder(), "");

    KeyValueStore& store = app->store("appData");
    EXPECT_FALSE(store.has("k")) << "the working folder's file is not read";
    EXPECT_FALSE(store.writable());
    store.set("gameProgress", Value::ints({1, 2}));
    EXPECT_FALSE(store.write());
    std::vector<int> kept;
    EXPECT_TRUE(store.get("gameProgress")->asInts(kept));
    EXPECT_EQ(kept, (std::vector<int>{1, 2})) << "held in memory";
    app->store("zorvelEmbedData").set("totalNumberOfStars", 3);
    window(SDL_WINDOWEVENT_MINIMIZED);  // the stores' write on going to the background
    app->step();
    app.reset();  // and on quit

    fs::current_path(before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"appData.json"});
    std::ifstream old(work / "appData.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), R"({"k": 7})");
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(SdlPlatformTest, MouseAndFirstFingerAreOnePointerAndSynthesizedEventsAreDropped)
{
    open();
    // What SDL makes of a touch (mouse events) and of the mouse (finger events) is not input.
    mouseButton(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_TOUCH_MOUSEID);
    mouseButton(SDL_MOUSEBUTTONUP, 150, 150, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 0.15f, 0.15f, 1, SDL_MOUSE_TOUCHID);
    finger(SDL_FINGERUP, 0.15f, 0.15f, 1, SDL_MOUSE_TOUCHID);
    app->step();
    EXPECT_TRUE(seen.empty());

    // The first finger is the pointer; a second finger and the mouse wait until it is lifted.
    finger(SDL_FINGERDOWN, 0.125f, 0.15f, 1);
    finger(SDL_FINGERDOWN, 0.2f, 0.2f, 2);
    mouseButton(SDL_MOUSEBUTTONDOWN, 250, 150);
    finger(SDL_FINGERUP, 0.2f, 0.2f, 2);
    finger(SDL_FINGERUP, 0.125f, 0.15f, 1);
    app->step();
    ASSERT_EQ(seenTypes(), (std::vector<E>{E::PointerDown, E::PointerUp, E::Click}));
    EXPECT_NEAR(seen[0].x, 160, 0.01);  // 0.125 x 1280
    EXPECT_NEAR(seen[0].y, 120, 0.01);  // 0.15 x 800

    seen.clear();
    mouseButton(SDL_MOUSEBUTTONDOWN, 250, 150);
    mouseButton(SDL_MOUSEBUTTONUP, 251, 152);
    app->step();
    ASSERT_EQ(seenTypes(), (std::vector<E>{E::PointerDown, E::PointerUp, E::Click}));
    EXPECT_DOUBLE_EQ(seen[1].x, 251);
    EXPECT_DOUBLE_EQ(seen[1].y, 152);
}

TEST_F(SdlPlatformTest, MovesAreCoalescedPerFrameAndLeavingTheWindowIsOut)
{
    open();
    for (int i = 0; i < 5; ++i) mouseMove(110 + 10 * i, 120);
    app->step();
    ASSERT_EQ(seenTypes(), (std::vector<E>{E::PointerMove}));
    EXPECT_DOUBLE_EQ(seen[0].x, 150);

    seen.clear();
    window(SDL_WINDOWEVENT_LEAVE);
    app->step();
    EXPECT_EQ(seenTypes(), (std::vector<E>{E::PointerOut}));
}

TEST_F(SdlPlatformTest, InputOfOneFrameArrivesInTheOrderItCame)
{
    // Keys among the pointer events keep their place, and only moves with nothing between them are
    // coalesced: a move never jumps a key or a button.
    open();
    app->listenFunction(EventType::KeyDown, [this](Event& e) {
        seen.push_back({e.type, 0, 0});
        e.preventDefault();
    });
    mouseMove(110, 120);
    mouseMove(120, 120);
    key(SDLK_ESCAPE);
    mouseMove(130, 120);
    mouseMove(140, 120);
    mouseButton(SDL_MOUSEBUTTONDOWN, 150, 150);
    mouseMove(160, 150);
    mouseButton(SDL_MOUSEBUTTONUP, 160, 150);
    key(SDLK_AC_BACK);
    app->step();
    ASSERT_EQ(seenTypes(), (std::vector<E>{E::PointerMove, E::KeyDown, E::PointerMove, E::PointerDown, E::PointerMove,
                                           E::PointerUp, E::Click, E::KeyDown}));
    EXPECT_DOUBLE_EQ(seen[0].x, 120);
    EXPECT_DOUBLE_EQ(seen[2].x, 140);
    EXPECT_DOUBLE_EQ(seen[4].x, 160);
    EXPECT_FALSE(app->quitRequested());
}

TEST_F(SdlPlatformTest, EscapeAndTheBackKeyArriveAsTheBackKeyCode)
{
    open();
    int prevent = 1;
    app->listenFunction(EventType::KeyDown, [&prevent](Event& e) {
        if (prevent > 0) {
            --prevent;
            e.preventDefault();
        }
    });
    key(SDLK_AC_BACK);   // prevented: no quit
    key(SDLK_ESCAPE, 1); // a repeat is not a new press
    key(SDLK_a);         // no other key is an event of the app
    app->step();
    EXPECT_EQ(keys, (std::vector<int>{KeyEvent::BACK_KEY}));
    EXPECT_FALSE(app->quitRequested());

    key(SDLK_ESCAPE);
    app->step();
    EXPECT_EQ(keys, (std::vector<int>{KeyEvent::BACK_KEY, KeyEvent::BACK_KEY}));
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(SdlPlatformTest, WindowAndAppEventsAreTheLifeCycle)
{
    open();
    app->step();
    EXPECT_TRUE(appEvents.empty());  // opening the window is no trip to the background
    app->store("appData").set("x", 5);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);
    app->step();
    EXPECT_TRUE(app->inBackground());
    EXPECT_FALSE(app->store("appData").hasPendingChanges());  // written on going to the background
    EXPECT_TRUE(fs::exists(fs::path(app->dataFolder()) / "appData.json"));
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    app->step();
    EXPECT_FALSE(app->inBackground());

    // Mobiles: the app events, each change once however many of them arrive.
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    appEvent(SDL_APP_DIDENTERBACKGROUND);
    appEvent(SDL_APP_WILLENTERFOREGROUND);
    app->step();
    EXPECT_TRUE(app->inBackground());
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    app->step();
    EXPECT_EQ(appEvents, (std::vector<E>{E::Deactivate, E::Activate, E::Deactivate, E::Activate}));

    appEvents.clear();
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 600);
    window(SDL_WINDOWEVENT_SIZE_CHANGED, 700, 0);
    app->step();
    EXPECT_EQ(appEvents, (std::vector<E>{E::Resize}));
    EXPECT_EQ(app->screenWidth(), 800);
    EXPECT_EQ(app->screenHeight(), 600);
}

TEST_F(SdlPlatformTest, QuitEndsTheLoopWritesTheStoresAndTheLastFrame)
{
    const fs::path shot = mHome / "last.png";
    fs::create_directories(mHome);
    ScopedEnv screenshot(SdlPlatform::SCREENSHOT_ENV, shot.c_str());
    open();
    app->store("appData").set("x", 7);
    appEvent(SDL_QUIT);
    app->run();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_FALSE(app->store("appData").hasPendingChanges());
    std::ifstream png(shot, std::ios::binary);
    char head[4] = {};
    png.read(head, 4);
    EXPECT_EQ(std::string(head + 1, 3), "PNG");
}

TEST_F(SdlPlatformTest, TheLoopSleepsBetweenFramesAtSixtyPerSecond)
{
    open();
    int frames = 0;
    app->listenFunction(EventType::EnterFrame, [&frames](Event&) { ++frames; });
    Timer stop(500, 1);
    stop.listenFunction(EventType::Timer, [this](Event&) { app->requestQuit(); });
    // The clock moves only in a step: one step first, or the timer would count from the platform's
    // construction, however long ago a busy machine made that.
    const Uint64 begin = SDL_GetTicks64();
    app->step();
    stop.start();
    app->run();
    const Uint64 took = SDL_GetTicks64() - begin;
    EXPECT_GE(took, 490u);
    // About 30; a loop that does not wait would run thousands.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 40);
}

TEST_F(SdlPlatformTest, AStillLoopSleepsUntilAPostedTaskASoundMadeElsewhereOrAQuitSignalWakesIt)
{
    // Nothing listens for frames and no timer runs: the loop sleeps in SDL's wait for events, and
    // only what the other thread does can end it (or the watchdog's quit event, which fails).
    struct Case {
        const char* what;
        std::function<void()> arrange;  // on the UI thread, before the loop runs
        std::function<void()> wake;     // on another thread, while it sleeps
    };
    std::atomic<bool> ran{false};
    auto sound = tone("made elsewhere", 30);
    auto pending = std::make_shared<SoundData>();
    SoundChannelPtr channel;
    const Case cases[] = {
        {"a task posted", [] {},
         [&] {
             Platform::postToCurrent([&] {
                 ran = true;
                 app->requestQuit();
             });
         }},
        {"a sound waited for, made on another thread",
         [&] {
             pending->name = sound->name;
             pending->setPending();
             channel = app->sound().play(pending);
             channel->listenFunction(EventType::SoundComplete, [&](Event&) {
                 ran = true;
                 app->requestQuit();
             });
         },
         [&] {
             pending->samples = sound->samples;
             pending->setReady();
         }},
        {"SIGTERM", [] {},
         [&] {
             ran = true;
             kill(getpid(), SIGTERM);
         }},
    };
    for (const Case& c : cases) {
        open();
        ran = false;
        c.arrange();
        std::mutex m;
        std::condition_variable cv;
        bool over = false;
        bool watchdog = false;
        std::thread other([&] {
            SDL_Delay(100);  // the loop is asleep by then
            c.wake();
            std::unique_lock<std::mutex> lock(m);
            if (!cv.wait_for(lock, std::chrono::seconds(5), [&] { return over; })) {
                watchdog = true;
                appEvent(SDL_QUIT);
            }
        });
        app->run();
        {
            std::lock_guard<std::mutex> lock(m);
            over = true;
        }
        cv.notify_all();
        other.join();
        EXPECT_TRUE(ran) << c.what;
        EXPECT_FALSE(watchdog) << c.what << " did not wake the loop";
        channel.reset();
        app.reset();
    }
}

TEST_F(SdlPlatformTest, AStallSkipsTheTimerBacklogInsteadOfFiringABurst)
{
    open();
    int ticks = 0;
    Timer timer(20, 0);
    timer.listenFunction(EventType::Timer, [&ticks](Event&) { ++ticks; });
    timer.start();
    // However late this first step comes on a busy machine, the stall below starts from it.
    app->step();
    const int before = ticks;
    SDL_Delay(400);  // some 20 ticks are due now
    app->step();
    EXPECT_EQ(ticks - before, 1) << "only the latest tick of the backlog fires";
    EXPECT_TRUE(stepUntil([&] { return ticks >= before + 3; }));  // and it goes on ticking
}

TEST_F(SdlPlatformTest, DeviceLanguageIsTheFirstPreferredLocaleElseEnglish)
{
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    open();
    struct Case {
        const char* lang;
        const char* language;
        const char* expected;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", nullptr, "de"}, Case{"ru_RU.UTF-8", "ru:en", "ru"}, Case{"C", nullptr, "en"},
                          Case{nullptr, nullptr, "en"}}) {
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv language("LANGUAGE", c.language);
        EXPECT_EQ(app->deviceLanguage(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(SdlPlatformTest, SoundsCompleteOnTheUiThreadAndStoppedOnesDoNot)
{
    open();
    ASSERT_TRUE(app->soundBackend().hasDevice());
    auto beep = std::make_shared<SoundData>();
    beep->name = "beep";
    beep->samples.assign(44100 / 20 * 2, 1000);  // 50 ms
    auto mono = std::make_shared<SoundData>(*beep);
    mono->channels = 1;
    mono->sampleRate = 22050;  // converted for the mixer: also 50 ms

    int completed = 0;
    auto once = app->sound().play(beep);
    once->listenFunction(EventType::SoundComplete, [&completed](Event&) { ++completed; });
    auto converted = app->sound().play(mono);
    converted->listenFunction(EventType::SoundComplete, [&completed](Event&) { ++completed; });
    auto stopped = app->sound().play(beep);
    stopped->listenFunction(EventType::SoundComplete, [&completed](Event&) { completed += 100; });
    stopped->stop();

    EXPECT_TRUE(stepUntil([&] { return completed >= 2; }));
    for (int i = 0; i < 10; ++i) {
        app->step();
        SDL_Delay(10);
    }
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(once->playing());
}

TEST_F(SdlPlatformTest, NoUsableAudioDriverFallsBackToTheDummyOneSayingSoInOneLine)
{
    ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
    ::testing::internal::CaptureStderr();
    open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("running silent"), std::string::npos) << said;
    EXPECT_TRUE(app->soundBackend().hasDevice());
    EXPECT_EQ(app->soundBackend().driver(), "dummy");
    auto beep = std::make_shared<SoundData>();
    beep->samples.assign(200, 0);
    bool done = false;
    auto channel = app->sound().play(beep);
    channel->listenFunction(EventType::SoundComplete, [&done](Event&) { done = true; });
    EXPECT_TRUE(stepUntil([&] { return done; }));
}

TEST_F(SdlPlatformTest, TheSystemAudioLibraryKeepsItsComplaintsToItself)
{
    // Without a sound card the system library behind this driver writes its own error lines; only
    // the backend's single line may show. With a card the device opens and nothing is said.
    ScopedEnv audio("SDL_AUDIODRIVER", "alsa");
    ::testing::internal::CaptureStderr();
    open();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
    if (!said.empty()) {
        EXPECT_EQ(said.rfind("sound: no sound device, running silent", 0), 0u) << said;
    }
    EXPECT_TRUE(app->soundBackend().hasDevice());
}

TEST_F(SdlPlatformTest, TheAudioThreadWakesOnlyWhileSoundsPlay)
{
    open();
    SdlSoundBackend& backend = app->soundBackend();
    ASSERT_TRUE(backend.hasDevice());
    EXPECT_FALSE(backend.deviceOpen());
    EXPECT_TRUE(audioStaysAsleep(300)) << "nothing has played yet";

    // A sound whose completion starts the next one, as the music loops: one opening for both.
    auto beep = tone("beep", 100);
    int completed = 0;
    bool closedBetween = false;
    SoundChannelPtr playing;  // a channel reports its end only while someone holds it
    std::function<void(Event&)> again = [&](Event&) {
        closedBetween = closedBetween || !backend.deviceOpen();
        if (++completed == 1) {
            playing = app->sound().play(beep);
            playing->listenFunction(EventType::SoundComplete, again);
        }
    };
    const AudioThreads silent = audioThreads();
    playing = app->sound().play(beep);
    playing->listenFunction(EventType::SoundComplete, again);
    EXPECT_TRUE(backend.deviceOpen());
    EXPECT_TRUE(stepUntil([&] { return completed == 2; }));
    EXPECT_FALSE(closedBetween);
    EXPECT_GT(audioThreads().wakeUps, silent.wakeUps) << "the measure sees the audio thread while it plays";

    EXPECT_TRUE(backend.deviceOpen()) << "open a little beyond the end, for a real device's buffer";
    EXPECT_TRUE(stepUntil([&] { return !backend.deviceOpen(); }));
    EXPECT_TRUE(audioStaysAsleep(300)) << "after the last sound";

    // A stopped sound leaves silence too, and a later one opens the device again and completes.
    auto endless = app->sound().play(beep, -1);
    for (int i = 0; i < 5; ++i) {
        app->step();
        SDL_Delay(10);
    }
    endless->stop();
    EXPECT_TRUE(stepUntil([&] { return !backend.deviceOpen(); }));
    EXPECT_TRUE(audioStaysAsleep(300)) << "after a stop";
    bool done = false;
    playing = app->sound().play(beep);
    playing->listenFunction(EventType::SoundComplete, [&done](Event&) { done = true; });
    EXPECT_TRUE(stepUntil([&] { return done; }));
}

TEST_F(SdlPlatformTest, ASoundStartedAfterSilenceIsHeardWholeFromTheFirstBuffer)
{
    // The disk driver writes what the device would play to a file, opened anew with each opening.
    fs::create_directories(mHome);
    const fs::path heard = mHome / "heard.raw";
    ScopedEnv audio("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", heard.c_str());
    open();
    SdlSoundBackend& backend = app->soundBackend();
    ASSERT_EQ(backend.driver(), "disk");
    ASSERT_FALSE(backend.deviceOpen());

    // Played at once, while the start's own opening of the device may still be closing.
    auto sound = tone("ramp", 120);
    bool done = false;
    SoundChannelPtr channel = app->sound().play(sound);
    channel->listenFunction(EventType::SoundComplete, [&done](Event&) { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }));
    ASSERT_TRUE(stepUntil([&] { return !backend.deviceOpen(); }));
    app.reset();  // the close has ended and every buffer is in the file

    std::ifstream in(heard, std::ios::binary);
    std::vector<int16_t> out((fs::file_size(heard) + 1) / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * sizeof(int16_t)));
    const auto first = std::find_if(out.begin(), out.end(), [](int16_t v) { return v != 0; });
    ASSERT_NE(first, out.end()) << "nothing was heard";
    const auto frame = (first - out.begin()) / 2;
    EXPECT_LT(frame, 1024) << "the sound starts in the first buffer of the opening";
    ASSERT_GE(out.end() - first, static_cast<std::ptrdiff_t>(sound->samples.size()));
    EXPECT_TRUE(std::equal(sound->samples.begin(), sound->samples.end(), first)) << "heard whole, as made";
    EXPECT_TRUE(std::all_of(first + static_cast<std::ptrdiff_t>(sound->samples.size()), out.end(),
                            [](int16_t v) { return v == 0; }));
}

TEST_F(SdlPlatformTest, ADeviceGoneWhileClosedLeavesSilenceOnTheDummyDriverWhoseSoundsStillComplete)
{
    // The disk driver's file cannot be made once its folder is gone: the next opening fails.
    const fs::path folder = mHome / "device";
    fs::create_directories(folder);
    ScopedEnv audio("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", (folder / "out.raw").c_str());
    open();
    ASSERT_EQ(app->soundBackend().driver(), "disk");
    fs::remove_all(folder);

    ::testing::internal::CaptureStderr();
    bool done = false;
    SoundChannelPtr channel = app->sound().play(tone("beep", 50));
    channel->listenFunction(EventType::SoundComplete, [&done](Event&) { done = true; });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("sound: the sound device is gone, running silent", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(app->soundBackend().driver(), "dummy");
    EXPECT_TRUE(stepUntil([&] { return done; }));
}
