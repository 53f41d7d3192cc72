#pragma once
// The game's engine on the headless platform with its five task elements, without the game screen:
// the task generator, the glyph rows and the task line are driven through it. The bird that a right
// reading loads is counted by the callback the game screen would install.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "support/HeadlessFixture.h"
#include "zorvel/fakes/FakeGameHost.h"
#include "zorvel/utils/ZV_GameEngine.h"
#include "zorvel/utils/ZV_Operand.h"
#include "zorvel/utils/ZV_StartGameButton.h"
#include "zorvel/utils/mathLogic/ZV_TaskManager.h"

// Test access to the task manager's private state.
struct ZV_TaskManagerProbe {
    using Config = std::array<int, 8>;
    static int mode(const ZV_TaskManager& t) { return t.mTaskMode; }
    // A mode's eight settings in the order of the config operations.
    static Config config(const ZV_TaskManager& t, int mode)
    {
        const ZV_TaskManager::ModeConfig* all[] = {&t.mPluConfig, &t.mMinConfig, &t.mMulConfig, &t.mDivConfig};
        const ZV_TaskManager::ModeConfig& c = *all[mode];
        return {c.FixedLeftOperand, c.FixedRightOperand, c.MinLeftOperand, c.MaxLeftOperand,
                c.MinRightOperand,  c.MaxRightOperand,   c.MinResult,      c.MaxResult};
    }
    // The current task, as the generator would leave it.
    static void setTask(ZV_TaskManager& t, int taskType, int left, int right, int result)
    {
        t.mTaskType = taskType;
        t.mMathOperand1 = left;
        t.mMathOperand2 = right;
        t.mMathResult = result;
    }
};

// The picture names of an element's glyphs, left to right.
inline std::vector<std::string> glyphNames(const platform::Container& element)
{
    std::vector<std::string> out;
    for (const auto& child : element.children())
        if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(child))
            out.push_back(bitmap->picture()->name());
    return out;
}

// The name of the one star strip a level's start button shows, or "" when none or several are.
inline std::string stripShown(const ZV_StartGameButton& b)
{
    std::string shown;
    int n = 0;
    for (const auto& s : {b.mImgStars_0, b.mImgStars_1, b.mImgStars_2, b.mImgStars_3})
        if (s->visible) {
            shown = s->picture()->name();
            ++n;
        }
    return n == 1 ? shown : "";
}

class ZorvelTaskFixture : public HeadlessFixture {
protected:
    ZorvelTaskFixture()
    {
        app = std::make_shared<FakeGameHost>();
        engine = std::make_unique<ZV_GameEngine>(*app);
        for (auto* e : {&operand1, &op, &operand2, &equals, &result})
            *e = std::make_shared<ZV_Operand>(*engine);
        engine->setOperands(operand1, op, operand2, equals, result, nullptr);
        engine->mReloadBird = [this] { ++birdsLoaded; };
    }
    ~ZorvelTaskFixture() override
    {
        engine.reset();
        app.reset();
    }

public:
    // Public, for the lambdas of case tables.

    ZV_TaskManager& tasks() { return *engine->mTaskManager; }
    const ZV_TaskManager& tasks() const { return *engine->mTaskManager; }

    std::shared_ptr<FakeGameHost> app;
    std::unique_ptr<ZV_GameEngine> engine;
    std::shared_ptr<ZV_Operand> operand1, op, operand2, equals, result;
    int birdsLoaded = 0;
};
