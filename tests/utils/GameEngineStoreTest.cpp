// The store "appData": keys and defaults at start-up, the settings' precedence, damaged files and
// values of the wrong shape, the three write moments, and what a restart reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/EngineFixture.h"
#include "fakes/GameEngineProbe.h"

using platform::Value;

namespace {

// Takes the engine through first start, play, settings, reset and restart, and compares what it
// holds in memory with what lies in the file. A test seeds the folder with writeStore, boots, then
// reads the engine through engineValue and the file through onDisk. Whether a write took place is
// told by storeFileId: a changed id means a write, an equal one means none, so the id has to be
// taken just before the action it judges. Expected values are built in the store's own form, which
// lets one comparison serve both sides.
const std::vector<std::string> REPORT_KEYS = {"reportPlus", "reportMinus", "reportMultiply", "reportDivide"};

// A row holds two operands, the result, the task type, the right answers and the wrong answers:
// {3, 3, 9, 6, 1, 2} is 3 times 3 = 9 of type 6, answered right once and wrong twice. Rows are not
// checked here, so damaged ones can be built as well.
Value entries(std::initializer_list<std::vector<int>> rows)
{
    Value::List list;
    for (const auto& r : rows)
        list.push_back(Value::ints(r));
    return Value(list);
}

// Keeps the order of the engine's list, so comparing the result also checks how the entries are
// sorted.
Value reportValue(const std::vector<ReportEntry>& report)
{
    Value::List list;
    for (const ReportEntry& e : report)
        list.push_back(Value::ints(std::vector<int>(e.begin(), e.end())));
    return Value(list);
}

// Hands out the engine's own list, not a copy. Every mode other than 0, 1 and 2 ends at the divide
// report.
std::vector<ReportEntry>& reportOf(GameEngine& e, int mode)
{
    switch (mode) {
    case 0: return e.mReportPlus;
    case 1: return e.mReportMinus;
    case 2: return e.mReportMultiply;
    default: return e.mReportDivide;
    }
}

// What the running engine holds under a store key, in the store's form.
Value engineValue(GameEngine& e, const TrainerHost& app, const std::string& key)
{
    // Progress has no list to read directly here, so it is gathered type by type into the twelve
    // counts the store keeps.
    if (key == "gameProgress") {
        std::vector<int> p;
        for (int t = 0; t < 12; ++t)
            p.push_back(e.getProgress(t));
        return Value::ints(p);
    }
    // The position of a key in REPORT_KEYS is its mode number, so that list and the switch in
    // reportOf must keep the same order.
    for (int mode = 0; mode < 4; ++mode)
        if (key == REPORT_KEYS[static_cast<size_t>(mode)])
            return reportValue(reportOf(e, mode));
    if (key == "taskViewButtonLayout")
        return Value(app.mTaskViewButtonLayout);
    // Whatever key was not matched above ends here. A new store key needs its own branch, or it
    // would be compared with the notation.
    return Value(app.mMathLocalization);
}

// A complete, valid "appData" with something earned in every key.
std::vector<std::pair<std::string, Value>> goodStore()
{
    // The settings are 2 where a start in "en" would choose 1, and no list is empty, so a key that
    // fell back to its default is noticed. The entry types fit their report: 0 to 2 for plus, 3 to
    // 5 for minus, 6 to 8 for multiply, 9 to 11 for divide.
    return {
        {"gameProgress", Value::ints({3, 0, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0})},
        {"reportPlus", entries({{2, 3, 5, 0, 0, 1}, {4, 4, 8, 2, 1, 1}})},
        {"reportMinus", entries({{9, 4, 5, 4, 1, 2}})},
        {"reportMultiply", entries({{6, 7, 42, 6, 0, 1}})},
        {"reportDivide", entries({{24, 3, 8, 9, 0, 1}})},
        {"taskViewButtonLayout", Value(2)},
        {"mathLocalization", Value(2)},
    };
}

void writeStore(const std::string& folder, const std::vector<std::pair<std::string, Value>>& values)
{
    // ASSERT_TRUE below needs a function that returns void. Its failure leaves only this helper;
    // the calling test runs on.
    platform::KeyValueStore s("appData", folder);
    for (const auto& [k, v] : values)
        s.set(k, v);
    ASSERT_TRUE(s.write());
}

class GameEngineStore : public EngineFixture {
protected:
    // The member hides the free function of the same name, so the leading :: is needed to reach
    // it. It reads the fixture's current engine and must be called after boot.
    Value engineValue(const std::string& key) { return ::engineValue(*engine, *app, key); }
};

} // namespace

TEST_F(GameEngineStore, FirstStartCreatesEveryKeyWritesOnceAndTheNextStartWritesNothing)
{
    boot("de");
    EXPECT_EQ(app->mTaskViewButtonLayout, 1);
    EXPECT_EQ(app->mMathLocalization, 2);
    // Start-up has already saved the keys it created; nothing is left for a later write.
    EXPECT_FALSE(GameEngineProbe::store(*engine).hasPendingChanges());

    const platform::KeyValueStore disk = onDisk();
    ASSERT_TRUE(disk.has("gameProgress"));
    EXPECT_EQ(*disk.get("gameProgress"), Value::ints(std::vector<int>(12, 0)));
    for (const std::string& key : REPORT_KEYS) {
        ASSERT_TRUE(disk.has(key)) << key;
        EXPECT_EQ(*disk.get(key), Value(Value::List{})) << key;
    }
    EXPECT_EQ(*disk.get("taskViewButtonLayout"), Value(1));
    EXPECT_EQ(*disk.get("mathLocalization"), Value(2));

    // The second start finds all keys present and valid, so it has nothing to create and the file
    // must stay the same one.
    const std::string written = storeFileId();
    boot("de");
    EXPECT_EQ(storeFileId(), written);
    EXPECT_FALSE(GameEngineProbe::store(*engine).hasPendingChanges());
    EXPECT_FALSE(engine->hasProgress());
}

TEST_F(GameEngineStore, AStoredSettingWinsOverTheAppsValueAndAnAbsentOneIsStored)
{
    struct Case {
        const char* language;
        int storedLayout;    // 0: absent
        int storedNotation;  // 0: absent
        int layout;
        int notation;
    };
    // Each setting is decided by itself: in the third row the stored notation 2 replaces the 1
    // that "en" gives, while the absent layout becomes 1. The second row shows the opposite
    // direction, a stored 1 against the 2 that "ru" gives.
    const Case cases[] = {
        {"de", 0, 0, 1, 2},
        {"ru", 2, 1, 2, 1},
        {"en", 0, 2, 1, 2},
        {"en", 1, 0, 1, 1},
        {"ru", 0, 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " layout " + std::to_string(c.storedLayout) + " notation " +
                     std::to_string(c.storedNotation));
        wipeFolder();
        std::vector<std::pair<std::string, Value>> stored;
        // Zero means absent, so it is left out of the store rather than written as a value.
        if (c.storedLayout)
            stored.emplace_back("taskViewButtonLayout", Value(c.storedLayout));
        if (c.storedNotation)
            stored.emplace_back("mathLocalization", Value(c.storedNotation));
        // With neither setting stored, no file is made and the engine starts in an empty folder.
        if (!stored.empty())
            writeStore(folder, stored);
        boot(c.language);
        EXPECT_EQ(app->mTaskViewButtonLayout, c.layout);
        EXPECT_EQ(app->mMathLocalization, c.notation);
        const platform::KeyValueStore disk = onDisk();
        EXPECT_EQ(*disk.get("taskViewButtonLayout"), Value(c.layout));
        EXPECT_EQ(*disk.get("mathLocalization"), Value(c.notation));
    }
}

TEST_F(GameEngineStore, AnUnreadableFileIsKeptAsideAndTheDefaultsAreUsed)
{
    // The text breaks off inside the list, so the file cannot be parsed at all, not even for the
    // counts that are readable.
    const std::string damaged = "{\"gameProgress\": [4, 4, 4";
    writeFile(storePath(), damaged);
    boot();
    EXPECT_FALSE(engine->hasProgress());

    // The copy is found by its content, so the test does not depend on its name. The store path is
    // left out because the engine writes its fresh defaults there. Exactly one copy must exist.
    int keptAside = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        if (f.path() != storePath() && readFile(f.path().string()) == damaged)
            ++keptAside;
    EXPECT_EQ(keptAside, 1);
    const platform::KeyValueStore disk = onDisk();
    ASSERT_TRUE(disk.has("gameProgress"));
    EXPECT_EQ(*disk.get("gameProgress"), Value::ints(std::vector<int>(12, 0)));
}

TEST_F(GameEngineStore, AValueOfTheWrongShapeCountsAsAbsentAndIsRepaired)
{
    struct Case {
        const char* what;
        std::string key;
        Value stored;
        Value expected;  // what the engine holds and writes afterwards
    };
    // Used when the list as a whole cannot be matched to the twelve types: 11 counts, 13 counts,
    // or no list.
    const Value noProgress = Value::ints(std::vector<int>(12, 0));
    // Used when the list has twelve places and only the one at index 5 is bad: it becomes 0 and
    // the other eleven stay. 2147483648 is bad because it is one more than the largest 32-bit int.
    const Value oneLost = Value::ints({1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1});
    const Value noEntries = Value(Value::List{});
    // Reports are repaired entry by entry. Of the nine plus entries two survive, in their order:
    // the others are too short, have type 3 or 12, claim 2 + 3 = 6, count -1 right answers, hold
    // 1.5, or are a string. Settings are not converted: "2" and true are no layout, and both
    // settings fall back to 1, the value for "en".
    const Case cases[] = {
        {"eleven counts", "gameProgress", Value::ints({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), noProgress},
        {"thirteen counts", "gameProgress", Value::ints({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), noProgress},
        // Of twelve counts only the damaged ones start from none.
        {"a negative count", "gameProgress", Value::ints({1, 1, 1, 1, 1, -1, 1, 1, 1, 1, 1, 1}), oneLost},
        {"a fraction", "gameProgress", Value(Value::List{1, 1, 1, 1, 1, 1.5, 1, 1, 1, 1, 1, 1}), oneLost},
        {"a string in the list", "gameProgress", Value(Value::List{1, 1, 1, 1, 1, "1", 1, 1, 1, 1, 1, 1}), oneLost},
        {"a count past the largest int", "gameProgress",
         Value(Value::List{1, 1, 1, 1, 1, 2147483648.0, 1, 1, 1, 1, 1, 1}), oneLost},
        {"a list in the list", "gameProgress",
         Value(Value::List{1, 1, 1, 1, 1, Value::ints({1}), 1, 1, 1, 1, 1, 1}), oneLost},
        {"a number", "gameProgress", Value(5), noProgress},
        {"a report that is no list", "reportPlus", Value("x"), noEntries},
        {"short, foreign, false, negative and fractional entries", "reportPlus",
         Value(Value::List{Value::ints({2, 3, 5, 0, 0, 1}), Value::ints({1, 2}), Value::ints({2, 3, 5, 3, 0, 1}),
                           Value::ints({2, 3, 6, 0, 0, 1}), Value::ints({2, 3, 5, 0, -1, 1}),
                           Value(Value::List{2, 3, 5, 1, 0, 1.5}), Value("entry"), Value::ints({2, 3, 5, 12, 0, 1}),
                           Value::ints({7, 1, 8, 2, 1, 2})}),
         entries({{2, 3, 5, 0, 0, 1}, {7, 1, 8, 2, 1, 2}})},
        {"a minus entry with a negative result", "reportMinus", entries({{3, 5, -2, 3, 0, 1}, {9, 4, 5, 5, 0, 1}}),
         entries({{9, 4, 5, 5, 0, 1}})},
        {"a product that is wrong", "reportMultiply", entries({{6, 7, 41, 6, 0, 1}}), noEntries},
        {"a division by zero", "reportDivide", entries({{0, 0, 5, 10, 0, 1}, {24, 3, 8, 9, 0, 1}}),
         entries({{24, 3, 8, 9, 0, 1}})},
        {"a number too large to show", "reportPlus", entries({{1000000, 1, 1000001, 0, 0, 1}}), noEntries},
        {"layout 3", "taskViewButtonLayout", Value(3), Value(1)},
        {"layout as a string", "taskViewButtonLayout", Value("2"), Value(1)},
        {"layout as a Boolean", "taskViewButtonLayout", Value(true), Value(1)},
        {"notation 0", "mathLocalization", Value(0), Value(1)},
        {"notation 1.5", "mathLocalization", Value(1.5), Value(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wipeFolder();
        auto stored = goodStore();
        // Only the tested key is damaged; the rest of the good store stays, so the loop at the end
        // can show that a repair touches nothing else.
        for (auto& [k, v] : stored)
            if (k == c.key)
                v = c.stored;
        writeStore(folder, stored);
        const std::string before = storeFileId();

        boot("en");
        EXPECT_EQ(engineValue(c.key), c.expected);
        EXPECT_NE(storeFileId(), before) << "the repaired key counts as created, so the store is written";
        const platform::KeyValueStore disk = onDisk();
        // Asserted first, because the next line dereferences what get returns.
        ASSERT_TRUE(disk.has(c.key));
        EXPECT_EQ(*disk.get(c.key), c.expected);
        // Every other key keeps what the child earned.
        for (const auto& [k, v] : goodStore())
            if (k != c.key) {
                // Checked in memory and on disk, since the repair rewrites the file and could drop
                // a good key from either.
                EXPECT_EQ(engineValue(k), v) << k;
                EXPECT_EQ(*disk.get(k), v) << k;
            }
    }
}

TEST_F(GameEngineStore, ARestartOnTheSameFolderReadsBackWhatWasWritten)
{
    GameEngine& e = boot("en");
    // setTask puts a task in place without playing a series; the answers reported next are booked
    // on it. The two mistakes must end in one entry with a count of 2.
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    e.reportWrongAnswer();
    e.reportWrongAnswer();
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_PLUS_3, 2, 3, 5);
    e.reportWrongAnswer();
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_DIVIDE_2, 24, 3, 8);
    e.reportWrongAnswer();
    e.setTaskViewButtonLayout(2);
    e.setMathLocalization(2);
    // Set last, because updateGameProgress raises the type of the current task: two calls bring
    // TASK_TYPE_MINUS_2 to 2.
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MINUS_2, 9, 4, 5);
    e.updateGameProgress();
    e.updateGameProgress();

    // The values are taken before the second boot, because engineValue reads whichever engine the
    // fixture holds at that moment.
    std::vector<std::pair<std::string, Value>> before;
    for (const std::string key : {"gameProgress", "reportPlus", "reportMinus", "reportMultiply", "reportDivide",
                                  "taskViewButtonLayout", "mathLocalization"})
        before.emplace_back(key, engineValue(key));

    GameEngine& again = boot("en");
    for (const auto& [key, value] : before)
        EXPECT_EQ(engineValue(key), value) << key;
    EXPECT_EQ(again.getProgress(GameEngine::TASK_TYPE_MINUS_2), 2);
    EXPECT_EQ(again.mReportMultiply, (std::vector<ReportEntry>{{6, 7, 42, 6, 0, 2}}));
    // A start in "en" without a stored notation gives 1, so the 2 can only come from the file.
    EXPECT_EQ(app->mMathLocalization, 2);
}

TEST_F(GameEngineStore, SettingsAreWrittenAsTheyChangeTheMistakesAtTheSeriesEndAndTheRestInTheBackground)
{
    GameEngine& e = boot("en");

    // Each setting reaches the file as it changes.
    e.setMathLocalization(2);
    EXPECT_EQ(*onDisk().get("mathLocalization"), Value(2));
    e.setTaskViewButtonLayout(2);
    EXPECT_EQ(*onDisk().get("taskViewButtonLayout"), Value(2));
    EXPECT_EQ(app->mMathLocalization, 2);
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);
    EXPECT_FALSE(GameEngineProbe::store(e).hasPendingChanges());

    // The mistakes of a series change the store, and reach the file when the series ends (here left
    // early), sorted.
    const std::string before = storeFileId();
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MULTIPLY_1, 6, 7, 42);
    e.reportWrongAnswer();
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MULTIPLY_1, 3, 3, 9);
    e.reportWrongAnswer();
    e.reportWrongAnswer();
    e.reportCorrectAnswer();
    EXPECT_EQ(storeFileId(), before) << "not at each answer";
    e.endSeries();
    // 3 times 3, wrong twice and right once, stands before 6 times 7, wrong once, although it was
    // missed later.
    EXPECT_EQ(*onDisk().get("reportMultiply"), entries({{3, 3, 9, 6, 1, 2}, {6, 7, 42, 6, 0, 1}}));
    const std::string ended = storeFileId();
    e.endSeries();
    EXPECT_EQ(storeFileId(), ended) << "a series that changed nothing writes nothing";

    // What is still pending when the app goes to the background is written then.
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MULTIPLY_1, 2, 2, 4);
    e.reportWrongAnswer();
    mPlatform->goToBackground();
    // The new mistake on 2 times 2 makes a third entry. It reaches the file without endSeries,
    // through the move to the background alone.
    EXPECT_EQ(onDisk().get("reportMultiply")->list().size(), 3u);
}

TEST_F(GameEngineStore, UpdateGameProgressRaisesTheCurrentTypeAndWrites)
{
    GameEngine& e = boot();
    GameEngineProbe::setTask(e, GameEngine::TASK_TYPE_MULTIPLY_2, 3, 4, 12);
    std::string id = storeFileId();
    e.updateGameProgress();
    EXPECT_NE(storeFileId(), id);
    // Taken again after the first write; against the old id the second check would pass even if
    // the second call wrote nothing.
    id = storeFileId();
    e.updateGameProgress();
    EXPECT_NE(storeFileId(), id);

    std::vector<int> expected(12, 0);
    // Two calls give 2 at this one index. The other eleven must stay 0, which catches a raise of
    // the wrong type.
    expected[GameEngine::TASK_TYPE_MULTIPLY_2] = 2;
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(e.getProgress(t), expected[static_cast<size_t>(t)]) << t;
    EXPECT_EQ(*onDisk().get("gameProgress"), Value::ints(expected));
    EXPECT_FALSE(GameEngineProbe::store(e).hasPendingChanges());
}

TEST_F(GameEngineStore, ResetDataEmptiesProgressAndReportsWritesAndKeepsTheSettings)
{
    writeStore(folder, goodStore());
    GameEngine& e = boot("en");
    // Both must hold before the reset, or the false results after it would prove nothing.
    ASSERT_TRUE(e.hasReports());
    ASSERT_TRUE(e.hasProgress());
    const std::string id = storeFileId();

    e.resetData();
    EXPECT_NE(storeFileId(), id);
    EXPECT_FALSE(e.hasReports());
    EXPECT_FALSE(e.hasProgress());
    EXPECT_EQ(app->starRefreshes, 1);
    // The seeded 2 differs from the 1 that "en" gives, so a reset that also restored default
    // settings would show here.
    EXPECT_EQ(app->mTaskViewButtonLayout, 2);
    EXPECT_EQ(app->mMathLocalization, 2);

    // The emptied keys stay in the file with zeros and empty lists; they are not removed.
    const platform::KeyValueStore disk = onDisk();
    EXPECT_EQ(*disk.get("gameProgress"), Value::ints(std::vector<int>(12, 0)));
    for (const std::string& key : REPORT_KEYS)
        EXPECT_EQ(*disk.get(key), Value(Value::List{})) << key;
    EXPECT_EQ(*disk.get("taskViewButtonLayout"), Value(2));
    EXPECT_EQ(*disk.get("mathLocalization"), Value(2));
}

TEST_F(GameEngineStore, HasReportsAndHasProgress)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, Value>> stored;
        bool reports;
        bool progress;
    };
    // A report entry alone counts as progress although all twelve counts are 0, but progress alone
    // is no report. The single 1 stands at the last index, so a check that stops early would miss
    // it.
    const Case cases[] = {
        {"nothing earned", {}, false, false},
        {"one divide entry only", {{"reportDivide", entries({{24, 3, 8, 9, 0, 1}})}}, true, true},
        {"progress only", {{"gameProgress", Value::ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wipeFolder();
        if (!c.stored.empty())
            writeStore(folder, c.stored);
        GameEngine& e = boot();
        EXPECT_EQ(e.hasReports(), c.reports);
        EXPECT_EQ(e.hasProgress(), c.progress);
    }
}
