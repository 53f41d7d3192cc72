// The game's store "zorvelEmbedData": what each starting store gives and whether start-up writes,
// values of another form, stars and their total, the reset, the notation and a restart.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/ZV_EngineFixture.h"

using platform::Value;

namespace {

// A stored level entry as the engine writes it: two empty slots, then the stars.
Value level(int stars)
{
    return Value(Value::List{Value(), Value(), Value(stars)});
}

// Takes the entries as they are, with no check of their number or form, so that the cases below
// can also build lists of eleven or thirteen entries, or entries that are not lists.
Value progress(std::vector<Value> entries)
{
    return Value(Value::List(std::move(entries)));
}

// Twelve level entries with the given stars for the first ones and 0 for the rest.
Value progressOf(std::vector<int> first)
{
    Value::List list;
    // The loop runs over the levels and not over `first`, so the list has the full length whatever
    // is passed: {2, 1} gives 2, 1 and then ten zeros.
    for (size_t i = 0; i < ZV_GameEngine::NUMBER_OF_LEVELS; ++i)
        list.push_back(level(i < first.size() ? first[i] : 0));
    return Value(list);
}

std::vector<int> starsOf(std::vector<int> first)
{
    // Filled up with zeros to the full length, because the result is compared as a whole with the
    // engine's stars.
    first.resize(ZV_GameEngine::NUMBER_OF_LEVELS, 0);
    return first;
}

// The tests work on a store file in the fixture's folder. A starting store has to be written
// before boot(), since the engine reads its values while it starts.
class ZV_GameEngineStore : public ZV_EngineFixture {
protected:
    // Writes the file through the store class itself, under the name the engine uses. A failed
    // ASSERT here ends this helper and not the calling test, which then goes on with the failure
    // recorded.
    void writeStore(const std::vector<std::pair<std::string, Value>>& values)
    {
        platform::KeyValueStore s("zorvelEmbedData", folder);
        for (const auto& [k, v] : values)
            s.set(k, v);
        ASSERT_TRUE(s.write());
    }
    // The engine and what lies on disk agree.
    void expectOnDiskAsInEngine()
    {
        const platform::KeyValueStore disk = onDisk();
        // The three keys must be there before they are dereferenced below; without this stop a
        // missing key would end in a crash instead of a failed expectation.
        ASSERT_TRUE(disk.get("gameProgress") && disk.get("mathLocalization") && disk.get("totalNumberOfStars"));
        const Value::List& entries = disk.get("gameProgress")->list();
        // The loop below runs over the entries found on disk, so a list that is too short would
        // pass unnoticed if its length were not checked first.
        ASSERT_EQ(entries.size(), ZV_GameEngine::NUMBER_OF_LEVELS);
        // The range check of at() turns an entry with too few slots into an exception, where plain
        // indexing would read past its end.
        for (unsigned i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].list().at(ZV_GameEngine::NUMBER_OF_STARS), Value(engine->getLevelProgress(i))) << i;
        EXPECT_EQ(*disk.get("mathLocalization"), Value(engine->mMathLocalization));
        EXPECT_EQ(*disk.get("totalNumberOfStars"), Value(engine->mTotalNumberOfStars));
    }
};

TEST_F(ZV_GameEngineStore, EachStartingStoreGivesItsValuesAndWritesOnlyWhenAKeyWasMissingOrDamaged)
{
    // Two stars and one star make the total of 3 stored beside this list, so in those cases just
    // the value named by the case is out of order.
    const Value good = progressOf({2, 1});
    struct Case {
        const char* name;
        const char* language;
        std::vector<std::pair<std::string, Value>> stored;  // empty: no store file
        std::vector<int> stars;
        int notation;
        int total;
        bool written;
        bool traced;  // a line about a value of the wrong shape, and the file kept as it was
    };
    // A missing key is filled in and written without a trace; a damaged one is also traced and its
    // file kept. The default notation follows the language: a stored 3 on de gives 2, the text "2"
    // on en gives 1. When gameProgress is missing or not a list of twelve, the total falls to 0
    // with it. When just single entries are damaged the total stays and is not counted anew: the
    // case with 3, 1, 1 and 2 stars keeps its 4 although they add up to 7.
    const std::vector<Case> cases = {
        {"empty, de", "de", {}, starsOf({}), 2, 0, true, false},
        {"empty, ru", "ru", {}, starsOf({}), 2, 0, true, false},
        {"empty, en", "en", {}, starsOf({}), 1, 0, true, false},
        {"complete, notation 1 on de", "de", {{"gameProgress", good}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(3)}}, starsOf({2, 1}), 1, 3, false, false},
        {"no gameProgress but a total of 5", "en", {{"mathLocalization", Value(2)}, {"totalNumberOfStars", Value(5)}}, starsOf({}), 2, 0, true, false},
        {"stars above three are read as three", "en", {{"gameProgress", progressOf({7, 3, 4, 0, INT_MAX})}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(7)}}, starsOf({3, 3, 3, 0, 3}), 1, 7, true, true},
        {"entries of more slots are read", "en", {{"gameProgress", progress(std::vector<Value>(12, Value(Value::List{Value(), Value(), Value(1), Value("x")})))}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(0)}}, std::vector<int>(12, 1), 1, 0, false, false},
        {"gameProgress not a list", "en", {{"gameProgress", Value(3)}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(4)}}, starsOf({}), 1, 0, true, true},
        {"gameProgress of eleven entries", "en", {{"gameProgress", progress(std::vector<Value>(11, level(1)))}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(4)}}, starsOf({}), 1, 0, true, true},
        {"gameProgress of thirteen entries", "en", {{"gameProgress", progress(std::vector<Value>(13, level(1)))}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(4)}}, starsOf({}), 1, 0, true, true},
        {"damaged entries get 0 stars, the rest are kept", "en",
         {{"gameProgress", progress({level(3), level(-1), Value(2), Value(Value::List{Value(), Value(1)}), level(1), Value(Value::List{Value(), Value(), Value(1.5)}),
                                     Value(Value::List{Value(), Value(), Value("2")}), level(0), level(0), level(0), level(0), level(2)})},
          {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(4)}},
         {3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2}, 1, 4, true, true},
        {"any number gives its whole part held to 0 to 3", "en",
         {{"gameProgress", progress({Value(Value::List{Value(), Value(), Value(1e10)}), Value(Value::List{Value(), Value(), Value(2.5)}),
                                     Value(Value::List{Value(), Value(), Value(-0.5)}), Value(Value::List{Value(), Value(), Value(3.999)}),
                                     Value(Value::List{Value(), Value(), Value(-1e10)}), Value(Value::List{Value(), Value(), Value(0.25)}),
                                     level(2), level(0), level(0), level(0), level(0), level(0)})},
          {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(4)}},
         {3, 2, 0, 3, 0, 0, 2, 0, 0, 0, 0, 0}, 1, 4, true, true},
        {"notation 3, de", "de", {{"gameProgress", good}, {"mathLocalization", Value(3)}, {"totalNumberOfStars", Value(3)}}, starsOf({2, 1}), 2, 3, true, true},
        {"notation as text, en", "en", {{"gameProgress", good}, {"mathLocalization", Value("2")}, {"totalNumberOfStars", Value(3)}}, starsOf({2, 1}), 1, 3, true, true},
        {"notation 1.5", "en", {{"gameProgress", good}, {"mathLocalization", Value(1.5)}, {"totalNumberOfStars", Value(3)}}, starsOf({2, 1}), 1, 3, true, true},
        {"total negative", "en", {{"gameProgress", good}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(-1)}}, starsOf({2, 1}), 1, 0, true, true},
        {"total not whole", "en", {{"gameProgress", good}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(2.5)}}, starsOf({2, 1}), 1, 0, true, true},
        {"total a list", "en", {{"gameProgress", good}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value::ints({3})}}, starsOf({2, 1}), 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, and a ".broken" file left by an earlier case would fail the
        // check for a later one that expects none.
        wipeFolder();
        // A case without stored values leaves the file out altogether, so the engine starts on a
        // missing store and not on an empty one.
        if (!c.stored.empty())
            writeStore(c.stored);
        // Taken after the starting store is written and before the engine starts, so a difference
        // can come from start-up alone.
        const std::string before = storeFileId();
        boot(c.language);
        EXPECT_EQ(stars(), c.stars);
        EXPECT_EQ(engine->mMathLocalization, c.notation);
        EXPECT_EQ(engine->mTotalNumberOfStars, c.total);
        EXPECT_EQ(storeFileId() != before, c.written) << "one write at most, and only for a created key";
        EXPECT_FALSE(ZV_GameEngineProbe::store(*engine).hasPendingChanges()) << "nothing is left for a later write";
        bool traced = false;
        // The lines must come from this start alone: the case with longer entries expects none
        // right after a case that expects one.
        for (const std::string& line : hp().traces())
            traced |= line.rfind("zorvelEmbedData: ", 0) == 0;
        EXPECT_EQ(traced, c.traced);
        EXPECT_EQ(std::filesystem::exists(storePath() + ".broken"), c.traced) << "a repaired file is kept as it was";
        expectOnDiskAsInEngine();
    }
}

TEST_F(ZV_GameEngineStore, AnUnreadableFileIsKeptAsideAndTheDefaultsAreWritten)
{
    // The text breaks off inside a list and cannot be parsed. The stream is a temporary, so the
    // file is flushed and closed at the end of this statement, before the engine opens it.
    std::ofstream(storePath()) << "{\"gameProgress\": [[null, null, 3";
    boot("ru");
    EXPECT_EQ(stars(), starsOf({}));
    EXPECT_EQ(engine->mMathLocalization, 2);
    expectOnDiskAsInEngine();
    std::ifstream aside(storePath() + ".broken");
    // The extra parentheses round the first iterator keep this from being parsed as the
    // declaration of a function.
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{\"gameProgress\": [[null, null, 3");
}

TEST_F(ZV_GameEngineStore, AWonLevelAddsAStarUpToThreeAndWritesEveryTime)
{
    boot();
    struct Step {
        int stars;
        int total;
    };
    int refreshes = 0;
    // The fourth win finds the level at three stars: neither the level nor the total grows, yet
    // the file is written and the slots are refreshed as before.
    for (Step expected : {Step{1, 1}, Step{2, 2}, Step{3, 3}, Step{3, 3}}) {
        const std::string before = storeFileId();
        engine->levelCompleted(0);
        EXPECT_EQ(engine->getLevelProgress(0), expected.stars);
        EXPECT_EQ(engine->mTotalNumberOfStars, expected.total);
        EXPECT_EQ(app->gameSlotRefreshes, ++refreshes) << "the start buttons show the stars again";
        EXPECT_NE(storeFileId(), before) << "written";
        expectOnDiskAsInEngine();
    }
    EXPECT_EQ(engine->getLevelProgress(1), 0);

    // Levels outside the twelve entries change nothing and are not written.
    const std::string before = storeFileId();
    // 12 is the first index past the entries 0 to 11. UINT_MAX would slip through a bound check
    // that adds one to the level, because the sum wraps to 0.
    for (unsigned bad : {12u, 1000u, UINT_MAX}) {
        engine->levelCompleted(bad);
        EXPECT_EQ(engine->getLevelProgress(bad), 0);
    }
    EXPECT_EQ(stars(), starsOf({3}));
    EXPECT_EQ(engine->mTotalNumberOfStars, 3);
    EXPECT_EQ(app->gameSlotRefreshes, refreshes);
    EXPECT_EQ(storeFileId(), before);
}

TEST_F(ZV_GameEngineStore, ATotalAtTheLargestCountStaysThere)
{
    // The total is far above the stars of the empty levels, so the win below still earns a star
    // while one more on the total would overflow a signed int.
    writeStore({{"gameProgress", progressOf({})}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(INT_MAX)}});
    boot();
    engine->levelCompleted(1);
    EXPECT_EQ(engine->getLevelProgress(1), 1);
    EXPECT_EQ(engine->mTotalNumberOfStars, INT_MAX);
}

TEST_F(ZV_GameEngineStore, TheResetEmptiesStarsAndTotalAndWritesOnlyWhenFlushed)
{
    writeStore({{"gameProgress", progressOf({3, 2})}, {"mathLocalization", Value(2)}, {"totalNumberOfStars", Value(5)}});
    boot();
    std::string before = storeFileId();
    engine->resetGameProgress(false);
    EXPECT_EQ(stars(), starsOf({}));
    EXPECT_EQ(engine->mTotalNumberOfStars, 0);
    EXPECT_EQ(storeFileId(), before) << "not written";
    // The cleared values wait as a pending change, so the next write of the store would carry them
    // to disk.
    EXPECT_TRUE(ZV_GameEngineProbe::store(*engine).hasPendingChanges());

    // This win gives the second reset a star to clear and writes the store. The file id is taken
    // after it, so the change seen below belongs to the reset.
    engine->levelCompleted(1);
    before = storeFileId();
    engine->resetGameProgress();
    EXPECT_NE(storeFileId(), before);
    EXPECT_EQ(stars(), starsOf({}));
    EXPECT_EQ(engine->mMathLocalization, 2) << "the notation is kept";
    expectOnDiskAsInEngine();
}

TEST_F(ZV_GameEngineStore, TheNotationIsWrittenAtOnce)
{
    boot("en");
    // Taken after the start, which itself writes the defaults into the empty folder.
    const std::string before = storeFileId();
    engine->setMathLocalization(ZV_GameEngine::LOCALIZATION_EU);
    EXPECT_NE(storeFileId(), before);
    EXPECT_EQ(*onDisk().get("mathLocalization"), Value(2));
}

TEST_F(ZV_GameEngineStore, ASecondStartReadsWhatTheFirstWrote)
{
    boot("en");
    engine->levelCompleted(1);
    engine->levelCompleted(1);
    engine->levelCompleted(0);
    // Differs from the 1 that an empty store gets on "en", so finding 2 after the second start
    // shows that it was read and not set by default.
    engine->setMathLocalization(2);
    shutDown();
    boot("en");
    EXPECT_EQ(stars(), starsOf({1, 2}));
    EXPECT_EQ(engine->mTotalNumberOfStars, 3);
    EXPECT_EQ(engine->mMathLocalization, 2);
    EXPECT_FALSE(ZV_GameEngineProbe::store(*engine).hasPendingChanges());
}

TEST_F(ZV_GameEngineStore, ProgressIsAStarOnAnyLevel)
{
    struct Case {
        std::vector<int> stars;
        bool progress;
    };
    // The third case has its stars on the last level, so a search that stops early would miss
    // them. The last has no stars but a stored total of 1, so the answer must come from the levels
    // and not from the total.
    for (const Case& c : {Case{{1, 0}, true}, Case{{0, 1}, true}, Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, true}, Case{{}, false}}) {
        wipeFolder();
        writeStore({{"gameProgress", progressOf(c.stars)}, {"mathLocalization", Value(1)}, {"totalNumberOfStars", Value(1)}});
        boot();
        EXPECT_EQ(engine->hasGameProgress(), c.progress) << ::testing::PrintToString(c.stars);
    }
}

} // namespace
