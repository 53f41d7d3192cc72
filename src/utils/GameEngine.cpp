/*
 * Runs a series of arithmetic tasks in one of four modes and keeps the child's progress and
 * mistakes in the "appData" store. The constructor loads the counts, mistake lists and settings
 * and replaces what is missing or damaged. setOperands() has to come before start(), which picks
 * the level from the number of passed series and asks for the first task. The generator mixes
 * earlier mistakes with random tasks, and each answer reported changes the mistake list it draws
 * from. Changes are first set in the store and reach storage with write(), at the latest for a
 * series in endSeries().
 */
#include "utils/GameEngine.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/Platform.h"
#include "utils/Operand.h"
#include "utils/ProgressBar.h"
#include "utils/TrainerHost.h"

namespace {

// These strings name saved data: with a changed key the old value is not found and a default is
// stored under the new one.
constexpr const char* KEY_GAME_PROGRESS = "gameProgress";
constexpr const char* KEY_BUTTON_LAYOUT = "taskViewButtonLayout";
constexpr const char* KEY_MATH_LOCALIZATION = "mathLocalization";

// The store key of a mode's report (divide for any mode but 0 to 2, as the lists are chosen).
const char* reportKey(int mode)
{
    switch (mode) {
    case GameEngine::PLUS_MODE: return "reportPlus";
    case GameEngine::MINUS_MODE: return "reportMinus";
    case GameEngine::MULTIPLY_MODE: return "reportMultiply";
    default: return "reportDivide";
    }
}

// A stored report entry is used only when it is a task the generator could have given: a task type
// of the list's mode, numbers an element can show that make a true equation, and counts that are
// not negative. Anything else would put a wrong equation, or an index out of range, in front of
// the child.
bool isSaneEntry(const ReportEntry& e, int mode)
{
    // This also rejects negative numbers, so the loop below has to test the upper limit only.
    if (!GameEngine::isReportEntryOfMode(e, mode))
        return false;
    // The wider type keeps the sums and products below from overflowing int.
    const long long a = e[GameEngine::OPERAND_1];
    const long long b = e[GameEngine::OPERAND_2];
    const long long r = e[GameEngine::RESULT];
    for (long long n : {a, b, r})
        if (n >= DIGIT_LIMIT)
            return false;
    switch (mode) {
    case GameEngine::PLUS_MODE: return a + b == r;
    case GameEngine::MINUS_MODE: return a - b == r;
    case GameEngine::MULTIPLY_MODE: return a * b == r;
    // Multiplying back rejects a division with a remainder: 7, 2, 3 gives 6 and not 7. Without b >
    // 0, the entry 0, 0 would pass with any result.
    default: return b > 0 && b * r == a;
    }
}

} // namespace

GameEngine::GameEngine(TrainerHost& app) : mBoardTransitionTimer(TrainerHost::TICK_MS, 12), mApp(app)
{
    mBoardTransitionTimer.listen(platform::EventType::Timer, this, &GameEngine::boardTransitionTimer);

    for (int t = 0; t < mNumOfTaskTypes; ++t)
        mTaskTypes.push_back(t);

    mSO = &platform::Platform::current().store("appData");

    // Every key in its fixed order; a missing or damaged one gets its default and is written below.
    bool created = false;
    // The read call runs whatever created already holds, so one missing key does not keep the
    // later ones from being read. All repairs then share a single write.
    created |= !readProgress();
    for (int mode = PLUS_MODE; mode <= DIVIDE_MODE; ++mode)
        created |= !readReport(mode);
    created |= !readSetting(KEY_BUTTON_LAYOUT, mApp.mTaskViewButtonLayout);
    created |= !readSetting(KEY_MATH_LOCALIZATION, mApp.mMathLocalization);
    if (created)
        mSO->write();
}

bool GameEngine::readProgress()
{
    // Starting from a full list of zeros means that each way out below leaves one count per task
    // type, which the methods that index by task type rely on.
    mGameProgress.assign(static_cast<size_t>(mNumOfTaskTypes), 0);
    const platform::Value* v = mSO->get(KEY_GAME_PROGRESS);
    if (!v) {
        storeProgress();
        return false;
    }
    // A list of twelve keeps every good count and starts only a damaged one from none; anything
    // else says nothing about which count is which.
    const platform::Value::List& counts = v->list();
    if (!v->isList() || static_cast<int>(counts.size()) != mNumOfTaskTypes) {
        platform::trace("appData: gameProgress is not a list of twelve counts; starting from none");
        mSO->keepOriginal();
        storeProgress();
        return false;
    }
    bool whole = true;
    for (size_t t = 0; t < counts.size(); ++t) {
        // A negative count is damaged too. For example, 2, -1, 5 becomes 2, 0, 5.
        if (counts[t].isInt() && counts[t].toInt() >= 0)
            mGameProgress[t] = counts[t].toInt();
        else
            whole = false;
    }
    if (whole)
        return true;
    platform::trace("appData: gameProgress held damaged counts; they start from none, the others are kept");
    mSO->keepOriginal();
    storeProgress();
    return false;
}

// Returns false when the stored list had to be created or replaced, which tells the constructor to
// write. Good entries keep their order.
bool GameEngine::readReport(int mode)
{
    std::vector<ReportEntry>& report = reportFor(mode);
    report.clear();
    const platform::Value* v = mSO->get(reportKey(mode));
    if (!v) {
        storeReport(mode);
        return false;
    }
    // Good entries are kept; a damaged one is dropped and the list stored again without it.
    bool whole = v->isList();
    for (const platform::Value& item : v->list()) {
        std::vector<int> e;
        ReportEntry entry{};
        // The length is checked before the copy below, which would otherwise run past the end of
        // the fixed-size entry.
        if (!item.asInts(e) || e.size() != entry.size()) {
            whole = false;
            continue;
        }
        std::copy(e.begin(), e.end(), entry.begin());
        if (isSaneEntry(entry, mode))
            report.push_back(entry);
        else
            whole = false;
    }
    if (whole)
        return true;
    platform::trace(std::string("appData: ") + reportKey(mode) + " held damaged entries; they were dropped");
    mSO->keepOriginal();
    storeReport(mode);
    return false;
}

// The field's value on entry is the default: it stays and is stored when the key is missing or
// holds anything but 1 or 2. False means that the store was changed and still needs a write.
bool GameEngine::readSetting(const char* key, int& appField)
{
    if (const platform::Value* v = mSO->get(key)) {
        if (v->isInt() && (v->toInt() == 1 || v->toInt() == 2)) {
            appField = v->toInt();
            return true;
        }
        platform::trace(std::string("appData: ") + key + " is not 1 or 2; the app's value is used");
        mSO->keepOriginal();
    }
    mSO->set(key, platform::Value(appField));
    return false;
}

void GameEngine::storeProgress()
{
    mSO->set(KEY_GAME_PROGRESS, platform::Value::ints(mGameProgress));
}

// Replaces the whole stored list of the mode, so it has to follow each change to the list in
// memory. It does not write the store.
void GameEngine::storeReport(int mode)
{
    const std::vector<ReportEntry>& report = reportFor(mode);
    platform::Value::List list;
    list.reserve(report.size());
    for (const ReportEntry& e : report)
        list.push_back(platform::Value::ints(std::vector<int>(e.begin(), e.end())));
    mSO->set(reportKey(mode), platform::Value(std::move(list)));
}

// Has to choose in the same way as reportKey(), or a list would be stored under another mode's
// key.
std::vector<ReportEntry>& GameEngine::reportFor(int mode)
{
    switch (mode) {
    case PLUS_MODE: return mReportPlus;
    case MINUS_MODE: return mReportMinus;
    case MULTIPLY_MODE: return mReportMultiply;
    default: return mReportDivide;
    }
}

// --- settings, progress and series ---

// A changed setting is written at once: a kill or a lost display must not take it back.
void GameEngine::setTaskViewButtonLayout(int layoutValue)
{
    mApp.mTaskViewButtonLayout = layoutValue;
    mSO->set(KEY_BUTTON_LAYOUT, platform::Value(layoutValue));
    mSO->write();
}

void GameEngine::setMathLocalization(int localizationValue)
{
    mApp.mMathLocalization = localizationValue;
    mSO->set(KEY_MATH_LOCALIZATION, platform::Value(localizationValue));
    mSO->write();
}

// Clears progress and mistakes but leaves the two settings alone. The stars are refreshed last,
// when the counts are already zero.
void GameEngine::resetData()
{
    mGameProgress.assign(static_cast<size_t>(mNumOfTaskTypes), 0);
    storeProgress();
    for (int mode = PLUS_MODE; mode <= DIVIDE_MODE; ++mode) {
        reportFor(mode).clear();
        storeReport(mode);
    }
    mSO->write();
    mApp.refreshMainScreenStars();
}

// Moves the current task type up by one passed series, which is what levelFor() looks at on the
// next start. The write also takes along report changes that were set before it.
void GameEngine::updateGameProgress()
{
    int& passed = mGameProgress[static_cast<size_t>(mCurrentTaskType)];
    if (passed < INT_MAX)
        ++passed;
    storeProgress();
    mSO->write();
}

// The task type is used as an index without a check, so it must lie within the list of counts.
int GameEngine::getProgress(int taskType) const
{
    return mGameProgress[static_cast<size_t>(taskType)];
}

// start() uses the operator, the equals sign and the progress bar without a null check, so they
// must be set here first. The engine shares ownership of all but taskView, a plain pointer that
// must stay valid while it is used.
void GameEngine::setOperands(std::shared_ptr<Operand> operand1, std::shared_ptr<Operand> operatorSign,
                             std::shared_ptr<Operand> operand2, std::shared_ptr<Operand> equals,
                             std::shared_ptr<Operand> result, std::shared_ptr<ProgressBar> progressBar,
                             TaskScreenHost* taskView, std::shared_ptr<Board> board)
{
    mOperand1 = std::move(operand1);
    mOperator = std::move(operatorSign);
    mOperand2 = std::move(operand2);
    mEquals = std::move(equals);
    mResult = std::move(result);
    mProgressBar = std::move(progressBar);
    mTaskView = taskView;
    mBoard = std::move(board);
}

GameEngine::Level GameEngine::levelFor(int passedSeries)
{
    static constexpr Level LEVELS[] = {
        {20, 20, 10, 30}, {22, 6, 15, 40}, {24, 6, 20, 50}, {24, 6, 30, 60}, {24, 5, 40, 70},
        {24, 4, 50, 80},  {24, 3, 60, 90}, {24, 2, 70, 100}, {24, 1, 80, 100},
    };
    static constexpr Level MASTERED = {24, 0, 10, 100};
    // The count is the row: 0 takes the first level and 8 the ninth. From 9 on, the mastered level
    // applies.
    if (passedSeries >= 0 && passedSeries <= 8)
        return LEVELS[passedSeries];
    return MASTERED;
}

void GameEngine::start(int taskType)
{
    // The mode is not set here. It must already be the one that the task type belongs to, since it
    // decides the operator, the report list and the way numbers are drawn.
    mCurrentTaskType = taskType;

    mNumTasksSelectedFromReport = 0;
    // The picks are positions in the report list, with -1 for a free slot. Positions from an
    // earlier series mean nothing now, because endSeries() may have reordered the list.
    mTaskSelectedFromReport1 = mTaskSelectedFromReport2 = mTaskSelectedFromReport3 = -1;
    mTaskSelectedFromReport4 = mTaskSelectedFromReport5 = -1;

    switch (mCurrentTaskMode) {
    case PLUS_MODE: mOperator->setValue(Operand::PLUS); break;
    case MINUS_MODE: mOperator->setValue(Operand::MINUS); break;
    case MULTIPLY_MODE: mOperator->setValue(Operand::MULTIPLY); break;
    default: mOperator->setValue(Operand::DIVIDE); break;
    }
    mEquals->setValue(Operand::EQUALS);

    const Level level = levelFor(mGameProgress[static_cast<size_t>(taskType)]);
    mNumberOfQuestions = level.questions;
    mMaxNumberOfMistakes = level.maxMistakes;
    mParam1 = level.param1;
    mParam2 = level.param2;
    mCurrentNumberOfMistakes = 0;

    // The used pairs count for one series only. They are emptied before the first task is set, as
    // are the range and the picks, because the generator reads all of them.
    mDontRepeat.clear();
    mProgressBar->initialize(mNumberOfQuestions);
    setNextTask();
}

bool GameEngine::hasReports() const
{
    return !mReportPlus.empty() || !mReportMinus.empty() || !mReportMultiply.empty() || !mReportDivide.empty();
}

// A mistake alone counts as progress, even when no series was passed yet.
bool GameEngine::hasProgress() const
{
    return hasReports() || std::any_of(mGameProgress.begin(), mGameProgress.end(), [](int n) { return n > 0; });
}

bool GameEngine::isReportEntryOfMode(const ReportEntry& entry, int mode)
{
    // Each mode owns three consecutive task types: mode 1 has the types 3, 4 and 5.
    const int type = entry[REPORT_TASK_TYPE];
    if (type < mode * 3 || type > mode * 3 + 2)
        return false;
    return std::none_of(entry.begin(), entry.end(), [](int slot) { return slot < 0; });
}

// --- task generator ---

void GameEngine::advancedTaskGenerator()
{
    // Now and then a task the child got wrong before: each unused entry of this type, in list
    // order, with chance REPORT_PICK_CHANCE, at most five per series.
    std::vector<ReportEntry>& report = currentReport();
    const int n = static_cast<int>(report.size());
    // The second condition skips the search when the list holds no more entries than were already
    // taken from it.
    if (mNumTasksSelectedFromReport < mMaxNumTasksSelectedFromReport && n > mNumTasksSelectedFromReport) {
        int* picks[] = {&mTaskSelectedFromReport1, &mTaskSelectedFromReport2, &mTaskSelectedFromReport3,
                        &mTaskSelectedFromReport4, &mTaskSelectedFromReport5};
        for (int i = 0; i < n; ++i) {
            const ReportEntry& entry = report[static_cast<size_t>(i)];
            if (entry[REPORT_TASK_TYPE] != mCurrentTaskType)
                continue;
            // Two checks are needed: this one skips an entry picked before, the next one an entry
            // whose operands already came up as a random task.
            if (std::any_of(std::begin(picks), std::end(picks), [i](const int* p) { return *p == i; }))
                continue;
            if (taskAlreadyUsed({entry[OPERAND_1], entry[OPERAND_2]}))
                continue;
            // Each candidate gets its own try, so earlier entries have the better chance. With
            // three candidates, none is taken in 0.7 * 0.7 * 0.7, about 34 percent of the cases,
            // and a random task follows.
            if (platform::random() > 1 - REPORT_PICK_CHANCE) {
                mMathOperand1 = entry[OPERAND_1];
                mMathOperand2 = entry[OPERAND_2];
                mMathResult = entry[RESULT];
                for (int* p : picks) {
                    if (*p == -1) {
                        *p = i;
                        break;
                    }
                }
                ++mNumTasksSelectedFromReport;
                // Recording the pair keeps the random branch from giving the same task again later
                // in the series.
                updateDontRepeatList({mMathOperand1, mMathOperand2});
                return;
            }
        }
    }

    // Otherwise a random task in the series' range whose operand pair was not given yet.
    const double p1 = mParam1;
    const double p2 = mParam2;
    int a = 0;
    int b = 0;
    int r = 0;
    do {
        switch (mCurrentTaskMode) {
        case PLUS_MODE:
            // The sum is drawn first so that it lies in the range, then split into two parts of at
            // least 1. With a range of 10 to 30 and 0.5 from both random calls, r is 20, a is
            // int(10.5) = 10 and b is 10.
            r = static_cast<int>(p1 + platform::random() * (p2 - p1 + 1));
            a = static_cast<int>(1 + platform::random() * (r - 1));
            b = r - a;
            break;
        case MINUS_MODE:
            // Here the range applies to the number subtracted from. The second number stays below
            // it, so the result is at least 1.
            a = static_cast<int>(p1 + platform::random() * (p2 - p1 + 1));
            b = static_cast<int>(1 + platform::random() * (a - 1));
            r = a - b;
            break;
        case MULTIPLY_MODE:
            // Both factors go up to p1, and the pair is drawn again until the product is in the
            // range. For 10 to 30, 2 * 4 = 8 and 5 * 9 = 45 are rejected, while 4 * 6 = 24 is
            // taken.
            do {
                a = static_cast<int>(platform::random() * p1 + 1);
                b = static_cast<int>(platform::random() * p1 + 1);
                r = a * b;
            } while (r < p1 || r > p2);
            break;
        default:
            // Divisor and quotient are drawn and the dividend is their product, so there is no
            // remainder and no division by zero. For 10 to 30, 4 and 6 give the task 24 divided by
            // 4.
            do {
                b = static_cast<int>(platform::random() * p1 + 1);
                r = static_cast<int>(platform::random() * p1 + 1);
                a = b * r;
            } while (a < p1 || a > p2);
            break;
        }
    } while (taskAlreadyUsed({a, b}));
    mMathOperand1 = a;
    mMathOperand2 = b;
    mMathResult = r;
    updateDontRepeatList({a, b});
}

// The order of the operands matters: after 3 and 4, the pair 4 and 3 is still a new task.
bool GameEngine::taskAlreadyUsed(const std::array<int, 2>& task) const
{
    return std::any_of(mDontRepeat.begin(), mDontRepeat.end(),
                       [&task](const std::pair<int, int>& p) { return p.first == task[0] && p.second == task[1]; });
}

void GameEngine::updateDontRepeatList(const std::array<int, 2>& task)
{
    mDontRepeat.emplace_back(task[0], task[1]);
}

// --- mistake report ---

std::vector<ReportEntry>::iterator GameEngine::findCurrentTaskInReport()
{
    std::vector<ReportEntry>& report = currentReport();
    // The order must match the first four slots of an entry as reportWrongAnswer() fills them. The
    // comparison ends there, so the two answer counts play no part in finding the task.
    const std::array<int, 4> task = {mMathOperand1, mMathOperand2, mMathResult, mCurrentTaskType};
    return std::find_if(report.begin(), report.end(),
                        [&task](const ReportEntry& e) { return std::equal(task.begin(), task.end(), e.begin()); });
}

void GameEngine::reportWrongAnswer()
{
    ++mCurrentNumberOfMistakes;
    std::vector<ReportEntry>& report = currentReport();
    auto it = findCurrentTaskInReport();
    // Counts stop at the largest int, as the progress counts do: a count read from the store may
    // already stand there.
    if (it != report.end()) {
        int& wrongAnswers = (*it)[REPORT_WRONG_ANSWERS];
        if (wrongAnswers < INT_MAX)
            ++wrongAnswers;
    } else
        report.push_back({mMathOperand1, mMathOperand2, mMathResult, mCurrentTaskType, 0, 1});
    // This only sets the list in the store. The write waits for endSeries() or for another method
    // that writes.
    storeReport(mCurrentTaskMode);
}

void GameEngine::reportCorrectAnswer()
{
    std::vector<ReportEntry>& report = currentReport();
    auto it = findCurrentTaskInReport();
    // Right answers are counted only for tasks that were once answered wrongly, so a task without
    // a mistake leaves no entry.
    if (it == report.end())
        return;
    int& rightAnswers = (*it)[REPORT_RIGHT_ANSWERS];
    if (rightAnswers < INT_MAX)
        ++rightAnswers;
    // A task leaves the list when its right answers exceed the wrong ones by two: with one
    // mistake, two right answers keep it and the third removes it. The wider type lets 1 be added
    // to a count at INT_MAX. After the erase, neither the iterator nor rightAnswers may be used.
    if (static_cast<long long>(rightAnswers) > static_cast<long long>((*it)[REPORT_WRONG_ANSWERS]) + 1)
        report.erase(it);
    storeReport(mCurrentTaskMode);
}

// Negative means that array1 comes first. The hardest tasks lead: 3 wrong and 1 right goes before
// 3 wrong and 2 right, and both go before 2 wrong and 0 right. This is also the order in which the
// generator tries them.
int GameEngine::customReportSort(const ReportEntry& array1, const ReportEntry& array2)
{
    if (array1[REPORT_WRONG_ANSWERS] != array2[REPORT_WRONG_ANSWERS])
        return array1[REPORT_WRONG_ANSWERS] > array2[REPORT_WRONG_ANSWERS] ? -1 : 1;
    if (array1[REPORT_RIGHT_ANSWERS] != array2[REPORT_RIGHT_ANSWERS])
        return array1[REPORT_RIGHT_ANSWERS] < array2[REPORT_RIGHT_ANSWERS] ? -1 : 1;
    return 0;
}

void GameEngine::endSeries()
{
    // Sorting comes before the check for pending changes because it may store lists in a new
    // order, which then belong to the same write.
    sortReports();
    // The mistakes of the series, passed or not (a passed one was written with its progress).
    if (mSO->hasPendingChanges())
        mSO->write();
}

// Moves entries to other positions, while the generator's picks refer to positions, so it belongs
// at the end of a series and not between two tasks.
void GameEngine::sortReports()
{
    for (int mode = PLUS_MODE; mode <= DIVIDE_MODE; ++mode) {
        std::vector<ReportEntry>& report = reportFor(mode);
        const auto before = [](const ReportEntry& a, const ReportEntry& b) { return customReportSort(a, b) < 0; };
        // A list already in order is not stored again, so sorting alone does not cause a write.
        if (std::is_sorted(report.begin(), report.end(), before))
            continue;
        // The stable sort keeps entries with equal counts in the order in which they stood.
        std::stable_sort(report.begin(), report.end(), before);
        storeReport(mode);
    }
}
