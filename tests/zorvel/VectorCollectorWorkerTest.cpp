// The recognition worker: the readings and refusals of every form of request, through the real
// module on its own thread; replies in order and from copies; the main thread's instance; digits read as the trainer reads them;
// points far outside their boxes answered in time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/HeadlessFixture.h"
#include "support/StrokeFixtures.h"
#include "support/Watchdog.h"
#include "utils/BoardDigitPaths.h"
#include "utils/RecognitionMessages.h"
#include "zorvel/workers/VectorCollector.h"

using platform::MessageChannel;
using platform::MessageChannelPtr;
using platform::Value;

namespace {

constexpr RecognitionResult REFUSAL = {10, 10, -1, -1, -1, -1, -1};
constexpr RecognitionResult NOTHING = {-1, -1, -1, -1, -1, -1, -1};

constexpr double PADDING = 12;

using fixtures::gameArea;

// Digit d written 80 pixels wide with its left edge at x.
RecognitionArea digitArea(int d, double x)
{
    return gameArea(fixtures::boardStrokes(digitpaths::digit(d, x, 100, 80)));
}

// A short dash, which the recognizer reads as unsure.
RecognitionArea dashArea(double x)
{
    return gameArea(fixtures::boardStrokes({fixtures::frames({{x, 160}, {x + 60, 160}}, 12)}));
}

Value request(const std::vector<RecognitionArea>& areas)
{
    return recognitionRequestToValue(areas);
}

// A one-area request of a seven, with one slot of the area's value replaced.
Value sevenWith(const std::function<void(Value::List& area)>& damage)
{
    Value v = request({digitArea(7, 100)});
    damage(v.list()[0].list());
    return v;
}

struct Row {
    const char* name;
    Value request;
    RecognitionResult reply;
};

std::vector<Row> requestTable()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    RecognitionArea noStrokes;
    noStrokes.topLeftX = 300, noStrokes.topLeftY = 100, noStrokes.bottomRightX = 380, noStrokes.bottomRightY = 220;
    // A vertical bar: every point at x 500, so the box is 24 wide and 0 once the margin is off.
    const RecognitionArea bar = gameArea(fixtures::boardStrokes({fixtures::frames({{500, 100}, {500, 240}}, 12)}));
    Value damagedSecond = request({digitArea(7, 100), digitArea(4, 250)});
    damagedSecond.list()[1].list()[0].list()[0].list().push_back(Value(1));
    return {
        {"a seven", request({digitArea(7, 100)}), {-1, 7, -1, -1, -1, -1, -1}},
        {"four, unsure, two", request({digitArea(4, 100), dashArea(250), digitArea(2, 400)}), {10, 4, 10, 2, -1, -1, -1}},
        {"four areas", request({digitArea(1, 100), digitArea(2, 250), digitArea(3, 400), digitArea(4, 550)}), REFUSAL},
        {"four areas of anything", Value(Value::List{Value(1), Value("x"), Value(), Value(Value::List{})}), REFUSAL},
        {"no areas", request({}), NOTHING},
        {"an area without strokes", request({digitArea(7, 100), noStrokes}), {-1, 7, -1, -1, -1, -1, -1}},
        {"a vertical bar in a box 24 wide", request({bar}), {-1, 1, -1, -1, -1, -1, -1}},
        {"not a list", Value(7), REFUSAL},
        {"an area that is a number", Value(Value::List{Value(3)}), REFUSAL},
        {"an area of four slots", sevenWith([](Value::List& a) { a.pop_back(); }), REFUSAL},
        {"an area of six slots", sevenWith([](Value::List& a) { a.push_back(Value(0)); }), REFUSAL},
        {"strokes that are not a list", sevenWith([](Value::List& a) { a[0] = Value(1); }), REFUSAL},
        {"a stroke that is not a list", sevenWith([](Value::List& a) { a[0].list()[0] = Value(1); }), REFUSAL},
        {"a stroke of an odd count", sevenWith([](Value::List& a) { a[0].list()[0].list().pop_back(); }), REFUSAL},
        {"a stroke holding text", sevenWith([](Value::List& a) { a[0].list()[0].list()[1] = Value("9"); }), REFUSAL},
        {"a stroke holding NaN", sevenWith([nan](Value::List& a) { a[0].list()[0].list()[2] = Value(nan); }), REFUSAL},
        {"a box edge of infinity", sevenWith([inf](Value::List& a) { a[3] = Value(inf); }), REFUSAL},
        {"a box edge missing", sevenWith([](Value::List& a) { a[2] = Value(); }), REFUSAL},
        {"a damaged second area", damagedSecond, REFUSAL},
    };
}

// The real module loaded from the build, its worker started on its own thread.
class VectorCollectorWorker : public HeadlessFixture {
protected:
    VectorCollectorWorker() { hp().setModuleFolder(PONDREL_BINARY_DIR); }
    ~VectorCollectorWorker() override
    {
        worker.reset();  // joins the worker's thread
    }

    // Starts the worker on new channels. When emptyEvent is set, the first message event it gets
    // finds nothing to receive.
    void start(bool emptyEvent = false)
    {
        out = MessageChannel::create();
        bool done = false;
        loader.listenFunction(platform::EventType::Complete, [&](platform::Event&) { done = true; });
        loader.listenFunction(platform::EventType::Error, [&](platform::Event&) { done = true; });
        loader.load("zorvel/workers/VectorCollector");
        ASSERT_TRUE(hp().runUntil([&] { return done; }));
        ASSERT_TRUE(loader.module()) << loader.error();
        worker = std::make_shared<platform::Worker>(loader.module());
        // The request channel is the worker's from the start, as the board makes it.
        in = MessageChannel::create(worker.get());
        worker->setSharedProperty("workerToMain", out);
        worker->setSharedProperty("mainToWorker", in);
        if (emptyEvent) {
            in->send(Value(0));  // announced to the worker ...
            in->receive();       // ... which finds it gone when it runs
        }
        worker->start();
    }

    // The next reply, converted.
    RecognitionResult reply()
    {
        RecognitionResult r;
        r.fill(99);
        EXPECT_TRUE(hp().runUntil([&] { return out->messageAvailable(); })) << "no reply";
        EXPECT_TRUE(recognitionResultFromValue(out->receive(), r));
        return r;
    }

    RecognitionResult ask(const Value& request)
    {
        in->send(request);
        return reply();
    }

    // A worker stuck in a request would hold the join at the end for ever: it fails the test.
    Watchdog hangBound{"a worker test and the worker's end", std::chrono::seconds(60)};
    MessageChannelPtr in;
    MessageChannelPtr out;
    platform::ModuleLoader loader;
    platform::WorkerPtr worker;
};

TEST_F(VectorCollectorWorker, AnswersEveryFormOfRequestWithOneReply)
{
    const std::vector<Row> rows = requestTable();
    start(true);
    EXPECT_EQ(reply(), REFUSAL) << "a message event with nothing to receive";
    for (const Row& row : rows)
        EXPECT_EQ(ask(row.request), row.reply) << row.name;
    EXPECT_FALSE(out->messageAvailable()) << "exactly one reply per request";
    EXPECT_TRUE(hp().hasTrace("VC Worker STARTED"));
    EXPECT_TRUE(hp().hasTrace("VC Worker.recognize()"));
}

TEST_F(VectorCollectorWorker, RepliesComeInTheOrderOfTheRequestsFromCopiesTakenAtSend)
{
    start();
    Value seven = request({digitArea(7, 100)});
    in->send(seven);
    seven = request({digitArea(4, 100), digitArea(2, 250)});  // changed after sending
    in->send(seven);
    seven.list().clear();
    EXPECT_EQ(reply(), (RecognitionResult{-1, 7, -1, -1, -1, -1, -1}));
    EXPECT_EQ(reply(), (RecognitionResult{-1, 4, 2, -1, -1, -1, -1}));
}

TEST_F(VectorCollectorWorker, TheTenDigitsReadAsInTheTrainerAlsoWhenTheMarginDoesNotCancelExactly)
{
    start();
    // Off whole pixels, taking the margin off again does not give back every tight edge: near x 120
    // a right edge 0.2 past a whole pixel comes back a hair inside its points.
    bool someEdgeInside = false;
    for (double offset : {0.0, 0.2}) {
        for (int d = 0; d <= 9; ++d) {
            std::vector<fixtures::Polyline> paths = digitpaths::digit(d, 40, 100, 80);
            for (fixtures::Polyline& p : paths)
                for (fixtures::Point& pt : p)
                    pt.x += offset, pt.y += offset;
            const std::vector<Stroke> strokes = fixtures::boardStrokes(paths);
            const fixtures::Area tight = fixtures::areaOfStrokes(strokes);
            const RecognitionArea sent = gameArea(strokes);
            someEdgeInside |= sent.topLeftX + PADDING > tight.left || sent.topLeftY + PADDING > tight.top ||
                              sent.bottomRightX - PADDING < tight.right || sent.bottomRightY - PADDING < tight.bottom;
            const int trainer = fixtures::readDigit(tight);
            EXPECT_EQ(trainer, d) << "offset " << offset;
            EXPECT_EQ(ask(request({sent})), (RecognitionResult{-1, trainer, -1, -1, -1, -1, -1}))
                << "digit " << d << " offset " << offset;
        }
    }
    EXPECT_TRUE(someEdgeInside) << "the fixture no longer exercises round-off";
}

TEST_F(VectorCollectorWorker, APointFarOutsideItsBoxIsAnsweredAsSoonAsAnyOther)
{
    // A seven whose stroke runs out to a far point and back, and a vertical bar (a box of width 0
    // once the margin is off) doing the same. Without the bound the walk to 1e12 took hours, past
    // 2^53 it never ended, and every later request waited behind it. Each reply has ten seconds.
    struct Far {
        const char* what;
        RecognitionArea area;
        double x, y;
    };
    const RecognitionArea bar = gameArea(fixtures::boardStrokes({fixtures::frames({{500, 100}, {500, 240}}, 12)}));
    std::vector<Far> table = {
        {"x 1e5 away", digitArea(7, 100), 1e5, 150},
        {"x 1e8 away", digitArea(7, 100), 1e8, 150},
        {"x 1e12 away", digitArea(7, 100), 1e12, 150},
        {"y 1e12 away", digitArea(7, 100), 140, 1e12},
        {"x 1e308", digitArea(7, 100), 1e308, 150},
        {"x -1e308", digitArea(7, 100), -1e308, 150},
        {"a box of width 0, x 1e12", bar, 1e12, 170},
        {"a box of width 0, y -1e308", bar, 500, -1e308},
    };
    // Slanted far out in each quadrant, at every magnitude: these once took the walk across the grid.
    for (const char* far : {"1e10", "1e17", "1e20", "1e300", "1e308"}) {
        const double d = std::stod(far);
        for (const double sx : {-1.0, 1.0})
            for (const double sy : {-1.0, 1.0})
                table.push_back({far, digitArea(7, 100), 140 + sx * d, 150 + sy * d});
    }
    start();
    for (const Far& f : table) {
        RecognitionArea a = f.area;
        Stroke& s = a.vectors.front();
        const double x = s[s.size() - 2];
        const double y = s.back();
        s.insert(s.end(), {f.x, f.y, x, y});
        Watchdog bound(f.what, std::chrono::seconds(10));
        const RecognitionResult r = ask(request({a}));
        EXPECT_TRUE(r[0] == -1 || r[0] == 10) << f.what;
        EXPECT_GE(r[1], 0) << f.what;
        EXPECT_LE(r[1], 10) << f.what;
        EXPECT_EQ(r[2], -1) << f.what;
    }
    Watchdog bound("the seven after the far points", std::chrono::seconds(10));
    EXPECT_EQ(ask(request({digitArea(7, 100)})), (RecognitionResult{-1, 7, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(out->messageAvailable()) << "exactly one reply per request";
}

class VectorCollectorMainThread : public HeadlessFixture {};

TEST_F(VectorCollectorMainThread, OnlyTracesAndListensToNoChannel)
{
    {
        workers::VectorCollector onUiThread;
        EXPECT_EQ(hp().traces(), std::vector<std::string>{"VC Worker LOADED"});
    }
    hp().clearTraces();
    hp().setModuleFolder(PONDREL_BINARY_DIR);
    platform::ModuleLoader loader;
    bool done = false;
    loader.listenFunction(platform::EventType::Complete, [&](platform::Event&) { done = true; });
    loader.load("zorvel/workers/VectorCollector");
    ASSERT_TRUE(hp().runUntil([&] { return done; }));
    // Even with a worker's channels published, an instance on the UI thread takes none of them.
    platform::Worker unstarted(loader.module());
    auto in = MessageChannel::create();
    auto out = MessageChannel::create();
    unstarted.setSharedProperty("mainToWorker", in);
    unstarted.setSharedProperty("workerToMain", out);
    workers::VectorCollector another;
    in->send(request({digitArea(7, 100)}));
    hp().runUntil([] { return false; }, 20);
    EXPECT_FALSE(out->messageAvailable());
    EXPECT_TRUE(in->messageAvailable());
    EXPECT_EQ(hp().traces(), (std::vector<std::string>{"VC Worker LOADED", "VC Worker LOADED"}));
}

} // namespace
