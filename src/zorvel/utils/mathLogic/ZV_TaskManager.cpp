/*
 * Draws arithmetic tasks by trial and checks the child's readings against them. The config methods
 * fill one settings record per operation; start stores the mode and the asked element, empties the
 * ring of recent tasks and calls on the engine for the next one. advancedTaskGenerator settles the
 * mode, repeats tries until one sets mTaskIsValid and is not in the ring, then stores the three
 * numbers that isResultCorrect compares a reading with. The tries, the ring and the fallback share
 * mTaskMode, so it has to be settled before any number is drawn.
 */
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"

ZV_TaskManager::ZV_TaskManager(ZV_GameEngine& gameEngine) : mGameEngine(gameEngine)
{
}

ZV_TaskManager::ModeConfig ZV_TaskManager::makeConfig(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand,
                                                      int maxLeftOperand, int minRightOperand, int maxRightOperand,
                                                      int minResult, int maxResult)
{
    // The record is filled by position, so this order must match the order of ModeConfig's fields;
    // they are all int, and a swap would still compile.
    return {fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand,
            minRightOperand,  maxRightOperand,   minResult,      maxResult};
}

void ZV_TaskManager::configPlus(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                                int minRightOperand, int maxRightOperand, int minResult, int maxResult)
{
    mPluConfig = makeConfig(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand,
                            maxRightOperand, minResult, maxResult);
}

void ZV_TaskManager::configMinus(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                                 int minRightOperand, int maxRightOperand, int minResult, int maxResult)
{
    mMinConfig = makeConfig(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand,
                            maxRightOperand, minResult, maxResult);
}

void ZV_TaskManager::configMultiply(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand,
                                    int maxLeftOperand, int minRightOperand, int maxRightOperand, int minResult,
                                    int maxResult)
{
    mMulConfig = makeConfig(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand,
                            maxRightOperand, minResult, maxResult);
}

void ZV_TaskManager::configDivide(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                                  int minRightOperand, int maxRightOperand, int minResult, int maxResult)
{
    mDivConfig = makeConfig(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand,
                            maxRightOperand, minResult, maxResult);
}

void ZV_TaskManager::configAllSmart(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand,
                                    int maxLeftOperand, int minRightOperand, int maxRightOperand, int minResult,
                                    int maxResult)
{
    configPlus(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand, maxRightOperand,
               minResult, maxResult);
    configMinus(fixedLeftOperand, fixedRightOperand, minLeftOperand, maxLeftOperand, minRightOperand,
                maxRightOperand, minResult, maxResult);
    // Multiplying or dividing by 1 teaches nothing: a minimum of exactly 1 becomes 2.
    auto raised = [](int minimum) { return minimum == 1 ? 2 : minimum; };
    // A minimum of 0 passes through as 0; the fixed operands and the maxima are not touched.
    configMultiply(fixedLeftOperand, fixedRightOperand, raised(minLeftOperand), maxLeftOperand,
                   raised(minRightOperand), maxRightOperand, raised(minResult), maxResult);
    configDivide(fixedLeftOperand, fixedRightOperand, raised(minLeftOperand), maxLeftOperand,
                 raised(minRightOperand), maxRightOperand, raised(minResult), maxResult);
}

void ZV_TaskManager::start(int taskMode, int taskType)
{
    mConfigTaskMode = taskMode;
    mConfigTaskType = taskType;
    mGameEngine.mEquals->setValue2(ZV_Operand::EQUALS);
    // With the ring empty, updateDontRepeatList appends again, which also puts its overwrite slot
    // back to 0.
    mDontRepeat.clear();
    // Comes last, so that the new mode, type and empty ring are in place when the engine asks for
    // a task.
    mGameEngine.setNextTask();
}

int ZV_TaskManager::draw(int min, int max)
{
    // The + 1 lets max come up too, given a random number below 1: for 2 to 5, 0.99 gives 2 + 3.96
    // = 5.96, cut to 5.
    return static_cast<int>(min + platform::random() * (max - min + 1));
}

ZV_TaskManager::Try ZV_TaskManager::tryPlus()
{
    const ModeConfig& c = mPluConfig;
    Try t;
    t.result = draw(c.MinResult, c.MaxResult);
    // Left is drawn without regard to the result, so right, the difference, can be negative.
    // Result 10 and left 4 give right 6; result 3 and left 8 give -5, which a minimum of 1
    // rejects.
    t.left = draw(c.MinLeftOperand, c.MaxLeftOperand);
    t.right = t.result - t.left;
    mTaskIsValid = c.MinResult <= t.result && t.result <= c.MaxResult && c.MinRightOperand <= t.right &&
                   t.right <= c.MaxRightOperand;
    return t;
}

ZV_TaskManager::Try ZV_TaskManager::tryMinus()
{
    const ModeConfig& c = mMinConfig;
    Try t;
    t.left = draw(c.MinLeftOperand, c.MaxLeftOperand);
    // The right operand comes from 1 to left - 1 first and meets its own range only after.
    t.right = static_cast<int>(1 + platform::random() * (t.left - 1));
    // A left of 2 or more leaves at least 1 here: left 10 and a random 0.5 give right 1 + 4.5 =
    // 5.5, cut to 5, and result 5. A left of 1 gives right 1 and result 0, which a minimum result
    // of 1 rejects.
    t.result = t.left - t.right;
    mTaskIsValid = c.MinResult <= t.result && t.result <= c.MaxResult && c.MinRightOperand <= t.right &&
                   t.right <= c.MaxRightOperand;
    return t;
}

ZV_TaskManager::Try ZV_TaskManager::tryMultiply()
{
    const ModeConfig& c = mMulConfig;
    Try t;
    if (c.FixedLeftOperand != 0 && c.FixedRightOperand != 0) {
        // Both fixed: a coin decides which side keeps its fixed number; the other is drawn.
        if (platform::random() < 0.5) {
            t.left = c.FixedLeftOperand;
            t.right = draw(c.MinRightOperand, c.MaxRightOperand);
        } else {
            t.right = c.FixedRightOperand;
            t.left = draw(c.MinLeftOperand, c.MaxLeftOperand);
        }
    } else {
        // 0 marks an operand as free, so 0 itself cannot be fixed.
        t.left = c.FixedLeftOperand != 0 ? c.FixedLeftOperand : draw(c.MinLeftOperand, c.MaxLeftOperand);
        t.right = c.FixedRightOperand != 0 ? c.FixedRightOperand : draw(c.MinRightOperand, c.MaxRightOperand);
    }
    t.result = t.left * t.right;
    // Only the product is tested, so a fixed operand is not held to its own minimum and maximum.
    // With a largest result of 20, 4 x 5 passes and 7 x 8 = 56 is tried again.
    mTaskIsValid = c.MinResult <= t.result && t.result <= c.MaxResult;
    return t;
}

ZV_TaskManager::Try ZV_TaskManager::tryDivide()
{
    const ModeConfig& c = mDivConfig;
    Try t;
    t.right = draw(c.MinRightOperand, c.MaxRightOperand);
    t.result = draw(c.MinResult, c.MaxResult);
    // Working back from divisor and quotient makes the division come out whole: 3 and 4 give 12 :
    // 3 = 4. Left is the one number not drawn from its own range, so it is the one tested below.
    t.left = t.right * t.result;
    // 0 : 0 = n holds for every n, so it is no task; a divide range that admits 0 skips it.
    mTaskIsValid = t.right != 0 && c.MinLeftOperand <= t.left && t.left <= c.MaxLeftOperand;
    return t;
}

ZV_TaskManager::Try ZV_TaskManager::tryCurrentMode()
{
    switch (mTaskMode) {
    case PLUS_MODE: return tryPlus();
    case MINUS_MODE: return tryMinus();
    case MULTIPLY_MODE: return tryMultiply();
    // This is DIVIDE_MODE: mTaskMode takes only 0 to 3, the special modes having been resolved to
    // one of these beforehand.
    default: return tryDivide();
    }
}

void ZV_TaskManager::advancedTaskGenerator()
{
    auto pick = [](const std::vector<int>& list) {
        // A random number below 1 keeps the index inside the list: 0.7 x 4 entries = 2.8, cut to
        // 2.
        return list[static_cast<size_t>(platform::random() * static_cast<double>(list.size()))];
    };

    // Mode; a configured value outside the table keeps the previous task's mode.
    switch (mConfigTaskMode) {
    case PLUS_MODE:
    case MINUS_MODE:
    case MULTIPLY_MODE:
    case DIVIDE_MODE: mTaskMode = mConfigTaskMode; break;
    case SPECIAL_MODE_ALL: mTaskMode = pick(mModesAll); break;
    case SPECIAL_MODE_PLUS_MINUS: mTaskMode = pick(mModesPlusMinus); break;
    case SPECIAL_MODE_MULTIPLY_DIVIDE: mTaskMode = pick(mModesMultiplyDivide); break;
    default: break;
    }

    // Indexed by mTaskMode, so the glyphs must stay in the order of the mode constants 0 to 3.
    static constexpr int OPERATOR_GLYPHS[] = {ZV_Operand::PLUS, ZV_Operand::MINUS, ZV_Operand::MULTIPLY,
                                              ZV_Operand::DIVIDE};
    mGameEngine.mOperator->setValue2(OPERATOR_GLYPHS[mTaskMode]);

    // Asked element; a configured value outside the table keeps the previous one.
    switch (mConfigTaskType) {
    case TASK_TYPE_RESULT:
    case TASK_TYPE_RIGHT_OPERAND:
    case TASK_TYPE_LEFT_OPERAND: mTaskType = mConfigTaskType; break;
    case SPECIAL_TASK_TYPE_ALL: mTaskType = pick(mTypesAll); break;
    case SPECIAL_TASK_TYPE_LEFT_RESULT: mTaskType = pick(mTypesLeftResult); break;
    case SPECIAL_TASK_TYPE_LEFT_RIGHT: mTaskType = pick(mTypesLeftRight); break;
    case SPECIAL_TASK_TYPE_RIGHT_RESULT: mTaskType = pick(mTypesRightResult); break;
    default: break;
    }

    // Numbers: tries until one meets the mode's rules and is not one of the last three tasks. The
    // tries are bounded, since settings can admit no task or only tasks the ring bars: then a
    // valid repeat is the next best, and failing that the last true equation tried.
    std::optional<Try> repeat;
    Try last;
    bool found = false;
    for (int tries = 0; tries < MAX_TRIES && !found; ++tries) {
        last = tryCurrentMode();
        if (!mTaskIsValid)
            continue;
        // A valid try that the ring bars is held in reserve while the search goes on; a later one
        // replaces it.
        if (taskAlreadyUsed({last.left, last.right}))
            repeat = last;
        else
            found = true;
    }
    // The loop ends as soon as found is set, so last is then the accepted try.
    Try chosen = last;
    if (!found && repeat) {
        chosen = *repeat;
    } else if (!found) {
        // The last try is made a true equation of whole numbers from 0 up: a try that met no rule
        // can hold a negative number (plus: a left operand above the result), which the task line
        // shows as nothing, and a divisor of 0 is no equation at all (n : 1 = n stands in for it).
        switch (mTaskMode) {
        case PLUS_MODE:
            // The result is raised first because it is the upper bound of the clamp, which must
            // not lie below 0. Result 3, left 8 and right -5 become 3 + 0 = 3.
            chosen.result = std::max(chosen.result, 0);
            chosen.left = std::clamp(chosen.left, 0, chosen.result);
            chosen.right = chosen.result - chosen.left;
            break;
        case MINUS_MODE:
            // Left is the clamp's upper bound here, so it goes first: left -3 with right -2
            // becomes 0 - 0 = 0.
            chosen.left = std::max(chosen.left, 0);
            chosen.right = std::clamp(chosen.right, 0, chosen.left);
            chosen.result = chosen.left - chosen.right;
            break;
        case MULTIPLY_MODE:
            chosen.left = std::max(chosen.left, 0);
            chosen.right = std::max(chosen.right, 0);
            chosen.result = chosen.left * chosen.right;
            break;
        default:
            // Left is rebuilt last from the corrected numbers: divisor 0 and result 4 become 4 : 1
            // = 4.
            chosen.right = std::max(chosen.right, 1);
            chosen.result = std::max(chosen.result, 0);
            chosen.left = chosen.right * chosen.result;
            break;
        }
        platform::trace("ZV_TaskManager: no task meets the settings of mode " + std::to_string(mTaskMode) +
                        ", kept " + std::to_string(chosen.left) + ", " + std::to_string(chosen.right) + ", " +
                        std::to_string(chosen.result));
    }

    // Whatever was chosen is recorded, a repeat or a corrected try included, so the ring can hold
    // the same task twice.
    updateDontRepeatList({chosen.left, chosen.right});
    mMathOperand1 = chosen.left;
    mMathOperand2 = chosen.right;
    mMathResult = chosen.result;
}

bool ZV_TaskManager::taskAlreadyUsed(const std::array<int, 2>& task) const
{
    // Operand order counts, so 3 + 4 does not bar 4 + 3. The asked element does not: the same
    // equation with another element asked is still a repeat.
    return std::any_of(mDontRepeat.begin(), mDontRepeat.end(), [&](const DontRepeatEntry& e) {
        return e[0] == task[0] && e[1] == task[1] && e[2] == mTaskMode;
    });
}

void ZV_TaskManager::updateDontRepeatList(const std::array<int, 2>& task)
{
    const DontRepeatEntry entry{task[0], task[1], mTaskMode};
    // While the ring fills, the slot stays at 0, the oldest entry. After tasks A, B and C, D
    // overwrites A and the slot moves to 1, so E overwrites B; after slot 2 it wraps to 0.
    if (mDontRepeat.size() < mConfigDontRepeatDepth) {
        mDontRepeat.push_back(entry);
        mDontRepeatArrayPointer = 0;
        return;
    }
    mDontRepeat[mDontRepeatArrayPointer] = entry;
    mDontRepeatArrayPointer = (mDontRepeatArrayPointer + 1) % mConfigDontRepeatDepth;
}

bool ZV_TaskManager::isResultCorrect(const RecognitionResult& result)
{
    // Returns before the join, so mRecognizedAnswer keeps its former value.
    if (result[0] == UNSURE_DIGIT)
        return false;
    // The digits present, left to right, make the number; empty slots leave no gap.
    mGameEngine.mRecognizedAnswer = joinDigits(result);
    switch (mTaskType) {
    case TASK_TYPE_RESULT: return mGameEngine.mRecognizedAnswer == mMathResult;
    case TASK_TYPE_RIGHT_OPERAND: return mGameEngine.mRecognizedAnswer == mMathOperand2;
    // The left operand is the one element left, as the generator sets mTaskType to 0, 1 or 2 only.
    default: return mGameEngine.mRecognizedAnswer == mMathOperand1;
    }
}
