// The game board as the worker's client, with the test playing the worker on the virtual clock:
// what each stroke end sends, and what each sequence of replies does to the run: a right reading
// at once, any other after the 1000 ms wait, and the replies that are dropped.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "utils/RecognitionMessages.h"
#include "zorvel/ZorvelBoardFixture.h"

namespace {

constexpr int ASKED = 7;
const std::vector<int> RIGHT = {-1, 7, -1, -1, -1, -1, -1};
const std::vector<int> WRONG = {-1, 4, -1, -1, -1, -1, -1};
const std::vector<int> WRONG2 = {-1, 4, 2, -1, -1, -1, -1};
const std::vector<int> UNSURE = {10, 10, -1, -1, -1, -1, -1};

class ZV_BoardWorkerTest : public ZorvelBoardFixture {
protected:
    ZV_BoardWorkerTest()
    {
        scriptedWorker();
        startRun(ASKED);
        // No keep-alive dabs on the ink that the tests look at.
        board->setKeepAliveCoordiantes(-100, -100);
    }
    // The asked element of the result-asked task.
    ZV_Operand& asked() const { return *engine->mResult; }
    bool wrongShown() const { return engine->mBoardState == ZV_GameEngine::BOARD_STATE_DIRTY && asked().visible; }
};

// --- requests ---

TEST_F(ZV_BoardWorkerTest, EachStrokeEndSendsTheSortedPaddedAreasAsACopy)
{
    bar(600);
    bar(400);
    const std::vector<platform::Value> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    std::vector<RecognitionArea> areas;
    ASSERT_TRUE(recognitionRequestFromValue(sent[1], areas));
    ASSERT_EQ(areas.size(), 2u);
    // Left to right, each box 12 beyond its points.
    EXPECT_EQ(areas[0].topLeftX, 388);
    EXPECT_EQ(areas[0].bottomRightX, 412);
    EXPECT_EQ(areas[0].topLeftY, 588);
    EXPECT_EQ(areas[0].bottomRightY, 652);
    EXPECT_EQ(areas[0].vectors, (std::vector<Stroke>{{400, 600, 400, 640}}));
    EXPECT_EQ(areas[1].topLeftX, 588);
    // What was sent does not change with the board.
    board->resetBoard();
    bar(800);
    ASSERT_TRUE(recognitionRequestFromValue(sent[1], areas));
    EXPECT_EQ(areas.size(), 2u);
}

TEST_F(ZV_BoardWorkerTest, ATapSendsNothingOnAnEmptyBoardAndTheUnchangedAreasAfterWriting)
{
    hp().tap(300, 100);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(board->mRAM->mAreas.empty());
    bar(400);
    const std::vector<platform::Value> first = requests();
    hp().tap(300, 100);
    const std::vector<platform::Value> again = requests();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], first[0]);
}

TEST_F(ZV_BoardWorkerTest, AStrokeEndsWhereverThePenIsLiftedOrLeaves)
{
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Ending> endings = {
        {"lifted over the board", [&] { up(700, 640); }},
        {"moved below the board", [&] { hp().pointerMove(600, 560); }},
        {"lifted below the board", [&] { hp().pointerUp(600, 700); }},
        {"leaving the window", [&] { hp().pointerLeave(); }},
        {"moved onto the back button", [&] {
             // Over the visible part of the button, which lies over the board's top-left corner.
             ASSERT_EQ(stage().hitTarget(60, 60), view->mBtnBack.get());
             hp().pointerMove(60, 60);
         }},
    };
    for (const Ending& e : endings) {
        board->resetBoard();
        down(700, 600);
        move(700, 640);
        e.end();
        EXPECT_FALSE(board->paintModeActive()) << e.name;
        EXPECT_EQ(requests().size(), 1u) << e.name;
        EXPECT_TRUE(board->mKeepAliveTimer.running()) << e.name;
        hp().pointerUp(600, 700);
        EXPECT_TRUE(view->visible) << e.name << ": the game is not left";
    }
}

// --- replies ---

// One step of a reply sequence.
struct Step {
    enum Kind { Bar, Down, Up, Tap, Reply, Advance, StopGame, ShowPanel } kind;
    double value = 0;            // the bar's x, or milliseconds to advance
    std::vector<int> slots = {};  // a reply's seven slots
};
Step bar(double x) { return {Step::Bar, x}; }
Step down() { return {Step::Down}; }
Step up() { return {Step::Up}; }
Step tap() { return {Step::Tap}; }
Step reply(std::vector<int> s) { return {Step::Reply, 0, std::move(s)}; }
Step wait(double ms) { return {Step::Advance, ms}; }
Step stopGame() { return {Step::StopGame}; }
Step showPanel() { return {Step::ShowPanel}; }

struct Outcome {
    int requests;      // requests sent
    bool answered;     // the task was answered right (a bird loaded)
    int wrongShown;    // glyphs of a reading that is not right in the asked place (0: none shown)
    bool painting;     // the board takes strokes
    bool waitRunning;  // the 1000 ms wait runs
    bool inkEmpty;     // the board was wiped
    int skipTraces;    // "SKIPPING RECOGNITION COMPLETE" lines
};
struct ReplyCase {
    const char* name;
    std::vector<Step> steps;
    Outcome outcome;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class ZV_BoardReplyTest : public ZV_BoardWorkerTest, public ::testing::WithParamInterface<ReplyCase> {
protected:
    void run(const Step& s)
    {
        switch (s.kind) {
        case Step::Bar: bar(s.value); break;
        case Step::Down: down(700, 600); move(700, 640); break;
        case Step::Up: up(700, 640); break;
        case Step::Tap: down(700, 600); up(700, 600); break;
        case Step::Reply: reply(s.slots); break;
        case Step::Advance: advance(s.value); break;
        case Step::StopGame: view->stopGame(); break;
        case Step::ShowPanel: view->mYouLostPanel->visible = true; break;
        }
    }
};

TEST_P(ZV_BoardReplyTest, Outcome)
{
    const ReplyCase& rc = GetParam();
    for (const Step& s : rc.steps)
        run(s);
    const Outcome& o = rc.outcome;
    EXPECT_EQ(static_cast<int>(requests().size()), o.requests);
    EXPECT_EQ(engine->mCurrentTaskCorrectlyAndwered, o.answered);
    EXPECT_EQ(wrongShown() ? asked().numChildren() : 0, o.wrongShown);
    EXPECT_EQ(painting(), o.painting);
    EXPECT_EQ(board->mAutoRecognitionTimer.running(), o.waitRunning);
    EXPECT_EQ(inkEmpty(), o.inkEmpty);
    EXPECT_EQ(traceCount("SKIPPING RECOGNITION COMPLETE"), o.skipTraces);
    // Whatever happened, the last reply is the latest reading.
    for (auto it = rc.steps.rbegin(); it != rc.steps.rend(); ++it) {
        if (it->kind == Step::Reply) {
            ASSERT_TRUE(board->latestResult().has_value());
            EXPECT_EQ(std::vector<int>(board->latestResult()->begin(), board->latestResult()->end()), it->slots);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ZV_BoardReplyTest,
    ::testing::Values(
        //                                                   requests answered wrong paint  wait   empty  skips
        ReplyCase{"RightReplyAtOnce", {bar(400), reply(RIGHT)}, {1, true, 0, false, false, true, 0}},
        ReplyCase{"WrongReplyNotYetShownAt999Ms", {bar(400), reply(WRONG), wait(999)}, {1, false, 0, true, true, false, 0}},
        ReplyCase{"WrongReplyShownAfter1000Ms", {bar(400), reply(WRONG), wait(1000)}, {1, false, 1, true, false, true, 0}},
        ReplyCase{"UnsureReplyShownAfter1000Ms", {bar(400), reply(UNSURE), wait(1000)}, {1, false, 1, true, false, true, 0}},
        ReplyCase{"StrokeStartCancelsTheWait", {bar(400), reply(WRONG), wait(500), down()}, {1, false, 0, true, false, false, 0}},
        ReplyCase{"NextStrokesReplyIsJudgedAnew",
                  {bar(400), reply(WRONG), wait(500), down(), up(), reply(WRONG2), wait(999)}, {2, false, 0, true, true, false, 0}},
        ReplyCase{"FirstReplyDuringTheSecondStrokeStartsTheWaitThen",
                  {bar(400), down(), reply(WRONG), wait(600), up(), reply(WRONG2), wait(399)}, {2, false, 0, true, true, false, 0}},
        ReplyCase{"FirstReplyDuringTheSecondStrokeEndsItsWaitOnTime",
                  {bar(400), down(), reply(WRONG), wait(600), up(), reply(WRONG2), wait(400)}, {2, false, 2, true, false, true, 0}},
        ReplyCase{"TapResendsAndCancelsTheWait",
                  {bar(400), reply(WRONG), wait(500), tap(), reply(WRONG), wait(999)}, {2, false, 0, true, true, false, 0}},
        ReplyCase{"TapsWrongReplyStartsAFreshWait",
                  {bar(400), reply(WRONG), wait(500), tap(), reply(WRONG), wait(1000)}, {2, false, 1, true, false, true, 0}},
        ReplyCase{"LaterReplyLeavesARunningWaitAlone",
                  {bar(400), reply(WRONG), wait(600), reply(WRONG2), wait(400)}, {1, false, 2, true, false, true, 0}},
        ReplyCase{"RightReplyWhileTheWaitRuns", {bar(400), reply(WRONG), wait(500), reply(RIGHT)}, {1, true, 0, false, false, true, 0}},
        ReplyCase{"RightReplyMidStrokeCutsTheStroke", {bar(400), down(), reply(RIGHT), up()}, {1, true, 0, false, false, true, 0}},
        ReplyCase{"DroppedWithAPanelShown", {bar(400), showPanel(), reply(RIGHT), reply(WRONG)}, {1, false, 0, true, false, false, 2}},
        ReplyCase{"DroppedAfterTheAnswer", {bar(400), reply(RIGHT), reply(WRONG), wait(1000)}, {1, true, 0, false, false, true, 0}},
        ReplyCase{"RightReplyAfterTheRunStoppedLoadsNothing", {bar(400), stopGame(), reply(RIGHT)}, {1, false, 0, false, false, true, 0}},
        ReplyCase{"WrongReplyAfterTheRunStoppedStartsNoWait",
                  {bar(400), stopGame(), reply(WRONG), wait(1000)}, {1, false, 0, false, false, true, 0}}),
    [](const ::testing::TestParamInfo<ReplyCase>& i) { return std::string(i.param.name); });

TEST_F(ZV_BoardWorkerTest, AReplyThatIsNotSevenIntegersIsDroppedWithATrace)
{
    bar(400);
    for (const platform::Value& bad : {platform::Value::ints({-1, 7, -1}), platform::Value("7"),
                                       platform::Value(platform::Value::List{1.5, -1, -1, -1, -1, -1, -1})}) {
        board->workerToMain()->send(bad);
        hp().runStep();
    }
    EXPECT_FALSE(board->latestResult().has_value());
    EXPECT_FALSE(board->mAutoRecognitionTimer.running());
    EXPECT_FALSE(engine->mCurrentTaskCorrectlyAndwered);
    EXPECT_EQ(traceCount("Recognition reply dropped: not seven integers"), 3);
}

TEST_F(ZV_BoardWorkerTest, AStrokeStartedOverAWrongAnswerTakesItAwayAndStartsAFreshAnswer)
{
    bar(400);
    reply(WRONG);
    advance(1000);
    ASSERT_TRUE(wrongShown());
    ASSERT_GT(asked().numChildren(), 0);
    down(700, 600);
    EXPECT_FALSE(asked().visible);
    EXPECT_EQ(asked().numChildren(), 0);
    EXPECT_EQ(engine->mBoardState, ZV_GameEngine::BOARD_STATE_CLEAN);
    EXPECT_FALSE(inkEmpty());
    move(700, 640);
    up(700, 640);
    // The wrong answer's strokes went with the wipe: the new answer is alone on the board.
    ASSERT_EQ(board->mRAM->mAreas.size(), 1u);
    EXPECT_EQ(board->mRAM->mAreas[0].topLeftX, 688);
}

// The engine's module folder holds no recognition module here, so its load fails.
class ZV_BoardNoWorkerTest : public ZorvelBoardFixture {};

TEST_F(ZV_BoardNoWorkerTest, StrokesAreGroupedButNothingIsSentWhileNoWorkerRuns)
{
    startRun(ASKED);
    // Still loading.
    bar(400);
    EXPECT_EQ(board->mainToWorker(), nullptr);
    ASSERT_TRUE(hp().runUntil([&] { return hp().hasTrace("workerLoadError()"); }));
    // Failed.
    bar(600);
    EXPECT_EQ(board->mainToWorker(), nullptr);
    EXPECT_EQ(board->mRAM->mAreas.size(), 2u);
    EXPECT_TRUE(board->mKeepAliveTimer.running());
    EXPECT_FALSE(inkEmpty());
}

} // namespace
