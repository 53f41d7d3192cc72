// The answer cycle: board states and button sets, the equation's layout and push per variant, the
// reading's place, judging, clearing, and the transition timer's fade-in, shift-back and slide-out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnswerCycleFixture.h"

namespace {

// Drives the game engine through whole answer cycles and checks board state, buttons, element
// positions and opacity along the way. A typical test begins a series, writes strokes, has them
// recognized, then accepts or clears the reading. Fade-in, shift-back and slide-out share one
// timer that the tests advance by hand with ticks(), so a tick count marks an exact point in a
// transition. A test that runs several series ends one, by going back or by finishing it, before
// it starts the next. Positions that depend on the task drawn are computed from the elements' own
// widths.
double w(const std::shared_ptr<Operand>& e) { return e->width(); }

class AnswerCycleTest : public AnswerCycleFixture {
protected:
    // One stroke from design (x0, y) to (x1, y), frames of 12 units.
    void line(double x0, double x1, double y = 250)
    {
        // Board pixels run 100 ahead of design units on both axes, so a stroke ending at design x
        // 1200 is sent as 1300.
        writePaths({fixtures::frames({{x0 + 100, y + 100}, {x1 + 100, y + 100}}, 12)});
    }
    // The left edge of the shiftable group (variant 1: equals sign; 2: operator).
    double groupX() const { return variant() == 1 ? equals->x : operatorSign->x; }
    // The elements in reading order, the missing one included, so that one comparison shows
    // whether anything moved.
    std::vector<double> xs() const { return {operand1->x, operatorSign->x, operand2->x, equals->x, result->x}; }
    // Starts series until the task leaves room for a push of at least room units, and returns the
    // group's home; the room is measured with a push to the far right, which is then cleared.
    double beginWithRoom(int taskType, double room)
    {
        // How far the group can move depends on the widths in the task drawn, so tasks are drawn
        // again until one is narrow enough. After 100 tries the helper records a failure and still
        // returns a position, so the calling test runs on.
        for (int attempt = 0; attempt < 100; ++attempt) {
            begin(taskType);
            const double home = groupX();
            // The stroke marks the board as painted. Without it clearBoard() would find a clean
            // board and do nothing, and the group would stay pushed.
            writeAside(1);
            engine->onBoardPaint(100000);
            const double max = groupX();
            engine->clearBoard();
            // A shift-back lasts at most 12 ticks, so the group is home again whatever the
            // distance was.
            ticks(12);
            // The position and the state are checked as well as the room, so the caller gets a
            // group at rest and a board ready for writing.
            if (max - home >= room && groupX() == home && engine->mBoardState == GameEngine::BOARD_STATE_CLEAN)
                return home;
            view->goBackToMainMenu();
        }
        ADD_FAILURE() << "no task with room for a push of " << room;
        return groupX();
    }
    bool markerGreen(int i) const { return progressBar->mGreenImages[static_cast<size_t>(i)]->visible; }
    bool markerRed(int i) const { return progressBar->mRedImages[static_cast<size_t>(i)]->visible; }
};

// --- the state table ---

enum class Step { Right, Wrong, Unsure, PushRight, Recognize, Accept, Clear, Settle };

// One row of the state table: the steps to run after the series has begun, and the state, buttons
// and painting permission expected after the last of them. An empty step list checks the position
// right after the fade-in.
struct StateCase {
    const char* name;
    int taskType;
    std::vector<Step> steps;
    int state;
    Buttons buttons;
    bool painting;
};
// Listed and reported by name.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class AnswerCycleStates : public AnswerCycleTest, public ::testing::WithParamInterface<StateCase> {};

// Only the end of each step list is checked. A path through several states is therefore covered by
// rows that stop one step apart, such as ReadSure, AcceptRight and NextTaskAfterSlideOut.
TEST_P(AnswerCycleStates, StateAndActionGiveTheNextState)
{
    const StateCase& c = GetParam();
    begin(c.taskType);
    for (Step s : c.steps) {
        switch (s) {
        case Step::Right: writeAside(expected()); break;
        // One more than the answer is sure to be judged wrong whatever task was drawn.
        case Step::Wrong: writeAside(expected() + 1); break;
        // A dash is read as no digit, which makes the reading unsure.
        case Step::Unsure: writeDash(200, 560); break;
        case Step::PushRight: line(900, 1200); break;
        case Step::Recognize: engine->recognize(); break;
        case Step::Accept: engine->acceptCheck(); break;
        case Step::Clear: engine->clearBoard(); break;
        // Enough for the longest transition and the fade-in after it. With no side band, a
        // slide-out from right edge 1280 takes 2 + 25 = 27 ticks, and painting opens 4 ticks into
        // the next fade-in.
        case Step::Settle: ticks(60); break;
        }
    }
    EXPECT_EQ(engine->mBoardState, c.state);
    EXPECT_EQ(view->buttons(), c.buttons);
    EXPECT_EQ(painting(), c.painting);
}

using S = Step;
// With the result asked there is nothing right of the pen to push, so clearing leads straight to a
// clean board. PLUS_SECOND has a group to push and so reaches the shift-back.
constexpr int PLUS_RESULT = GameEngine::TASK_TYPE_PLUS_1;
constexpr int PLUS_SECOND = GameEngine::TASK_TYPE_PLUS_2;

// Painting is off from the reading until the board is clean again, and also during a shift-back.
// Clearing has two outcomes: CLEAN at once if the group stands at home, or RESETTING_TASK if it
// was pushed. A second clear during the shift-back must neither restart it nor cut it short.
INSTANTIATE_TEST_SUITE_P(
    AnswerCycle, AnswerCycleStates,
    ::testing::Values(
        StateCase{"CleanAfterFadeIn", PLUS_RESULT, {}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"StrokeEnded", PLUS_RESULT, {S::Right}, GameEngine::BOARD_STATE_PAINTED, PAINTED, true},
        StateCase{"ReadSure", PLUS_RESULT, {S::Right, S::Recognize}, GameEngine::BOARD_STATE_RECOGNITION_SUCCESS, READ, false},
        StateCase{"ReadUnsure", PLUS_RESULT, {S::Unsure, S::Recognize}, GameEngine::BOARD_STATE_RECOGNITION_FAILURE, UNSURE, false},
        StateCase{"AcceptWrong", PLUS_RESULT, {S::Wrong, S::Recognize, S::Accept}, GameEngine::BOARD_STATE_ANSWER_IS_WRONG, WRONG, false},
        StateCase{"AcceptRight", PLUS_RESULT, {S::Right, S::Recognize, S::Accept}, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT, IDLE, false},
        StateCase{"NextTaskAfterSlideOut", PLUS_RESULT, {S::Right, S::Recognize, S::Accept, S::Settle}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearPainted", PLUS_RESULT, {S::Right, S::Clear}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearRead", PLUS_RESULT, {S::Right, S::Recognize, S::Clear}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearUnsure", PLUS_RESULT, {S::Unsure, S::Recognize, S::Clear}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearWrong", PLUS_RESULT, {S::Wrong, S::Recognize, S::Accept, S::Clear}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearPushed", PLUS_SECOND, {S::PushRight, S::Clear}, GameEngine::BOARD_STATE_RESETTING_TASK, IDLE, false},
        StateCase{"ShiftBackEnded", PLUS_SECOND, {S::PushRight, S::Clear, S::Settle}, GameEngine::BOARD_STATE_CLEAN, IDLE, true},
        StateCase{"ClearDuringShiftBackDoesNothing", PLUS_SECOND, {S::PushRight, S::Clear, S::Clear}, GameEngine::BOARD_STATE_RESETTING_TASK, IDLE, false},
        StateCase{"ClearWhenCleanDoesNothing", PLUS_RESULT, {S::Clear}, GameEngine::BOARD_STATE_CLEAN, IDLE, true}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(AnswerCycleTest, ClearOnACleanBoardSendsNoButtons)
{
    begin(PLUS_RESULT);
    // The number of button messages is compared, not the last one, because sending IDLE again
    // would leave buttons() unchanged and go unnoticed.
    const size_t sent = view->buttonStates.size();
    engine->clearBoard();
    EXPECT_EQ(view->buttonStates.size(), sent);
}

// --- layout and push per variant ---

TEST_F(AnswerCycleTest, LayoutOfEachVariant)
{
    // One type for each variant, taken from three different operations: the result is missing in
    // the first, the second operand in the next and the first operand in the last.
    for (int type : {GameEngine::TASK_TYPE_PLUS_1, GameEngine::TASK_TYPE_MINUS_2, GameEngine::TASK_TYPE_MULTIPLY_3}) {
        SCOPED_TRACE(type);
        begin(type);
        // Every element on one line, centred on the first operand's glyph row.
        const double y = equals->y;
        for (const auto& e : {operand1, operatorSign, operand2, equals, result})
            EXPECT_DOUBLE_EQ(e->y, y);
        // The line is centred on y 400: a sign 80 units high would stand at 360.
        EXPECT_DOUBLE_EQ(y, 400 - operatorSign->height() / 2);
        // The missing element is visible but empty, at x 0.
        EXPECT_TRUE(missing().visible);
        // The missing element has no digits until a reading fills it, and its place is set only
        // then.
        EXPECT_EQ(missing().numChildren(), 0);
        EXPECT_DOUBLE_EQ(missing().x, 0);
        switch (variant()) {
        case 0:
            EXPECT_DOUBLE_EQ(operand1->x, 30);
            EXPECT_DOUBLE_EQ(operatorSign->x, 30 + w(operand1));
            EXPECT_DOUBLE_EQ(operand2->x, operatorSign->x + w(operatorSign));
            EXPECT_DOUBLE_EQ(equals->x, operand2->x + w(operand2));
            break;
        case 1:
            EXPECT_DOUBLE_EQ(operand1->x, 30);
            EXPECT_DOUBLE_EQ(operatorSign->x, 30 + w(operand1));
            // The gap for the missing operand is a fixed 300 units and not the width of the
            // answer, so the layout does not give away the number of digits.
            EXPECT_DOUBLE_EQ(equals->x, 30 + w(operand1) + w(operatorSign) + 300);
            EXPECT_DOUBLE_EQ(result->x, equals->x + w(equals));
            break;
        default:
            // The missing first operand gets 350 units after the left margin of 30, so the
            // operator starts at 380 in every task of this variant.
            EXPECT_DOUBLE_EQ(operatorSign->x, 380);
            EXPECT_DOUBLE_EQ(operand2->x, 380 + w(operatorSign));
            EXPECT_DOUBLE_EQ(equals->x, operand2->x + w(operand2));
            EXPECT_DOUBLE_EQ(result->x, equals->x + w(equals));
            break;
        }
        view->goBackToMainMenu();
    }
}

// The stroke runs across the equation far to the right, which would push a group in the other two
// variants.
TEST_F(AnswerCycleTest, ResultAskedNothingMoves)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    const std::vector<double> before = xs();
    line(300, 1200);
    EXPECT_EQ(xs(), before);
    engine->clearBoard();
    EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_CLEAN);  // no shift-back
    EXPECT_EQ(xs(), before);
}

// All strokes of one round stay on the board without a clear, so each check builds on the position
// the stroke before it left.
TEST_F(AnswerCycleTest, PenPushesTheGroupAheadUpToTheRightEdge)
{
    for (int type : {GameEngine::TASK_TYPE_PLUS_2, GameEngine::TASK_TYPE_PLUS_3}) {
        SCOPED_TRACE(type);
        begin(type);
        const double home = groupX();
        // Never part of the group: in variant 1 it stands to the left of it, in variant 2 it is
        // the missing element itself.
        const double op1 = operand1->x;
        // The pen 31 units short of the group: nothing moves.
        line(home - 200, home - 31);
        EXPECT_DOUBLE_EQ(groupX(), home);
        // Within 30 units: the edge jumps to 40 units right of the pen.
        line(home - 200, home - 29);
        // The pen at home - 29 plus the 40 units of clearance gives home + 11.
        EXPECT_DOUBLE_EQ(groupX(), home + 11);
        // Moving back left leaves it there.
        line(home - 100, home - 150);
        EXPECT_DOUBLE_EQ(groupX(), home + 11);
        // Far right: the result's right edge stops at the design space's edge.
        line(home, 1200);
        // A pen at 1200 asks for a group edge at 1240, which leaves no room for the rest of the
        // equation, so the limit is set by the last element and not by the pen.
        EXPECT_DOUBLE_EQ(result->x + w(result), 1280);
        // The elements still touch each other, which shows that the group moved as one block and
        // was not squeezed against the edge.
        EXPECT_DOUBLE_EQ(equals->x + w(equals), result->x);
        if (variant() == 2) {
            EXPECT_DOUBLE_EQ(operand2->x + w(operand2), equals->x);
            EXPECT_DOUBLE_EQ(operatorSign->x + w(operatorSign), operand2->x);
        }
        EXPECT_DOUBLE_EQ(operand1->x, op1);
        view->goBackToMainMenu();
    }
}

// --- where the reading goes ---

TEST_F(AnswerCycleTest, ReadingOfTheResultFollowsTheEqualsSign)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    writeAside(expected());
    engine->recognize();
    // The sum of the widths before it fixes the place, so the reading starts there however many
    // digits it has.
    EXPECT_DOUBLE_EQ(result->x, 30 + w(operand1) + w(operatorSign) + w(operand2) + w(equals));
    EXPECT_TRUE(result->visible);
}

TEST_F(AnswerCycleTest, ReadingOfTheSecondOperandIsCentredInTheGapOrPushesTheGroup)
{
    begin(GameEngine::TASK_TYPE_PLUS_2);
    writeAside(7);
    engine->recognize();
    const double gap = equals->x - operatorSign->x - w(operatorSign);
    // Makes sure the reading fits, so that the next check really tests the centring. In a gap of
    // 300 a reading 80 wide starts 110 units after the operator.
    ASSERT_GT(gap, w(operand2));
    EXPECT_DOUBLE_EQ(operand2->x, 30 + w(operand1) + w(operatorSign) + (gap - w(operand2)) / 2);

    // Four digits do not fit the 300-unit gap: the reading follows the operator and the group
    // moves right behind it.
    engine->clearBoard();
    // The small digits far to the left keep the pen more than 30 units short of the equals sign,
    // so any later move comes from the reading alone. No ticks are needed after the clear, since
    // the centred reading had not moved the group.
    writeNumber(1111, -80, 520, 60);
    ASSERT_DOUBLE_EQ(equals->x, 30 + w(operand1) + w(operatorSign) + 300);  // not pushed by the pen
    engine->recognize();
    ASSERT_EQ(operand2->numChildren(), 4);
    EXPECT_DOUBLE_EQ(operand2->x, 30 + w(operand1) + w(operatorSign));
    EXPECT_DOUBLE_EQ(equals->x, operand2->x + w(operand2));
    EXPECT_DOUBLE_EQ(result->x, equals->x + w(equals));
}

TEST_F(AnswerCycleTest, ReadingOfTheFirstOperandEndsAtTheOperatorOrPushesTheGroup)
{
    begin(GameEngine::TASK_TYPE_PLUS_3);
    writeAside(7);
    engine->recognize();
    // The reading is aligned by its right edge: one 80 units wide starts at 300.
    EXPECT_DOUBLE_EQ(operand1->x + w(operand1), 380);  // a space is left before it
    EXPECT_DOUBLE_EQ(operatorSign->x, 380);

    // Wider than 350 units: it starts at the margin and the group follows right behind it.
    engine->clearBoard();
    writeNumber(1111, -80, 520, 60);
    engine->recognize();
    // Proves that the reading is too wide for the space between 30 and 380, so the checks below
    // test the push and not the alignment.
    ASSERT_GT(w(operand1), 350);
    EXPECT_DOUBLE_EQ(operand1->x, 30);
    EXPECT_DOUBLE_EQ(operatorSign->x, 30 + w(operand1));
    EXPECT_DOUBLE_EQ(operand2->x, operatorSign->x + w(operatorSign));
}

// --- reading and judging ---

TEST_F(AnswerCycleTest, LeadingZeroDisappearsAndIsJudgedRight)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    // Replaces the drawn task after begin() with 3 + 4 = 7, so the written 07 has a known right
    // answer.
    GameEngineProbe::setTask(*engine, GameEngine::TASK_TYPE_PLUS_1, 3, 4, 7);
    writePaths(digitpaths::digit(0, 160, 620, 80));
    // The zero fills 160 to 240, so starting the seven at 264 leaves 24 pixels between them and
    // they are read as two digits.
    writePaths(digitpaths::digit(7, 264, 620, 80));
    engine->recognize();
    ASSERT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_RECOGNITION_SUCCESS);
    EXPECT_EQ(result->numChildren(), 1);  // shows 7
    engine->acceptCheck();
    EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
}

TEST_F(AnswerCycleTest, UnsureMiddleDigitShowsAQuestionMarkAndOffersOnlyClear)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    writePaths(digitpaths::digit(4, 160, 620, 80));
    // The dash falls between the two digits, so the doubt concerns the middle place only and the
    // outer digits must still be shown.
    writeDash(200, 560);
    writePaths(digitpaths::digit(2, 420, 620, 80));
    engine->recognize();
    EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_RECOGNITION_FAILURE);
    EXPECT_EQ(view->buttons(), UNSURE);
    EXPECT_EQ(result->numChildren(), 3);  // 4, a question mark, 2
    EXPECT_TRUE(board->mRAM.areas().empty());  // the board is wiped after every reading
}

TEST_F(AnswerCycleTest, WrongAcceptsCountAndTurnTheMarkerRed)
{
    begin(GameEngine::TASK_TYPE_PLUS_1);
    // A wrong answer keeps the task, so the value read once here serves all three attempts.
    const int answer = expected();
    for (int i = 0; i < 2; ++i) {
        writeAside(answer + 1);
        engine->recognize();
        engine->acceptCheck();
        EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_WRONG);
        // Crossed out: the strike-through lies on top of the reading.
        EXPECT_EQ(result->getChildAt(result->numChildren() - 1), result->mMiniBoard);
        // After a wrong answer clearing is the only way on. It must remove both the digits and the
        // strike-through, or the next reading would be added to them.
        engine->clearBoard();
        EXPECT_EQ(result->numChildren(), 0);
        EXPECT_FALSE(result->visible);
    }
    writeAside(answer);
    engine->recognize();
    engine->acceptCheck();
    EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(*engine), 2);
    // Progress counts questions solved, not attempts: three accepts move it by one.
    EXPECT_EQ(progressBar->mProgress, 1);
    // A single mistake is enough to make the marker red, even though the question was solved in
    // the end.
    EXPECT_TRUE(markerRed(0));
    EXPECT_FALSE(markerGreen(0));
    ASSERT_EQ(engine->mReportPlus.size(), 1u);
    EXPECT_EQ(engine->mReportPlus[0][GameEngine::REPORT_WRONG_ANSWERS], 2);
    EXPECT_EQ(engine->mReportPlus[0][GameEngine::REPORT_RIGHT_ANSWERS], 1);
}

TEST_F(AnswerCycleTest, LastQuestionWithinTheLimitRaisesProgressAndWrites)
{
    struct Case {
        int mistakes;
        int progressAfter;
    };
    // From 8 passed series one mistake is allowed.
    for (Case c : {Case{2, 8}, Case{1, 9}}) {
        SCOPED_TRACE(c.mistakes);
        begin(GameEngine::TASK_TYPE_PLUS_1, 8);
        const int backBefore = view->backToMainMenu;
        // Leaves one question to go, so the next right answer ends the series.
        progressBar->mProgress = GameEngineProbe::numberOfQuestions(*engine) - 1;
        const int answer = expected();
        for (int i = 0; i < c.mistakes; ++i) {
            writeAside(answer + 1);
            engine->recognize();
            engine->acceptCheck();
            engine->clearBoard();
        }
        writeAside(answer);
        engine->recognize();
        engine->acceptCheck();
        // Covers the slide-out, after which the engine returns to the main menu instead of laying
        // out another task.
        ticks(40);
        EXPECT_EQ(view->backToMainMenu, backBefore + 1);
        EXPECT_EQ(engine->getProgress(GameEngine::TASK_TYPE_PLUS_1), c.progressAfter);
        // Written only when the series passed.
        EXPECT_EQ(progressOnDisk(GameEngine::TASK_TYPE_PLUS_1), c.progressAfter == 9 ? 9 : 0);
        GameEngineProbe::gameProgress(*engine)[0] = 0;
    }
}

// --- the transition timer ---

TEST_F(AnswerCycleTest, FadeInTakesTwelveTicksAndEnablesPaintingAtTheFourth)
{
    // Started by hand, because begin() returns only when the fade-in is already over.
    GameEngineProbe::gameProgress(*engine)[0] = 0;
    engine->mCurrentTaskMode = 0;
    engine->start(GameEngine::TASK_TYPE_PLUS_1);
    EXPECT_FALSE(result->visible);  // laid out hidden
    engine->showTask();
    for (const auto& e : {operand1, operatorSign, operand2, equals, result}) {
        EXPECT_TRUE(e->visible);
        EXPECT_DOUBLE_EQ(e->alpha, 0);
    }
    for (int tick = 1; tick <= 12; ++tick) {
        ticks(1);
        // Opacity grows by a twelfth per tick, so painting opens at 4/12, with the equation still
        // faint.
        EXPECT_DOUBLE_EQ(operand1->alpha, tick / 12.0) << tick;
        EXPECT_DOUBLE_EQ(result->alpha, tick / 12.0) << tick;
        EXPECT_EQ(painting(), tick >= 4) << tick;
        // Tick 5 is the first at which the board already took strokes before the tick ran.
        if (tick == 5) {
            writeAside(expected());  // a stroke during the fade-in does not stop it
            EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_PAINTED);
        }
    }
    EXPECT_FALSE(engine->mBoardTransitionTimer.running());
}

TEST_F(AnswerCycleTest, ShiftBackTakesTheTimerOverAtFullOpacity)
{
    GameEngineProbe::gameProgress(*engine)[2] = 0;
    engine->mCurrentTaskMode = 0;
    engine->start(GameEngine::TASK_TYPE_PLUS_3);
    engine->showTask();
    // Stops the fade-in at 5/12. The shift-back takes over the timer, so nothing would finish the
    // fade later, and clearBoard() has to set full opacity at once.
    ticks(5);
    line(300, 900);
    engine->clearBoard();
    ASSERT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_RESETTING_TASK);
    for (const auto& e : {operand1, operatorSign, operand2, equals, result})
        EXPECT_DOUBLE_EQ(e->alpha, 1);
}

TEST_F(AnswerCycleTest, ShiftBackReturnsInEqualSteps)
{
    struct Case {
        double push;
        int ticks;
    };
    // The tick count is 1 + push / 30 rounded down, at most 12. A push of 59 gives 2 and 60 gives
    // 3, while 400 would give 14 and is held at 12. The pairs sit on both sides of each change.
    for (Case c : {Case{29, 1}, Case{30, 2}, Case{59, 2}, Case{60, 3}, Case{329, 11}, Case{330, 12}, Case{400, 12}}) {
        SCOPED_TRACE(c.push);
        const double home = beginWithRoom(GameEngine::TASK_TYPE_PLUS_2, c.push);
        writeAside(1);
        // Board x is 100 more than design x and the group stops 40 right of the pen, so push + 60
        // - 100 + 40 gives exactly the push wanted.
        engine->onBoardPaint(home + c.push + 60);  // the board's report of a pen at board x
        ASSERT_DOUBLE_EQ(groupX(), home + c.push);
        engine->clearBoard();
        EXPECT_EQ(engine->mBoardTransitionTimer.repeatCount, c.ticks);
        // Stops one tick early, because the last tick also cleans the board and allows painting
        // again.
        for (int t = 1; t < c.ticks; ++t) {
            ticks(1);
            EXPECT_NEAR(groupX(), home + c.push - t * c.push / c.ticks, 1e-9) << t;
            EXPECT_FALSE(painting());
        }
        ticks(1);
        EXPECT_DOUBLE_EQ(groupX(), home);
        EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_CLEAN);
        EXPECT_TRUE(painting());
        view->goBackToMainMenu();
    }
}

TEST_F(AnswerCycleTest, SlideOutCarriesTheEquationPastTheVisibleLeftEdge)
{
    // A wide screen: 71.1 units of band left of the design space.
    app->mScale = 1;
    app->mXOffset = 71.1;
    begin(GameEngine::TASK_TYPE_PLUS_1);
    writeAside(expected());
    engine->recognize();
    const double rightEdge = result->x + w(result);
    const std::vector<double> start = xs();
    engine->acceptCheck();
    // With the right edge at 600 this is 2 + 13 = 15 ticks: 14 moves of 50 carry it 700 units,
    // past the 671.1 needed, and the last tick changes the task.
    const int n = 2 + static_cast<int>((rightEdge + 71.1) / 50);
    EXPECT_EQ(engine->mBoardTransitionTimer.repeatCount, n);
    EXPECT_GT(50 * (n - 1), rightEdge + 71.1);
    ticks(n - 1);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_DOUBLE_EQ(xs()[i], start[i] - 50 * (n - 1)) << i;
    EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_ANSWER_IS_RIGHT);
    // The last tick lays out the next task, which fades in.
    ticks(1);
    EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_CLEAN);
    EXPECT_DOUBLE_EQ(operand1->x, 30);
    EXPECT_DOUBLE_EQ(operand1->alpha, 0);
    EXPECT_TRUE(markerGreen(0));
}

TEST_F(AnswerCycleTest, BackDuringEachTransitionStopsTheCycle)
{
    enum class When { FadeIn, ShiftBack, SlideOut };
    // Each round stops its transition after two ticks, well before its end, so a timer left
    // running would show in the checks below.
    for (When when : {When::FadeIn, When::ShiftBack, When::SlideOut}) {
        SCOPED_TRACE(static_cast<int>(when));
        GameEngineProbe::gameProgress(*engine)[2] = 0;
        engine->mCurrentTaskMode = 0;
        engine->start(GameEngine::TASK_TYPE_PLUS_3);
        engine->showTask();
        if (when == When::FadeIn) {
            ticks(2);
        } else if (when == When::ShiftBack) {
            ticks(12);
            line(300, 1000);
            engine->clearBoard();
            ticks(2);
        } else {
            ticks(12);
            writeAside(expected());
            engine->recognize();
            engine->acceptCheck();
            ticks(2);
        }
        const int state = engine->mBoardState;
        view->goBackToMainMenu();
        EXPECT_FALSE(engine->mBoardTransitionTimer.running());
        const std::vector<double> frozen = xs();
        const double alpha = operand2->alpha;
        // Long enough for any of the three transitions to have finished if it were still alive.
        ticks(40);
        EXPECT_EQ(xs(), frozen);
        EXPECT_DOUBLE_EQ(operand2->alpha, alpha);
        EXPECT_EQ(engine->mBoardState, state);
        EXPECT_FALSE(painting());
        EXPECT_EQ(engine->getProgress(GameEngine::TASK_TYPE_PLUS_3), 0);

        // The next series starts from a fresh layout, whatever state was left.
        begin(GameEngine::TASK_TYPE_PLUS_3);
        // The slide-out round left ANSWER_IS_RIGHT and the shift-back round RESETTING_TASK, and
        // neither may carry over into the new series.
        EXPECT_EQ(engine->mBoardState, GameEngine::BOARD_STATE_CLEAN);
        EXPECT_DOUBLE_EQ(operatorSign->x, 380);
        EXPECT_DOUBLE_EQ(operand2->alpha, 1);
        EXPECT_TRUE(painting());
        view->goBackToMainMenu();
    }
}

} // namespace
