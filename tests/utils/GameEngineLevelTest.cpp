// The level table and the start of a series: questions, mistake limit and range by passed series;
// the progress bar's markers and the operator glyph by the current mode.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "fakes/EngineFixture.h"
#include "fakes/GameEngineProbe.h"
#include "fakes/ScreenFakes.h"
#include "platform/Bitmap.h"
#include "utils/Operand.h"
#include "utils/ProgressBar.h"

namespace {

// Checks that the number of passed series decides the size and difficulty of the next one. The
// first test reads rows of the level table through the probe without booting an engine. The second
// seeds a store, boots, hands the engine its display elements and starts one series per mode, then
// compares the engine's state with the pictures on those elements. The seed must be on disk before
// the boot, since stored progress is read at start-up. One engine serves all four modes, so every
// turn first leaves stale state behind that the start has to clear.
class GameEngineLevel : public EngineFixture {};

// Names of the pictures an element shows, left to right.
std::string glyphs(const Operand& element)
{
    // Children that are no bitmap, or a bitmap without a picture, are skipped. Names are joined by
    // a space, so a single glyph gives its bare name and a second one makes the comparison fail.
    std::string names;
    for (const platform::DisplayObjectPtr& child : element.children())
        if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child); bitmap && bitmap->picture())
            names += (names.empty() ? "" : " ") + bitmap->picture()->name();
    return names;
}

int visibleChildren(const platform::Container& c)
{
    // Looks at the direct children's own flag only, so a hidden marker kept in the container does
    // not count.
    int n = 0;
    for (const platform::DisplayObjectPtr& child : c.children())
        n += child->visible ? 1 : 0;
    return n;
}

} // namespace

TEST_F(GameEngineLevel, TheLevelTableRows)
{
    struct Case {
        int passed;
        int questions;
        int maxMistakes;
        int param1;
        int param2;
    };
    // Both sides of the last step are here: 8 passed series still allow one mistake, 9 allow none,
    // and 25 must give the same row as 9.
    const Case cases[] = {
        {0, 20, 20, 10, 30}, {1, 22, 6, 15, 40}, {4, 24, 5, 40, 70}, {8, 24, 1, 80, 100},
        {9, 24, 0, 10, 100}, {25, 24, 0, 10, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        const GameEngineProbe::Level level = GameEngineProbe::levelFor(c.passed);
        EXPECT_EQ(level.questions, c.questions);
        EXPECT_EQ(level.maxMistakes, c.maxMistakes);
        EXPECT_EQ(level.param1, c.param1);
        EXPECT_EQ(level.param2, c.param2);
    }
}

TEST_F(GameEngineLevel, StartOnProgressOnePreparesTheSeriesForEachMode)
{
    // The ones stand at indexes 0, 3, 6 and 9, the first type of each mode, so every series below
    // uses the row for one passed series: 22 questions, 6 mistakes, range 15 to 40.
    platform::KeyValueStore seed("appData", folder);
    seed.set("gameProgress", platform::Value::ints({1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(seed.write());
    GameEngine& e = boot("en");

    auto operand1 = std::make_shared<Operand>(*app);
    auto operatorSign = std::make_shared<Operand>(*app);
    auto operand2 = std::make_shared<Operand>(*app);
    auto equals = std::make_shared<Operand>(*app);
    auto result = std::make_shared<Operand>(*app);
    auto progressBar = std::make_shared<ProgressBar>(TrainerHost::GAME_WIDTH, TrainerHost::GAME_HEIGHT);
    FakeTaskView taskView;
    e.setOperands(operand1, operatorSign, operand2, equals, result, progressBar, &taskView, nullptr);

    struct Case {
        int mode;
        const char* operatorPicture;
    };
    const Case cases[] = {{0, "ImgPlus"}, {1, "ImgMinus"}, {2, "ImgMultiplyEN"}, {3, "ImgDivideEN"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        e.mCurrentTaskMode = c.mode;
        // A series before, with mistakes, report picks and given pairs, is forgotten.
        GameEngineProbe::beginSeries(e, c.mode, c.mode * 3, 10, 30);
        // The array holds the true result of 6 and 3 for each mode (9, 3, 18, 2), so the mistake
        // is booked on a valid equation of type mode * 3.
        GameEngineProbe::setTask(e, c.mode * 3, 6, 3, std::array<int, 4>{9, 3, 18, 2}[static_cast<size_t>(c.mode)]);
        e.reportWrongAnswer();
        const int taskType = c.mode * 3;
        e.start(taskType);
        EXPECT_EQ(GameEngineProbe::currentTaskType(e), taskType);
        EXPECT_EQ(GameEngineProbe::numberOfQuestions(e), 22);
        EXPECT_EQ(GameEngineProbe::maxNumberOfMistakes(e), 6);
        EXPECT_EQ(GameEngineProbe::param1(e), 15);
        EXPECT_EQ(GameEngineProbe::param2(e), 40);
        // The mistake reported before the start would show here as 1 if the count were carried
        // over.
        EXPECT_EQ(GameEngineProbe::currentNumberOfMistakes(e), 0);
        EXPECT_EQ(glyphs(*operatorSign), c.operatorPicture);
        EXPECT_EQ(glyphs(*equals), "ImgEquals");
        EXPECT_EQ(progressBar->mProgress, 0);
        EXPECT_EQ(visibleChildren(*progressBar), 22) << "22 grey markers";
        // The first task is generated: one pair given, inside the row's range.
        ASSERT_EQ(GameEngineProbe::dontRepeat(e).size(), 1u);
        // The mistake above left an entry in this mode's report, so the one generated task may or
        // may not come from it; 0 and 1 are both right.
        EXPECT_LE(GameEngineProbe::numTasksSelectedFromReport(e), 1);
    }

    // The notation holds when the operator is set.
    e.setMathLocalization(2);
    e.mCurrentTaskMode = GameEngine::MULTIPLY_MODE;
    e.start(GameEngine::TASK_TYPE_MULTIPLY_2);
    EXPECT_EQ(glyphs(*operatorSign), "ImgMultiply");
    // Progress counts per type, not per mode: type 6 has one passed series, yet type 7 starts from
    // the row for none, with 20 questions.
    EXPECT_EQ(GameEngineProbe::numberOfQuestions(e), 20) << "type 7 has no passed series";
}
