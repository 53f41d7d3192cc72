#pragma once
// The trainer's learning engine: task types and levels, the task generator with its report picks and
// don't-repeat list, the read-accept-clear cycle with its board states, the mistake report, progress
// and the persistent store "appData".
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Timer.h"
#include "utils/BoardListener.h"

class TrainerHost;
class TaskScreenHost;
class Operand;
class ProgressBar;
class Board;

// One task of the mistake report: first operand, second operand, result, task type, right accepts and
// wrong accepts since the entry was made (indexed by the slot constants of GameEngine).
using ReportEntry = std::array<int, 6>;

class GameEngine : public BoardListener {
public:
    // Task modes (the operation).
    static constexpr int PLUS_MODE = 0;
    static constexpr int MINUS_MODE = 1;
    static constexpr int MULTIPLY_MODE = 2;
    static constexpr int DIVIDE_MODE = 3;
    // Most questions in a series (the progress bar has as many markers).
    static constexpr int MAX_NUM_OF_QUESTIONS = 24;
    // Slots of a ReportEntry.
    static constexpr int OPERAND_1 = 0;
    static constexpr int OPERAND_2 = 1;
    static constexpr int RESULT = 2;
    static constexpr int REPORT_TASK_TYPE = 3;
    static constexpr int REPORT_RIGHT_ANSWERS = 4;
    static constexpr int REPORT_WRONG_ANSWERS = 5;
    // Task types: mode x 3 + variant; variant 0 asks the result, 1 the second operand, 2 the first.
    static constexpr int TASK_TYPE_PLUS_1 = 0;
    static constexpr int TASK_TYPE_PLUS_2 = 1;
    static constexpr int TASK_TYPE_PLUS_3 = 2;
    static constexpr int TASK_TYPE_MINUS_1 = 3;
    static constexpr int TASK_TYPE_MINUS_2 = 4;
    static constexpr int TASK_TYPE_MINUS_3 = 5;
    static constexpr int TASK_TYPE_MULTIPLY_1 = 6;
    static constexpr int TASK_TYPE_MULTIPLY_2 = 7;
    static constexpr int TASK_TYPE_MULTIPLY_3 = 8;
    static constexpr int TASK_TYPE_DIVIDE_1 = 9;
    static constexpr int TASK_TYPE_DIVIDE_2 = 10;
    static constexpr int TASK_TYPE_DIVIDE_3 = 11;
    // Board states of the answer cycle.
    static constexpr int BOARD_STATE_CLEAN = 0;                // equation shown, nothing written since the last wipe
    static constexpr int BOARD_STATE_RESETTING_TASK = 1;       // the pushed part of the equation slides back
    static constexpr int BOARD_STATE_PAINTED = 2;              // at least one stroke written
    static constexpr int BOARD_STATE_RECOGNITION_SUCCESS = 3;  // a number was read and is shown
    static constexpr int BOARD_STATE_RECOGNITION_FAILURE = 4;  // a reading with an unsure digit is shown
    static constexpr int BOARD_STATE_ANSWER_IS_WRONG = 5;      // the accepted number was wrong, crossed out
    static constexpr int BOARD_STATE_ANSWER_IS_RIGHT = 6;      // the accepted number was right; slide-out
    // Left edge of the equation, in design units.
    static constexpr double LEFT_MARGIN = 30;
    // The pen pushes the part of the equation right of the missing element: once the pen's x passes
    // the part's left edge plus PEN_LEAD_TRIGGER (board pixels against design units), the edge jumps
    // to the pen's x minus PEN_LEAD.
    static constexpr double PEN_LEAD_TRIGGER = 70;
    static constexpr double PEN_LEAD = 60;

    // Opens "appData", creating missing keys with defaults (and writing the store when any was
    // created); a stored button layout and notation replace the application's values.
    explicit GameEngine(TrainerHost& app);
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;
    ~GameEngine() override = default;

    // --- settings, progress and series ---

    // Sets the task screen's button layout (1 or 2) in the app and in the store, and writes it.
    void setTaskViewButtonLayout(int layoutValue);
    // Sets the notation of multiply and divide (1 or 2) in the app and in the store, and writes it.
    void setMathLocalization(int localizationValue);
    // Empties progress and the four reports, writes the store and refreshes the main screen's stars.
    void resetData();
    // One more passed series for the current task type, then the store is written.
    void updateGameProgress();
    // Passed series of a task type 0 to 11.
    int getProgress(int taskType) const;
    // Keeps the task screen's equation elements, progress bar, the screen itself and its board.
    void setOperands(std::shared_ptr<Operand> operand1, std::shared_ptr<Operand> operatorSign,
                     std::shared_ptr<Operand> operand2, std::shared_ptr<Operand> equals,
                     std::shared_ptr<Operand> result, std::shared_ptr<ProgressBar> progressBar,
                     TaskScreenHost* taskView, std::shared_ptr<Board> board);
    // Starts a series of a task type: level row by its progress, progress bar, first task laid out.
    void start(int taskType);
    // True when any report list holds an entry.
    bool hasReports() const;
    // True when any task type has a passed series or any report list holds an entry.
    bool hasProgress() const;
    // True when a report entry may stand in the list of a mode: one of the mode's three task types
    // and no negative number in any slot.
    static bool isReportEntryOfMode(const ReportEntry& entry, int mode);

    // --- mistake report ---

    // Counts a mistake of the series and records a wrong answer for the current task.
    void reportWrongAnswer();
    // Records a right answer for the current task if it is in the report (and drops it when it has
    // been answered right two more times than wrong).
    void reportCorrectAnswer();
    // A series ends, at its last question or left early: the reports are sorted and what the series
    // changed in them is written.
    void endSeries();
    // Sorts the four report lists: most wrong answers first, then fewest right answers; ties keep
    // their order.
    void sortReports();
    // The report list of a mode (divide for any mode but 0 to 2).
    std::vector<ReportEntry>& reportFor(int mode);

    // --- answer cycle ---

    // Generates the next task and lays the equation out with the missing element hidden.
    void setNextTask();
    // The largest x the pen reached in the current stroke, in board pixels: pushes the part of the
    // equation right of the missing element ahead of the pen.
    void onBoardPaint(double x) override;
    // Fades the equation in (12 ticks); writing is enabled at the fourth.
    void showTask();
    // Hides the five equation elements.
    void hideTask();
    // A stroke was handed to the area manager: the clear and recognize buttons show.
    void somethingWasPainted() override;
    // Reads the board against the expected number and shows the reading.
    void recognize();
    // Judges the shown reading.
    void acceptCheck();
    // Empties the shown answer and wipes the board, or starts the slide-out after a right answer.
    void clearBoard();

    // Current operation 0 (plus) to 3 (divide); set by the main screen's tabs, never stored.
    int mCurrentTaskMode = PLUS_MODE;
    // The mistake report per mode; these are the store's values and change in it at once.
    std::vector<ReportEntry> mReportPlus;
    std::vector<ReportEntry> mReportMinus;
    std::vector<ReportEntry> mReportMultiply;
    std::vector<ReportEntry> mReportDivide;
    // Where the answer cycle stands (one of the board states).
    int mBoardState = BOARD_STATE_CLEAN;
    // One tick of 1000/24 ms; drives the equation's fade-in, shift-back and slide-out.
    platform::Timer mBoardTransitionTimer;

private:
    friend struct GameEngineProbe;

    // One row of the level table.
    struct Level {
        int questions;
        int maxMistakes;
        int param1;
        int param2;
    };
    // The chance that the generator takes a task the child got wrong before, tried for each unused
    // entry of the task type's report list in turn.
    static constexpr double REPORT_PICK_CHANCE = 0.3;
    // The level row for a number of passed series (every value outside 0 to 8 takes the last row).
    static Level levelFor(int passedSeries);

    // Picks the next task's numbers (from the report now and then, else at random in the series'
    // range) and appends its operand pair to the don't-repeat list.
    void advancedTaskGenerator();
    // True when the operand pair task[0], task[1] was given in this series.
    bool taskAlreadyUsed(const std::array<int, 2>& task) const;
    // Appends the operand pair task[0], task[1] to the don't-repeat list.
    void updateDontRepeatList(const std::array<int, 2>& task);
    // Negative when array1 comes first in a sorted report, positive when array2 does, 0 for neither.
    static int customReportSort(const ReportEntry& array1, const ReportEntry& array2);
    // The report list of the current mode.
    std::vector<ReportEntry>& currentReport() { return reportFor(mCurrentTaskMode); }
    // The current task's entry in the current report (its numbers and task type), or the list's end.
    std::vector<ReportEntry>::iterator findCurrentTaskInReport();
    // Reads a key of "appData" into the engine; false when it was absent or of the wrong shape and
    // its default (for progress: of each damaged count) was put into the store instead. A repaired
    // key has the store keep the file as it was read.
    bool readProgress();
    bool readReport(int mode);
    bool readSetting(const char* key, int& appField);
    // Puts the progress list or a mode's report list into the store (no write).
    void storeProgress();
    void storeReport(int mode);

    // Places the part of the equation right of the missing element at mShiftCurrentX.
    void positionShiftableObjects();
    // Tick handler of mBoardTransitionTimer.
    void boardTransitionTimer();
    // Variant of the current task type (0 result, 1 second operand, 2 first operand asked), its
    // missing element and the number that element should hold.
    int taskVariant() const { return mCurrentTaskType % 3; }
    Operand& missingElement();
    int expectedAnswer() const;
    // The five equation elements, left to right.
    std::array<Operand*, 5> equation() const;
    // Sets the opacity of the five equation elements.
    void setTaskAlpha(double alpha);

    platform::KeyValueStore* mSO = nullptr;
    std::vector<int> mTaskTypes;
    int mNumOfTaskTypes = 12;
    int mCurrentTaskType = 0;
    int mNumberOfQuestions = 0;
    int mCurrentNumberOfMistakes = 0;
    int mMaxNumberOfMistakes = 0;
    int mParam1 = 0;
    int mParam2 = 0;
    // First and second operand of every task given in this series, in order.
    std::vector<std::pair<int, int>> mDontRepeat;
    // Passed series per task type (index = task type).
    std::vector<int> mGameProgress;

    // The task screen's elements, handed over once by setOperands.
    TaskScreenHost* mTaskView = nullptr;
    std::shared_ptr<ProgressBar> mProgressBar;
    std::shared_ptr<Operand> mOperand1;
    std::shared_ptr<Operand> mOperator;
    std::shared_ptr<Operand> mOperand2;
    std::shared_ptr<Operand> mEquals;
    std::shared_ptr<Operand> mResult;
    std::shared_ptr<Board> mBoard;

    // Equation layout and its shift, in design units.
    double mShiftMaxX = 0;
    double mShiftCurrentX = 0;
    double mShiftOriginalX = 0;
    double mShiftStep = 0;
    double mShift1 = 0;
    double mShift2 = 0;
    double mShift3 = 0;

    // The current task.
    int mMathOperand1 = 0;
    int mMathOperand2 = 0;
    int mMathResult = 0;
    // The number last read from the board.
    int mAnswer = 0;
    // No wrong accept yet for the current task.
    bool mAnswerIsCorrect = true;

    // Report picks of this series: how many, at most how many, and the list indices taken.
    int mNumTasksSelectedFromReport = 0;
    int mMaxNumTasksSelectedFromReport = 5;
    int mTaskSelectedFromReport1 = -1;
    int mTaskSelectedFromReport2 = -1;
    int mTaskSelectedFromReport3 = -1;
    int mTaskSelectedFromReport4 = -1;
    int mTaskSelectedFromReport5 = -1;

    // Ticks of the running fade-in.
    double mBoardAlpha = 0;
    TrainerHost& mApp;
};
