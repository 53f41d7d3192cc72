// The game's task generator: the ranges of both levels, the ring of the last three tasks, the
// settings of configAllSmart, fixed factors, exact division, configurations no task can meet, the
// picks of the special modes and task types, and the judging of a reading.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZorvelTaskFixture.h"

namespace {

class ZV_TaskManagerTest : public ZorvelTaskFixture {
protected:
    struct Task {
        int mode, type, left, right, result;
        bool operator==(const Task&) const = default;
    };
    Task current() const
    {
        const ZV_TaskManager& t = tasks();
        return {ZV_TaskManagerProbe::mode(t), t.mTaskType, t.mMathOperand1, t.mMathOperand2, t.mMathResult};
    }
    // The next task, as a right answer has the engine draw it.
    Task next()
    {
        tasks().advancedTaskGenerator();
        return current();
    }
    // A random number that makes draw(min, max) give value.
    static double drawing(int value, int min, int max) { return (value - min + 0.5) / (max - min + 1); }
    // Trace lines of a draw that found no task meeting the settings.
    int givingUpTraces() const
    {
        int n = 0;
        for (const std::string& line : mPlatform->traces())
            n += line.rfind("ZV_TaskManager:", 0) == 0;
        return n;
    }
    // A true equation of its mode (division by 0 is none).
    static bool trueEquation(const Task& t)
    {
        switch (t.mode) {
        case ZV_TaskManager::PLUS_MODE: return t.left + t.right == t.result;
        case ZV_TaskManager::MINUS_MODE: return t.left - t.right == t.result;
        case ZV_TaskManager::MULTIPLY_MODE: return t.left * t.right == t.result;
        default: return t.right != 0 && t.left == t.right * t.result;
        }
    }
};

} // namespace

TEST_F(ZV_TaskManagerTest, BothLevelsKeepTheirRangesAndNeverRepeatOneOfTheLastThreeTasks)
{
    struct Level {
        int maxLeft;
        int mode, type;
        int leftLow, leftHigh, rightLow, rightHigh, resultLow, resultHigh;
    };
    // Level 0: plus, result asked; level 1: minus, left operand asked (configured as the slots do).
    const Level levels[] = {{25, 0, 0, 1, 25, 1, 25, 2, 50}, {50, 1, 2, 2, 50, 1, 25, 1, 49}};
    for (const Level& l : levels) {
        hp().random().seed(7 + static_cast<uint64_t>(l.mode));
        tasks().configAllSmart(0, 0, 1, l.maxLeft, 1, 25, 1, 50);
        std::set<std::vector<int>> seen;
        int lowLeft = 1000, highLeft = 0, lowRight = 1000, highRight = 0, lowResult = 1000, highResult = 0;
        for (int game = 0; game < 20; ++game) {
            tasks().start(l.mode, l.type);
            std::vector<Task> since{current()};
            for (int i = 0; i < 150; ++i)
                since.push_back(next());
            for (size_t i = 0; i < since.size(); ++i) {
                const Task& t = since[i];
                ASSERT_EQ(t.mode, l.mode);
                ASSERT_EQ(t.type, l.type);
                ASSERT_TRUE(trueEquation(t)) << t.left << " " << t.right << " " << t.result;
                ASSERT_TRUE(t.left >= l.leftLow && t.left <= l.leftHigh) << t.left;
                ASSERT_TRUE(t.right >= l.rightLow && t.right <= l.rightHigh) << t.right;
                ASSERT_TRUE(t.result >= l.resultLow && t.result <= l.resultHigh) << t.result;
                for (size_t back = 1; back <= 3 && back <= i; ++back)
                    ASSERT_FALSE(since[i - back].left == t.left && since[i - back].right == t.right)
                        << "task " << i << " repeats the one " << back << " before it";
                lowLeft = std::min(lowLeft, t.left), highLeft = std::max(highLeft, t.left);
                lowRight = std::min(lowRight, t.right), highRight = std::max(highRight, t.right);
                lowResult = std::min(lowResult, t.result), highResult = std::max(highResult, t.result);
            }
        }
        // The whole of each range comes up.
        EXPECT_EQ(lowLeft, l.leftLow);
        EXPECT_EQ(highLeft, l.leftHigh);
        EXPECT_EQ(lowRight, l.rightLow);
        EXPECT_EQ(highRight, l.rightHigh);
        EXPECT_EQ(lowResult, l.resultLow);
        EXPECT_EQ(highResult, l.resultHigh);
    }
}

TEST_F(ZV_TaskManagerTest, ATaskMayComeBackInTheFourthDrawAfterItAndAtOnceAfterAStart)
{
    // Exactly four plus tasks: 1 + 1, 1 + 2, 2 + 1, 2 + 2.
    tasks().configPlus(0, 0, 1, 2, 1, 2, 2, 4);
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    std::vector<Task> drawn{current()};
    for (int i = 0; i < 8; ++i)
        drawn.push_back(next());
    std::set<std::pair<int, int>> firstFour;
    for (int i = 0; i < 4; ++i)
        firstFour.insert({drawn[i].left, drawn[i].right});
    EXPECT_EQ(firstFour.size(), 4u);
    // With three barred, the one left is the task four draws back, every time.
    for (size_t i = 4; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], drawn[i - 4]) << i;

    // A start empties the ring: the last task may come first (scripted: 1 + 1 = 2 again).
    const Task last = drawn.back();
    hp().random().script({drawing(last.result, 2, 4), drawing(last.left, 1, 2)});
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    EXPECT_EQ(current(), last);
    EXPECT_EQ(givingUpTraces(), 0);
}

TEST_F(ZV_TaskManagerTest, ARepeatIsTheSameNumbersInTheSameModeWhateverElementIsAsked)
{
    tasks().configAllSmart(0, 0, 1, 25, 1, 25, 1, 50);
    // 3 + 4 = 7 first, result asked.
    hp().random().script({drawing(7, 1, 50), drawing(3, 1, 25)});
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    ASSERT_EQ(current(), (Task{0, 0, 3, 4, 7}));
    // Now the left operand is asked (special type), and 3 + 4 comes up again: drawn anew.
    tasks().mConfigTaskType = ZV_TaskManager::SPECIAL_TASK_TYPE_LEFT_RESULT;
    hp().random().script({0.1, drawing(7, 1, 50), drawing(3, 1, 25), drawing(9, 1, 50), drawing(4, 1, 25)});
    EXPECT_EQ(next(), (Task{0, 2, 4, 5, 9}));
    // The same numbers under another mode are another task: 3 x 4 at once.
    tasks().configMultiply(0, 0, 1, 25, 1, 25, 1, 100);
    tasks().mConfigTaskMode = ZV_TaskManager::MULTIPLY_MODE;
    tasks().mConfigTaskType = ZV_TaskManager::TASK_TYPE_RESULT;
    hp().random().script({drawing(3, 1, 25), drawing(4, 1, 25)});
    EXPECT_EQ(next(), (Task{2, 0, 3, 4, 12}));
}

TEST_F(ZV_TaskManagerTest, ConfigAllSmartRaisesOnlyMultiplyAndDivideMinimaOfExactlyOne)
{
    struct Case {
        int fixedLeft, fixedRight, minimum;
        int raisedMinimum;
    };
    const Case cases[] = {{0, 0, 1, 2}, {0, 0, 0, 0}, {0, 0, 3, 3}, {0, 0, -4, -4}, {1, 1, 2, 2}};
    for (const Case& c : cases) {
        tasks().configAllSmart(c.fixedLeft, c.fixedRight, c.minimum, 25, c.minimum, 30, c.minimum, 50);
        using Config = ZV_TaskManagerProbe::Config;
        const Config asPassed{c.fixedLeft, c.fixedRight, c.minimum, 25, c.minimum, 30, c.minimum, 50};
        const Config raised{c.fixedLeft, c.fixedRight, c.raisedMinimum, 25, c.raisedMinimum, 30, c.raisedMinimum, 50};
        EXPECT_EQ(ZV_TaskManagerProbe::config(tasks(), ZV_TaskManager::PLUS_MODE), asPassed) << c.minimum;
        EXPECT_EQ(ZV_TaskManagerProbe::config(tasks(), ZV_TaskManager::MINUS_MODE), asPassed) << c.minimum;
        EXPECT_EQ(ZV_TaskManagerProbe::config(tasks(), ZV_TaskManager::MULTIPLY_MODE), raised) << c.minimum;
        EXPECT_EQ(ZV_TaskManagerProbe::config(tasks(), ZV_TaskManager::DIVIDE_MODE), raised) << c.minimum;
    }
}

TEST_F(ZV_TaskManagerTest, FixedFactorsAndExactDivision)
{
    hp().random().seed(11);
    // Both factors fixed at 7: a coin picks the side that keeps it.
    tasks().configMultiply(7, 7, 1, 10, 1, 10, 1, 100);
    tasks().start(ZV_TaskManager::MULTIPLY_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    int leftSeven = 0, rightSeven = 0;
    for (int i = 0; i < 400; ++i) {
        const Task t = next();
        ASSERT_TRUE(t.left == 7 || t.right == 7) << t.left << " x " << t.right;
        ASSERT_TRUE(t.left >= 1 && t.left <= 10 && t.right >= 1 && t.right <= 10);
        ASSERT_EQ(t.result, t.left * t.right);
        leftSeven += t.left == 7 && t.right != 7;
        rightSeven += t.right == 7 && t.left != 7;
    }
    EXPECT_GT(leftSeven, 140);
    EXPECT_GT(rightSeven, 140);
    // Only the left one fixed: always 7 x b.
    tasks().configMultiply(7, 0, 1, 10, 1, 10, 1, 100);
    std::set<int> rights;
    for (int i = 0; i < 200; ++i) {
        const Task t = next();
        ASSERT_EQ(t.left, 7);
        rights.insert(t.right);
    }
    EXPECT_EQ(rights, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Division: left = right x result inside the left range, and a divisor range that admits 0
    // never gives 0 : 0.
    tasks().configDivide(0, 0, 0, 40, 0, 6, 0, 9);
    tasks().start(ZV_TaskManager::DIVIDE_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    std::set<int> divisors;
    for (int i = 0; i < 400; ++i) {
        const Task t = next();
        ASSERT_TRUE(trueEquation(t)) << t.left << " : " << t.right << " = " << t.result;
        ASSERT_TRUE(t.left >= 0 && t.left <= 40) << t.left;
        divisors.insert(t.right);
    }
    EXPECT_EQ(divisors, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(givingUpTraces(), 0);
}

TEST_F(ZV_TaskManagerTest, SettingsThatNoTaskMeetsStillGiveATrueEquationAndATrace)
{
    struct Case {
        const char* what;
        int mode;
        int settings[8];
        bool tracesGivingUp;
    };
    const Case cases[] = {
        {"plus: no right operand fits", 0, {0, 0, 1, 10, 50, 60, 1, 20}, true},
        {"plus: inverted result range", 0, {0, 0, 1, 10, 1, 10, 20, 5}, true},
        {"minus: no result fits", 1, {0, 0, 2, 10, 1, 10, 40, 50}, true},
        {"multiply: fixed factors miss the result", 2, {7, 7, 1, 2, 1, 2, 100, 200}, true},
        {"divide: no dividend fits", 3, {0, 0, 500, 600, 1, 5, 1, 5}, true},
        {"divide: divisor 0 only", 3, {0, 0, 0, 100, 0, 0, 1, 9}, true},
        // Tries whose numbers go below 0: the left operand above every result, and ranges below 0.
        {"plus: the left operand above the result", 0, {0, 0, 10, 10, 50, 60, 1, 1}, true},
        {"minus: a left operand below 0", 1, {0, 0, -3, -3, 1, 10, 5, 9}, true},
        {"multiply: a factor below 0", 2, {-2, 0, 1, 1, 1, 5, 50, 60}, true},
        {"divide: divisors below 0", 3, {0, 0, 500, 600, -5, -1, -3, 5}, true},
        // One valid task, which the ring bars from the second draw on: it repeats, no trace.
        {"plus: a single task", 0, {0, 0, 1, 1, 1, 1, 2, 2}, false},
    };
    for (const Case& c : cases) {
        const int* s = c.settings;
        tasks().configPlus(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        tasks().configMinus(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        tasks().configMultiply(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        tasks().configDivide(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
        mPlatform->clearTraces();
        tasks().start(c.mode, ZV_TaskManager::TASK_TYPE_RESULT);
        const Task first = current();
        const Task second = next();
        for (const Task& t : {first, second}) {
            EXPECT_EQ(t.mode, c.mode) << c.what;
            EXPECT_TRUE(trueEquation(t)) << c.what << ": " << t.left << " " << t.right << " " << t.result;
            EXPECT_TRUE(t.left >= 0 && t.right >= 0 && t.result >= 0)
                << c.what << ": " << t.left << " " << t.right << " " << t.result;
        }
        // The task line shows both operands (the result is asked).
        EXPECT_FALSE(glyphNames(*operand1).empty()) << c.what;
        EXPECT_FALSE(glyphNames(*operand2).empty()) << c.what;
        EXPECT_EQ(givingUpTraces(), c.tracesGivingUp ? 2 : 0) << c.what;
        if (!c.tracesGivingUp) {
            EXPECT_EQ(second, first) << c.what;
        }
    }
}

TEST_F(ZV_TaskManagerTest, SpecialModesAndTaskTypesPickOnePerTaskAndOtherValuesKeepThePrevious)
{
    tasks().configAllSmart(0, 0, 1, 25, 1, 25, 1, 50);
    struct Case {
        int configMode, configType;
        std::vector<double> picks;  // the numbers the mode and type picks take, in order
        int mode, type;
        const char* operatorGlyph;
    };
    const Case cases[] = {
        {ZV_TaskManager::SPECIAL_MODE_ALL, ZV_TaskManager::SPECIAL_TASK_TYPE_ALL, {0.99, 0.0}, 3, 2, "ImgDivideEN"},
        {ZV_TaskManager::SPECIAL_MODE_ALL, ZV_TaskManager::SPECIAL_TASK_TYPE_ALL, {0.5, 0.5}, 2, 1, "ImgMultiplyEN"},
        {ZV_TaskManager::SPECIAL_MODE_PLUS_MINUS, ZV_TaskManager::SPECIAL_TASK_TYPE_ALL, {0.49, 0.7}, 0, 0, "ImgPlus"},
        {ZV_TaskManager::SPECIAL_MODE_PLUS_MINUS, ZV_TaskManager::SPECIAL_TASK_TYPE_LEFT_RIGHT, {0.5, 0.5}, 1, 1, "ImgMinus"},
        {ZV_TaskManager::SPECIAL_MODE_MULTIPLY_DIVIDE, ZV_TaskManager::SPECIAL_TASK_TYPE_LEFT_RIGHT, {0.2, 0.2}, 2, 2, "ImgMultiplyEN"},
        {ZV_TaskManager::SPECIAL_MODE_MULTIPLY_DIVIDE, ZV_TaskManager::SPECIAL_TASK_TYPE_RIGHT_RESULT, {0.7, 0.2}, 3, 1, "ImgDivideEN"},
        {ZV_TaskManager::MINUS_MODE, ZV_TaskManager::SPECIAL_TASK_TYPE_RIGHT_RESULT, {0.7}, 1, 0, "ImgMinus"},
        {ZV_TaskManager::MINUS_MODE, ZV_TaskManager::SPECIAL_TASK_TYPE_LEFT_RESULT, {0.3}, 1, 2, "ImgMinus"},
        {ZV_TaskManager::MINUS_MODE, ZV_TaskManager::SPECIAL_TASK_TYPE_LEFT_RESULT, {0.6}, 1, 0, "ImgMinus"},
        // Outside the tables: the previous task's mode (minus) and asked element (result) stay.
        {7, -1, {}, 1, 0, "ImgMinus"},
        {-3, 12, {}, 1, 0, "ImgMinus"},
    };
    tasks().start(ZV_TaskManager::PLUS_MODE, ZV_TaskManager::TASK_TYPE_RESULT);
    for (const Case& c : cases) {
        tasks().mConfigTaskMode = c.configMode;
        tasks().mConfigTaskType = c.configType;
        for (double r : c.picks)
            hp().random().script(r);
        const Task t = next();
        EXPECT_EQ(t.mode, c.mode) << c.configMode << " " << c.configType;
        EXPECT_EQ(t.type, c.type) << c.configMode << " " << c.configType;
        EXPECT_EQ(glyphNames(*engine->mOperator), std::vector<std::string>{c.operatorGlyph});
        EXPECT_TRUE(trueEquation(t));
    }
}

TEST_F(ZV_TaskManagerTest, BeforeAnyTaskAnUnknownConfigurationMeansPlusWithTheResultAsked)
{
    tasks().configAllSmart(0, 0, 1, 25, 1, 25, 1, 50);
    tasks().start(9, 9);
    EXPECT_EQ(current().mode, ZV_TaskManager::PLUS_MODE);
    EXPECT_EQ(current().type, ZV_TaskManager::TASK_TYPE_RESULT);
    EXPECT_EQ(glyphNames(*engine->mOperator), std::vector<std::string>{"ImgPlus"});
    EXPECT_EQ(glyphNames(*engine->mEquals), std::vector<std::string>{"ImgEquals"});
}

TEST_F(ZV_TaskManagerTest, AReadingIsRightWhenItsDigitsFormTheAskedNumber)
{
    struct Case {
        RecognitionResult reading;
        int taskType;
        int number;  // what mRecognizedAnswer holds after it (unchanged for an unsure one)
        bool right;
    };
    // The task is 42 - 35 = 7 in each asked place.
    const Case cases[] = {
        {{-1, 4, 2, -1, -1, -1, -1}, 2, 42, true},
        {{-1, 4, -1, 2, -1, -1, -1}, 2, 42, true},
        {{-1, -1, -1, -1, 4, -1, 2}, 2, 42, true},
        {{-1, 0, 7, -1, -1, -1, -1}, 0, 7, true},
        {{-1, 3, 5, -1, -1, -1, -1}, 1, 35, true},
        {{-1, 3, 5, -1, -1, -1, -1}, 0, 35, false},
        {{-1, 7, -1, -1, -1, -1, -1}, 2, 7, false},
        {{-1, -1, -1, -1, -1, -1, -1}, 0, 0, false},
        {{10, 4, 2, -1, -1, -1, -1}, 2, -5, false},  // an unsure digit: never right, nothing read
        {{10, 10, -1, -1, -1, -1, -1}, 0, -5, false},
    };
    for (const Case& c : cases) {
        ZV_TaskManagerProbe::setTask(tasks(), c.taskType, 42, 35, 7);
        engine->mRecognizedAnswer = -5;
        EXPECT_EQ(tasks().isResultCorrect(c.reading), c.right) << c.reading[1] << c.reading[2] << " type " << c.taskType;
        EXPECT_EQ(engine->mRecognizedAnswer, c.number) << c.reading[1] << c.reading[2];
    }
}
