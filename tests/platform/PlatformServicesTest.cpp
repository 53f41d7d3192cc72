// The services around the display tree: the loop's order, frames, the UI event queue, screen size,
// background and foreground, language, URLs, trace, sound channels, random and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Timer.h"
#include "support/HeadlessFixture.h"
#include "support/Watchdog.h"

using namespace platform;

namespace {

// How often a line was traced.
long countOf(const std::vector<std::string>& lines, const std::string& line)
{
    // Compares whole lines, so a trace that merely contains the text is not counted.
    return std::count(lines.begin(), lines.end(), line);
}

using Services = HeadlessFixture;

// The listeners and the task are set up in the reverse of the expected order, so the match shows
// that the step itself sets it: input, posted tasks, timers, then the frame event.
TEST_F(Services, SixtyFramesASecondAndOneStepInOrder)
{
    std::vector<std::string> order;
    std::vector<double> frameTimes;
    hp().listenFunction(EventType::EnterFrame, [&](Event&) {
        frameTimes.push_back(getTimer());
        order.push_back("frame");
    });
    // Due after one frame's length, so the timer falls into the same step as the first frame.
    Timer t(1000.0 / 60, 1);
    t.listenFunction(EventType::Timer, [&](Event&) { order.push_back("timer"); });
    t.start();
    hp().post([&] { order.push_back("queue"); });
    hp().queueMove(1, 1);
    stage().listenFunction(EventType::PointerMove, [&](Event&) { order.push_back("input"); });
    advance(1000.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "queue", "timer", "frame"}));

    // The first frame has already run. The remaining 983.3 ms hold 59 more, which gives 60 frames
    // and puts the clock at exactly 1000 ms.
    advance(1000 - 1000.0 / 60);
    EXPECT_EQ(frameTimes.size(), 60u);
    EXPECT_DOUBLE_EQ(frameTimes.back(), 1000);
    EXPECT_DOUBLE_EQ(getTimer(), 1000);
    hp().runStep();
    hp().tap(3, 3);
    EXPECT_EQ(frameTimes.size(), 60u) << "injected input and runStep run no frame";
}

TEST_F(Services, TasksPostedFromOtherThreadsRunOnTheUiThreadAStepsShareAtATime)
{
    std::thread::id ui = std::this_thread::get_id();
    std::vector<int> got;
    std::thread other([&] {
        // Each task takes its own copy of i, because the loop has moved on or ended by the time
        // the task runs.
        for (int i = 0; i < 100; ++i)
            Platform::postToCurrent([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), ui);
                got.push_back(i);
            });
        trace("from another thread");
    });
    // Joining first means that all 100 tasks are queued before the first step, so the counts below
    // do not depend on thread timing.
    other.join();
    EXPECT_TRUE(got.empty()) << "nothing runs before the next step";
    hp().runStep();
    EXPECT_EQ(got.size(), Platform::TASKS_PER_STEP) << "the oldest, a step's share";
    EXPECT_TRUE(hp().hasQueuedTasks());
    // Two steps must empty the queue, so the test holds for a TASKS_PER_STEP from 50 to 99: fewer
    // would leave tasks over, and 100 would leave none after the first step.
    hp().runStep();
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(got[static_cast<size_t>(i)], i);
    EXPECT_FALSE(hp().hasQueuedTasks());
    EXPECT_TRUE(hp().hasTrace("from another thread"));
}

TEST_F(Services, AFullEventQueueDropsWhatComesWithOneTraceLineUntilItHasRun)
{
    // What a dropped task holds goes outside the platform's locks: here it posts as it goes.
    struct PostsAsItGoes {
        // If a dropped task were destroyed while the queue's lock was held, this nested post would
        // need the same lock and could hang. The shared pointer that holds the object runs this
        // destructor once, however often the task is copied.
        ~PostsAsItGoes() { Platform::postToCurrent([] {}); }
    };
    size_t ran = 0;
    Watchdog bound("posting to a full queue", std::chrono::seconds(30));
    std::thread other([&] {
        // The last 50 posts find the queue full. Each dropped task posts once more from its
        // destructor, and that post is dropped too, still without a second trace line.
        for (size_t i = 0; i < Platform::QUEUE_CAPACITY + 50; ++i)
            Platform::postToCurrent([&ran, hold = std::make_shared<PostsAsItGoes>()] { ++ran; });
    });
    other.join();
    const std::string told = "event queue: " + std::to_string(Platform::QUEUE_CAPACITY) +
                             " tasks wait; what comes is dropped until they have run";
    EXPECT_EQ(countOf(hp().traces(), told), 1);
    // Each task that runs also lets go of its object, which posts an empty task into the space
    // just freed. Those tasks post nothing further and do not count in ran, so the loop ends with
    // ran at exactly the capacity.
    while (hp().hasQueuedTasks())
        hp().runStep();
    EXPECT_EQ(ran, Platform::QUEUE_CAPACITY);
    // Run empty, the queue takes tasks again, and a new fill is told again.
    hp().post([&] { ++ran; });
    hp().runStep();
    EXPECT_EQ(ran, Platform::QUEUE_CAPACITY + 1);
}

TEST_F(Services, ResizeIgnoresZeroAndSameSize)
{
    int resizes = 0;
    hp().listenFunction(EventType::Resize, [&](Event&) { ++resizes; });
    hp().resize(1024, 768);
    EXPECT_EQ(hp().screenWidth(), 1024);
    EXPECT_EQ(hp().screenHeight(), 768);
    EXPECT_EQ(stage().stageWidth, 1024);
    hp().resize(0, 500);
    hp().resize(500, 0);
    hp().resize(1024, 768);
    // Just the first call counts. A zero in either dimension rejects the whole size, so the 500
    // beside it is not taken over either.
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(hp().screenWidth(), 1024);
}

TEST_F(Services, BackgroundForegroundLanguageUrlsTraces)
{
    std::vector<std::string> seen;
    // The strings record the state as the listener sees it: inBackground() is already true during
    // Deactivate and already false during Activate. The repeated goToBackground() adds no entry.
    hp().listenFunction(EventType::Deactivate, [&](Event&) { seen.push_back(hp().inBackground() ? "off:bg" : "off"); });
    hp().listenFunction(EventType::Activate, [&](Event&) { seen.push_back(hp().inBackground() ? "on:bg" : "on"); });
    hp().comeToForeground();  // already in the foreground: nothing
    hp().goToBackground();
    hp().goToBackground();
    hp().comeToForeground();
    EXPECT_EQ(seen, (std::vector<std::string>{"off:bg", "on"}));

    EXPECT_EQ(hp().deviceLanguage(), "en");
    hp().setDeviceLanguage("de");
    EXPECT_EQ(app().deviceLanguage(), "de");

    app().openURL("market://details?id=a");
    app().openURL("market://details?id=b");
    EXPECT_EQ(hp().openedUrls(), (std::vector<std::string>{"market://details?id=a", "market://details?id=b"}));

    trace("VC Worker LOADED");
    EXPECT_EQ(hp().traces().back(), "VC Worker LOADED");
}

TEST_F(Services, TracesArePrintedOnlyWhenAskedForAndEveryLineIsRecorded)
{
    const char* before = std::getenv(Platform::TRACE_ENV);
    // Copied because setenv and unsetenv may invalidate the pointer from getenv. Later, before is
    // tested just for null, to tell an unset variable from an empty one.
    const std::string saved = before ? before : "";
    // Being set is not enough: "2" and the empty string leave printing off, while "True" and "ON"
    // show that capitals are accepted. A null entry stands for an unset variable.
    const std::vector<std::pair<const char*, bool>> cases = {
        {nullptr, false}, {"", false}, {"0", false}, {"no", false}, {"false", false}, {"OFF", false}, {"2", false},
        {"1", true}, {"yes", true}, {"True", true}, {"ON", true}};
    for (const auto& [value, printed] : cases) {
        if (value)
            setenv(Platform::TRACE_ENV, value, 1);
        else
            unsetenv(Platform::TRACE_ENV);
        EXPECT_EQ(Platform::traceRequested(), printed) << (value ? value : "unset");
    }
    if (before)
        setenv(Platform::TRACE_ENV, saved.c_str(), 1);
    else
        unsetenv(Platform::TRACE_ENV);

    // Empties the record so that the exact comparisons below see these three lines alone.
    hp().clearTraces();
    trace("a trace");
    notice("a notice");
    trace("another trace");
    EXPECT_EQ(hp().traces(), (std::vector<std::string>{"a trace", "a notice", "another trace"}));
    // A notice is recorded twice over: in its place among the traces, and in a list of its own.
    EXPECT_EQ(hp().notices(), std::vector<std::string>{"a notice"});
}

TEST_F(Services, SoundChannelsCompleteOnTheVirtualClockAndStopSilently)
{
    auto sound = std::make_shared<SoundData>();
    sound->name = "SndStar";
    // 44100 interleaved samples are 22050 stereo pairs, half a second at 44100 Hz.
    sound->samples.assign(44100 * 2 / 2, 0);  // 0.5 s of stereo
    EXPECT_DOUBLE_EQ(sound->durationMs(), 500);

    SoundChannelPtr star = hp().sound().play(sound);
    SoundChannelPtr loop = hp().sound().play(sound, -1);
    SoundChannelPtr stopped = hp().sound().play(sound, 1);
    EXPECT_TRUE(star->playing());
    EXPECT_EQ(star->soundName(), "SndStar");
    int starDone = 0, loopDone = 0, stoppedDone = 0;
    star->listenFunction(EventType::SoundComplete, [&](Event&) { ++starDone; });
    loop->listenFunction(EventType::SoundComplete, [&](Event&) { ++loopDone; });
    stopped->listenFunction(EventType::SoundComplete, [&](Event&) { ++stoppedDone; });
    // Stopping sends no SoundComplete, and a second stop changes nothing.
    stopped->stop();
    stopped->stop();
    EXPECT_FALSE(stopped->playing());

    // 490 ms is just short of the 500 ms sound. The next 40 ms bring the clock to 530, which
    // leaves room for the completion to be noticed on a frame step.
    advance(490);
    EXPECT_EQ(starDone, 0);
    advance(40);
    EXPECT_EQ(starDone, 1);
    EXPECT_FALSE(star->playing());
    advance(5000);
    EXPECT_EQ(loopDone, 0);
    EXPECT_EQ(stoppedDone, 0);
    // The one entry is the endless loop. It carries this name because the three channels share one
    // SoundData.
    EXPECT_EQ(hp().soundRecorder().playing(), (std::vector<std::string>{"SndStar"}));
    ASSERT_EQ(hp().soundRecorder().plays().size(), 3u);
    EXPECT_TRUE(hp().soundRecorder().plays()[2].stopped);
    EXPECT_EQ(hp().soundRecorder().plays()[1].loops, -1);
}

TEST_F(Services, ASoundPlayedBeforeItIsReadyBlocksNothingAndStartsWhenItIs)
{
    // As in the app: play does not wait for a sound still being made on another thread.
    hp().sound().setWaitForSounds(false);
    auto music = std::make_shared<SoundData>();
    music->name = "SndBg";
    music->setPending();
    auto once = std::make_shared<SoundData>();
    once->name = "SndClick";
    once->setPending();

    SoundChannelPtr loop = hp().sound().play(music, -1);
    SoundChannelPtr stopped = hp().sound().play(music);
    // No channel is kept here, so the pending play must survive without the caller holding it.
    hp().sound().play(once);  // played and forgotten, as the game plays its sounds
    EXPECT_TRUE(loop->playing());
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    // Frames go on while the samples are made.
    advance(100);
    // A waiting channel already reports playing(), although the backend has not been asked to play
    // anything.
    EXPECT_TRUE(hp().soundRecorder().plays().empty());
    EXPECT_TRUE(loop->playing());

    std::thread maker([&] {
        // The samples are filled in before setReady(), since from then on the UI thread may start
        // the sound and read them.
        music->samples.assign(44100 * 2, 0);  // 1 s
        music->setReady();
        once->samples.assign(4410 * 2, 0);
        once->setReady();
    });
    maker.join();
    int loops = 0;
    loop->listenFunction(EventType::SoundComplete, [&](Event&) { ++loops; });
    advance(1000.0 / 60);
    // Three plays were asked for, two reach the backend, in the order of the play calls.
    ASSERT_EQ(hp().soundRecorder().plays().size(), 2u) << "the stopped one never starts";
    EXPECT_EQ(hp().soundRecorder().plays()[0].name, "SndBg");
    EXPECT_EQ(hp().soundRecorder().plays()[0].loops, -1);
    EXPECT_EQ(hp().soundRecorder().plays()[1].name, "SndClick");
    advance(3000);
    EXPECT_TRUE(loop->playing());
    EXPECT_EQ(loops, 0);
    loop->stop();
    EXPECT_TRUE(hp().soundRecorder().plays()[0].stopped);
}

TEST_F(Services, NoSoundDeviceIsSilence)
{
    struct NoDevice : SoundBackend {
        // -1 tells the sound system that no voice was started.
        int play(const SoundDataPtr&, int) override { return -1; }
        void stop(int) override {}
    } none;
    SoundBackend* recorder = hp().sound().backend();
    hp().sound().setBackend(&none);
    auto sound = std::make_shared<SoundData>();
    SoundChannelPtr c = hp().sound().play(sound);
    EXPECT_FALSE(c->playing());
    c->stop();
    // The same -1 comes back as a finished voice and must be harmless, as must stopping a channel
    // that never started.
    hp().sound().voiceFinished(-1);
    hp().sound().setBackend(nullptr);
    EXPECT_FALSE(hp().sound().play(sound)->playing());
    // Puts back the backend the fixture had installed.
    hp().sound().setBackend(recorder);
}

TEST(RandomNumbers, NeverOneSeedsRepeatScriptsComeFirst)
{
    Random r(7);
    // The bounds start at the wrong ends, so the first draw replaces both.
    double lo = 1, hi = 0;
    for (int i = 0; i < 1000000; ++i) {
        double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With a million even draws, the chance that none falls below 0.00001 is about e^-10, or 1 in
    // 22000. The fixed seed makes the outcome the same on each run.
    EXPECT_LT(lo, 1e-5);
    EXPECT_GT(hi, 1 - 1e-5);

    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.next(), b.next());
    a.script({0.25, 0.999});
    // A second script() call adds to the values still waiting; it does not replace them.
    a.script(0.5);
    EXPECT_EQ(a.next(), 0.25);
    EXPECT_EQ(a.next(), 0.999);
    EXPECT_EQ(a.next(), 0.5);
    // Scripted values use up no generator draws, so a and b both stand at their 101st draw here.
    EXPECT_EQ(a.next(), b.next()) << "the generator resumes where it was";
    a.script(0.1);
    // The 0.1 is discarded unread, and a goes on level with b.
    a.clearScript();
    EXPECT_EQ(a.next(), b.next());
}

TEST_F(Services, RandomIsSeededPerTest)
{
    // Holds as long as the fixture seeds the shared generator with 1 and nothing draws from it
    // before this line.
    Random ref(1);
    EXPECT_EQ(platform::random(), ref.next());  // qualified: POSIX has a random() too
}

TEST(Values, KindsAccessorsAndIntLists)
{
    const Value n(3), d(2.5), big(3e10), t(true), s("abc"), none;
    const Value l = Value::ints({1, -2});
    EXPECT_TRUE(n.isInt());
    EXPECT_FALSE(d.isInt());
    EXPECT_FALSE(big.isInt());
    EXPECT_TRUE(big.isNumber());
    // 3e10 is whole but beyond a 32-bit int, so it reads as 0 and is not wrapped or clamped. 2.5
    // is in range and loses its fraction.
    EXPECT_EQ(big.toInt(), 0);
    EXPECT_EQ(d.toInt(), 2);
    EXPECT_TRUE(none.isNull());
    // Another kind reads as 0, false, "" or the empty list.
    EXPECT_EQ(s.number(), 0);
    EXPECT_FALSE(n.boolean());
    EXPECT_EQ(n.string(), "");
    EXPECT_TRUE(t.list().empty());
    EXPECT_TRUE(t.boolean());
    std::vector<int> out{9};
    // The first element would fit and the second does not. The 9 must still be there afterwards,
    // so out may not be cleared or partly filled before the whole list has been checked.
    EXPECT_FALSE(Value(Value::List{Value(1), Value(2.5)}).asInts(out));
    EXPECT_EQ(out, std::vector<int>{9}) << "unchanged on failure";
    EXPECT_TRUE(l.asInts(out));
    EXPECT_EQ(out, (std::vector<int>{1, -2}));
    EXPECT_FALSE(s.asInts(out));
    Value copy = l;
    copy.list().push_back(Value(5));
    EXPECT_EQ(l.list().size(), 2u) << "values copy";
    Value becomesList(4);
    becomesList.list().push_back(Value(1));
    EXPECT_TRUE(becomesList.isList()) << "the writable list() turns another kind into a list";
    // Numbers compare by value, however they were given, but a number never equals a boolean, even
    // where 1 would convert to true.
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_FALSE(Value(1) == Value(true));
}

} // namespace
