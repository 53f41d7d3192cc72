#pragma once
// The game's arithmetic tasks: an exact equation in one of four modes with one of three elements
// asked, drawn by rejection from each mode's number settings, never one of the last three tasks
// again; and the judge of a reading of the child's answer.
#include <array>
#include <vector>

#include "utils/RecognitionResult.h"

class ZV_GameEngine;

class ZV_TaskManager {
public:
    // Modes: every task of one operation, or each task one of several, picked at random.
    static constexpr int PLUS_MODE = 0;
    static constexpr int MINUS_MODE = 1;
    static constexpr int MULTIPLY_MODE = 2;
    static constexpr int DIVIDE_MODE = 3;
    static constexpr int SPECIAL_MODE_PLUS_MINUS = 4;
    static constexpr int SPECIAL_MODE_ALL = 5;
    static constexpr int SPECIAL_MODE_MULTIPLY_DIVIDE = 6;
    // Game task types: the element asked, or each task one of several, picked at random.
    static constexpr int TASK_TYPE_RESULT = 0;
    static constexpr int TASK_TYPE_RIGHT_OPERAND = 1;
    static constexpr int TASK_TYPE_LEFT_OPERAND = 2;
    static constexpr int SPECIAL_TASK_TYPE_LEFT_RIGHT = 3;
    static constexpr int SPECIAL_TASK_TYPE_ALL = 4;
    static constexpr int SPECIAL_TASK_TYPE_RIGHT_RESULT = 5;
    static constexpr int SPECIAL_TASK_TYPE_LEFT_RESULT = 6;
    // Tries of one task before the generator gives up on its rules (see advancedTaskGenerator).
    static constexpr int MAX_TRIES = 10000;

    // One recent task in the ring: left operand, right operand, mode (0 to 3).
    using DontRepeatEntry = std::array<int, 3>;

    // Keeps the engine (whose operator and equals elements it draws into); settings at their defaults.
    explicit ZV_TaskManager(ZV_GameEngine& gameEngine);

    // One mode's eight settings, stored as passed (fixed operands 0 = not fixed; bounds inclusive).
    void configPlus(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                    int minRightOperand, int maxRightOperand, int minResult, int maxResult);
    void configMinus(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                     int minRightOperand, int maxRightOperand, int minResult, int maxResult);
    void configMultiply(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                        int minRightOperand, int maxRightOperand, int minResult, int maxResult);
    void configDivide(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                      int minRightOperand, int maxRightOperand, int minResult, int maxResult);
    // All four modes at once: plus and minus as passed; multiply and divide with each minimum of
    // exactly 1 raised to 2, so that no task multiplies or divides by 1.
    void configAllSmart(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                        int minRightOperand, int maxRightOperand, int minResult, int maxResult);

    // Begins a game: the configured mode and task type, the equals sign drawn, an empty ring, and
    // the engine lays out the first task.
    void start(int taskMode, int taskType);
    // Draws the next task (mode, asked element, numbers) and the operator's glyph. A configuration
    // that no task can meet never hangs: after MAX_TRIES tries a valid task that repeats one of the
    // last three is taken, and failing that the last try made a true equation of whole numbers
    // from 0 up (traced).
    void advancedTaskGenerator();
    // Whether a reading is the asked number of the current task; the number read goes to the
    // engine's mRecognizedAnswer. A reading with an unsure digit (or a refusal) is never right.
    bool isResultCorrect(const RecognitionResult& result);

    // The configured mode and game task type, 0 to 6.
    int mConfigTaskMode = PLUS_MODE;
    int mConfigTaskType = TASK_TYPE_RESULT;
    // The asked element of the current task, 0 to 2.
    int mTaskType = TASK_TYPE_RESULT;
    // The pick lists of the special modes and task types.
    const std::vector<int> mModesAll{PLUS_MODE, MINUS_MODE, MULTIPLY_MODE, DIVIDE_MODE};
    const std::vector<int> mModesPlusMinus{PLUS_MODE, MINUS_MODE};
    const std::vector<int> mModesMultiplyDivide{MULTIPLY_MODE, DIVIDE_MODE};
    const std::vector<int> mTypesAll{TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RIGHT_OPERAND, TASK_TYPE_RESULT};
    const std::vector<int> mTypesLeftRight{TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RIGHT_OPERAND};
    const std::vector<int> mTypesRightResult{TASK_TYPE_RIGHT_OPERAND, TASK_TYPE_RESULT};
    const std::vector<int> mTypesLeftResult{TASK_TYPE_LEFT_OPERAND, TASK_TYPE_RESULT};
    // The last (at most) three tasks since start or the game screen's restart.
    std::vector<DontRepeatEntry> mDontRepeat;
    // The current task: left operand, right operand, result.
    int mMathOperand1 = 0;
    int mMathOperand2 = 0;
    int mMathResult = 0;

private:
    // One mode's settings (the names read as mPluConfig.MinLeftOperand and so on).
    struct ModeConfig {
        int FixedLeftOperand = 0;
        int FixedRightOperand = 0;
        int MinLeftOperand = 1;
        int MaxLeftOperand = 100;
        int MinRightOperand = 1;
        int MaxRightOperand = 100;
        int MinResult = 1;
        int MaxResult = 100;
    };
    // One try of a mode: the three numbers, which always form a true equation unless a divisor is 0.
    struct Try {
        int left = 0;
        int right = 0;
        int result = 0;
    };

    static ModeConfig makeConfig(int fixedLeftOperand, int fixedRightOperand, int minLeftOperand, int maxLeftOperand,
                                 int minRightOperand, int maxRightOperand, int minResult, int maxResult);
    // min + r x (max - min + 1), cut toward zero, with a fresh random number r.
    static int draw(int min, int max);
    // One try of the current mode; sets mTaskIsValid.
    Try tryPlus();
    Try tryMinus();
    Try tryMultiply();
    Try tryDivide();
    Try tryCurrentMode();
    bool taskAlreadyUsed(const std::array<int, 2>& task) const;
    void updateDontRepeatList(const std::array<int, 2>& task);

    ZV_GameEngine& mGameEngine;
    // The mode of the current task, 0 to 3.
    int mTaskMode = PLUS_MODE;
    ModeConfig mPluConfig;
    ModeConfig mMinConfig;
    ModeConfig mMulConfig;
    ModeConfig mDivConfig;
    // The ring's size and the slot the next task overwrites once it is full.
    const unsigned mConfigDontRepeatDepth = 3;
    unsigned mDontRepeatArrayPointer = 0;
    // Whether the try under way meets its mode's rules.
    bool mTaskIsValid = false;

    friend struct ZV_TaskManagerProbe;
};
