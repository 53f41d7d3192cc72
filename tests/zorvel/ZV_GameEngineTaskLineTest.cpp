// The game's task line: the three layouts of the five elements, the movable part that keeps ahead
// of the pen, and the showing of judged readings (board state, visibility, painting, the bird).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZorvelTaskFixture.h"
#include "zorvel/utils/ZV_Board.h"

namespace {

using Names = std::vector<std::string>;

class ZV_GameEngineTaskLine : public ZorvelTaskFixture {
protected:
    // A board off the stage, for the painting the engine turns on and off.
    ZV_GameEngineTaskLine()
    {
        board = std::make_shared<ZV_Board>(*engine);
        engine->setOperands(operand1, op, operand2, equals, result, board);
    }
    // Starts a game whose every task is left (mode) right = result, then shows it.
    void play(int mode, int type, int left, int right, int result)
    {
        tasks().configPlus(0, 0, left, left, right, right, result, result);
        tasks().configMinus(0, 0, left, left, right, right, result, result);
        tasks().start(mode, type);
        engine->showTask();
        board->disablePainting();
    }
    // The board judges a reading once, as it arrives, and hands it over with the judgment.
    void hand(const RecognitionResult& reading) { engine->processResult(reading, tasks().isResultCorrect(reading)); }

public:
    double w(const std::shared_ptr<ZV_Operand>& e) const { return e->width(); }
    // The five elements' left edges, left to right.
    std::vector<double> places() const
    {
        return {operand1->x, op->x, operand2->x, equals->x, result->x};
    }
    std::vector<bool> shown() const
    {
        return {operand1->visible, op->visible, operand2->visible, equals->visible, result->visible};
    }
    // The shift position S after a task type 1 or 2 was laid out: where the movable part starts.
    double shift() const { return tasks().mTaskType == 1 ? equals->x : op->x; }
    bool painting() const { return board->hasListener(platform::EventType::PointerDown); }

    std::shared_ptr<ZV_Board> board;
};

const std::vector<bool> ALL_SHOWN(5, true);
const std::vector<bool> ALL_HIDDEN(5, false);

} // namespace

TEST_F(ZV_GameEngineTaskLine, EachTaskTypeLaysTheLineOutWithTheAskedElementEmptyAtZero)
{
    // 12 + 7 = 19 with the result asked: the line stands from 200, edge to edge.
    tasks().configPlus(0, 0, 12, 12, 7, 7, 19, 19);
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    EXPECT_EQ(shown(), ALL_HIDDEN);
    const double a = 200 + w(operand1);
    EXPECT_EQ(places(), (std::vector<double>{200, a, a + w(op), a + w(op) + w(operand2), 0}));
    EXPECT_EQ(glyphNames(*operand1), (Names{"Img1", "Img2"}));
    EXPECT_EQ(glyphNames(*op), Names{"ImgPlus"});
    EXPECT_EQ(glyphNames(*operand2), Names{"Img7"});
    EXPECT_EQ(glyphNames(*equals), Names{"ImgEquals"});
    EXPECT_EQ(result->numChildren(), 0);

    // The right operand asked: a gap of 300 after the operator, then equals and result.
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND);
    const double s1 = 200 + w(operand1) + w(op) + 300;
    EXPECT_EQ(places(), (std::vector<double>{200, 200 + w(operand1), 0, s1, s1 + w(equals)}));
    EXPECT_EQ(operand2->numChildren(), 0);
    EXPECT_EQ(glyphNames(*result), (Names{"Img1", "Img9"}));

    // The left operand asked (42 - 35 = 7): the room from 200 to 550, then the rest.
    tasks().configMinus(0, 0, 42, 42, 35, 35, 7, 7);
    tasks().start(ZV_TaskManager::MINUS_MODE, ZV_TaskManager::TASK_TYPE_LEFT_OPERAND);
    EXPECT_EQ(places(), (std::vector<double>{0, 550, 550 + w(op), 550 + w(op) + w(operand2),
                                             550 + w(op) + w(operand2) + w(equals)}));
    EXPECT_EQ(operand1->numChildren(), 0);
    EXPECT_EQ(glyphNames(*op), Names{"ImgMinus"});
    for (const auto& e : {operand1, op, operand2, equals, result})
        EXPECT_DOUBLE_EQ(e->y, 150);

    // Shown at once: every element (the asked one empty), a clean board, painting on.
    engine->mCurrentTaskCorrectlyAndwered = true;
    engine->mBoardState = ZV_GameEngine::BOARD_STATE_DIRTY;
    engine->showTask();
    EXPECT_EQ(shown(), ALL_SHOWN);
    EXPECT_EQ(engine->mBoardState, ZV_GameEngine::BOARD_STATE_CLEAN);
    EXPECT_FALSE(engine->mCurrentTaskCorrectlyAndwered);
    EXPECT_TRUE(painting());
    engine->hideTask();
    EXPECT_EQ(shown(), ALL_HIDDEN);
}

TEST_F(ZV_GameEngineTaskLine, TheMovablePartJumpsAheadOfThePenUpToItsLimit)
{
    play(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RIGHT_OPERAND, 12, 7, 19);
    const double s = shift();
    const double limit = 1280 - w(equals) - w(result);
    engine->onBoardPaint(s + 70);  // 30 design units short of the equals sign: nothing yet
    EXPECT_DOUBLE_EQ(equals->x, s);
    engine->onBoardPaint(s + 71);
    EXPECT_DOUBLE_EQ(equals->x, s + 11);
    EXPECT_DOUBLE_EQ(result->x, s + 11 + w(equals));
    engine->onBoardPaint(s + 40);  // a later stroke further left moves nothing
    EXPECT_DOUBLE_EQ(equals->x, s + 11);
    engine->onBoardPaint(5000);
    EXPECT_DOUBLE_EQ(equals->x, limit);
    EXPECT_DOUBLE_EQ(result->x + w(result), 1280);
    engine->onBoardPaint(6000);
    EXPECT_DOUBLE_EQ(equals->x, limit);
    EXPECT_DOUBLE_EQ(operand1->x, 200);
    EXPECT_DOUBLE_EQ(op->x, 200 + w(operand1));

    // The left operand asked: operator, right operand, equals and result move together.
    play(ZV_TaskManager::MINUS_MODE, ZV_TaskManager::TASK_TYPE_LEFT_OPERAND, 42, 35, 7);
    engine->onBoardPaint(700);
    EXPECT_EQ(places(), (std::vector<double>{0, 640, 640 + w(op), 640 + w(op) + w(operand2),
                                             640 + w(op) + w(operand2) + w(equals)}));

    // The result asked: the line never moves.
    play(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT, 12, 7, 19);
    const std::vector<double> before = places();
    for (double x : {0.0, 100.0, 700.0, 1300.0, 5000.0})
        engine->onBoardPaint(x);
    EXPECT_EQ(places(), before);
}

TEST_F(ZV_GameEngineTaskLine, AReadingThatIsNotTheAnswerStaysShownInTheAskedPlace)
{
    using T = ZV_GameEngineTaskLine;
    using X = std::function<double(T&)>;
    struct Case {
        const char* what;
        int mode, type, left, right, result;
        double penAhead;  // a stroke this far (board units) beyond S before the reading, or 0
        RecognitionResult reading;
        Names shown;
        X readingX;  // where the reading stands
        X shiftX;    // where the movable part starts then (null: type 0, nothing moves)
    };
    const Names wrong123456{"Img1W", "Img2W", "Img3W", "Img4W", "Img5W", "Img6W"};
    const X afterEquals = [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + t.w(t.operand2) + t.w(t.equals); };
    const X afterOperator = [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op); };
    const X gapStart = [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + 300; };
    const X leftOfOperator = [](T& t) { return 550 - t.w(t.operand1); };
    const X room = [](T&) { return 550.0; };
    const Case cases[] = {
        {"unsure: a wrong-style 4 and a normal question mark", 1, 2, 42, 35, 7, 0, {10, 4, 10, -1, -1, -1, -1},
         {"Img4W", "ImgQuestion"}, leftOfOperator, room},
        {"a refusal", 0, 0, 12, 7, 19, 0, {10, 10, -1, -1, -1, -1, -1}, {"ImgQuestion"}, afterEquals, nullptr},
        {"wrong, result asked", 0, 0, 12, 7, 19, 0, {-1, 2, 0, -1, -1, -1, -1}, {"Img2W", "Img0W"}, afterEquals,
         nullptr},
        {"wrong, centred in the gap", 0, 1, 12, 7, 19, 0, {-1, 8, -1, -1, -1, -1, -1}, {"Img8W"},
         [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + (300 - t.w(t.operand2)) / 2; }, gapStart},
        {"wrong, centred in the gap the pen widened by 40", 0, 1, 12, 7, 19, 100, {-1, 8, -1, -1, -1, -1, -1},
         {"Img8W"}, [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + (340 - t.w(t.operand2)) / 2; },
         [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + 340; }},
        {"wrong, wider than the gap: the rest follows right after it", 0, 1, 12, 7, 19, 0, {-1, 1, 2, 3, 4, 5, 6},
         wrong123456, afterOperator, [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + t.w(t.operand2); }},
        {"wrong, wider than the gap: the rest goes past its limit", 0, 1, 123456, 7, 123463, 0,
         {-1, 1, 2, 3, 4, 5, 6}, wrong123456, afterOperator,
         [](T& t) { return 200 + t.w(t.operand1) + t.w(t.op) + t.w(t.operand2); }},
        {"wrong, fits left of the operator", 1, 2, 42, 35, 7, 0, {-1, 4, 3, -1, -1, -1, -1}, {"Img4W", "Img3W"},
         leftOfOperator, room},
        {"wrong, too wide for the room: from 200, the rest behind it", 1, 2, 42, 35, 7, 0, {-1, 1, 2, 3, 4, 5, 6},
         wrong123456, [](T&) { return 200.0; }, [](T& t) { return 200 + t.w(t.operand1); }},
    };
    for (const Case& c : cases) {
        play(c.mode, c.type, c.left, c.right, c.result);
        if (c.penAhead > 0)
            engine->onBoardPaint(shift() + c.penAhead);
        const std::vector<double> before = places();
        hand(c.reading);
        ZV_Operand& asked = c.type == 0 ? *result : c.type == 1 ? *operand2 : *operand1;
        EXPECT_EQ(glyphNames(asked), c.shown) << c.what;
        EXPECT_DOUBLE_EQ(asked.x, c.readingX(*this)) << c.what;
        EXPECT_DOUBLE_EQ(asked.y, 150) << c.what;
        if (c.shiftX)
            EXPECT_DOUBLE_EQ(shift(), c.shiftX(*this)) << c.what;
        else
            EXPECT_EQ(places()[0], before[0]) << c.what;
        EXPECT_EQ(shown(), ALL_SHOWN) << c.what;
        EXPECT_EQ(engine->mBoardState, ZV_GameEngine::BOARD_STATE_DIRTY) << c.what;
        EXPECT_TRUE(painting()) << c.what;
        EXPECT_EQ(birdsLoaded, 0) << c.what;
        EXPECT_FALSE(engine->mCurrentTaskCorrectlyAndwered) << c.what;
    }
}

TEST_F(ZV_GameEngineTaskLine, ARightReadingLoadsABirdAndLaysTheNextTaskOutHidden)
{
    struct Case {
        int mode, type, left, right, result;
        RecognitionResult reading;
    };
    const Case cases[] = {
        {1, 2, 42, 35, 7, {-1, 4, 2, -1, -1, -1, -1}},
        {1, 2, 42, 35, 7, {-1, 4, -1, 2, -1, -1, -1}},
        {0, 1, 12, 7, 19, {-1, 7, -1, -1, -1, -1, -1}},
        {0, 0, 12, 7, 19, {-1, 1, 9, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        play(c.mode, c.type, c.left, c.right, c.result);
        engine->mBoardState = ZV_GameEngine::BOARD_STATE_DIRTY;
        birdsLoaded = 0;
        hand(c.reading);
        EXPECT_EQ(engine->mRecognizedAnswer, c.type == 0 ? c.result : c.type == 1 ? c.right : c.left);
        EXPECT_EQ(birdsLoaded, 1);
        EXPECT_TRUE(engine->mCurrentTaskCorrectlyAndwered);
        EXPECT_EQ(engine->mBoardState, ZV_GameEngine::BOARD_STATE_CLEAN);
        // Painting stays off until the launch shows the next task, which waits hidden, its asked
        // element empty.
        EXPECT_FALSE(painting());
        EXPECT_EQ(shown(), ALL_HIDDEN);
        ZV_Operand& asked = c.type == 0 ? *result : c.type == 1 ? *operand2 : *operand1;
        EXPECT_EQ(asked.numChildren(), 0);
        EXPECT_DOUBLE_EQ(asked.x, 0);
        engine->showTask();
        EXPECT_EQ(shown(), ALL_SHOWN);
        EXPECT_FALSE(engine->mCurrentTaskCorrectlyAndwered);
        EXPECT_TRUE(painting());
    }
}
