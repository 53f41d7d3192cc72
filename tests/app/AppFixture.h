// The whole application on the headless platform: a screen of any size, a store seeded as a
// previous run left it, taps at the centre of a control through the real hit test, writing on the
// task screen's board, and the clock run to a given tick of a screen's animations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PondrelFree.h"
#include "platform/DisplayObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "support/HeadlessFixture.h"
#include "utils/BitmapSprite.h"
#include "utils/Board.h"
#include "utils/BoardDigitPaths.h"
#include "utils/GameEngine.h"
#include "utils/ProgressBar.h"
#include "utils/RotatingImage.h"
#include "utils/SoundManager.h"
#include "utils/StarContainer.h"
#include "utils/fakes/GameEngineProbe.h"
#include "views/MainView.h"
#include "views/TaskView.h"

class AppFixture : public HeadlessFixture {
protected:
    static constexpr double TICK = 1000.0 / 24;

    ~AppFixture() override { stopApp(); }

    // A new platform of w x h pixels over an empty store folder, in a device language.
    void freshPlatform(int w = 1280, int h = 800, const std::string& language = "en")
    {
        stopApp();
        mPlatform.reset();
        mPlatform = std::make_unique<platform::HeadlessPlatform>(w, h);
        mPlatform->setDeviceLanguage(language);
    }
    // Stores progress by task type (and settings) in "appData" before the app starts.
    void seedStore(const std::vector<int>& progress, int layout = 0, int notation = 0)
    {
        platform::KeyValueStore& store = hp().store("appData");
        if (!progress.empty()) {
            std::vector<int> all(12, 0);
            for (size_t i = 0; i < progress.size() && i < all.size(); ++i)
                all[i] = progress[i];
            store.set("gameProgress", platform::Value::ints(all));
        }
        if (layout)
            store.set("taskViewButtonLayout", platform::Value(layout));
        if (notation)
            store.set("mathLocalization", platform::Value(notation));
        store.write();
    }
    // Builds the application object as the program does and puts it on the stage; the main screen
    // starts its fade-in now.
    PondrelFree& startApp()
    {
        app = std::make_shared<PondrelFree>();
        stage().addChild(app);
        mark();
        return *app;
    }
    void stopApp()
    {
        if (app && mPlatform) {
            stage().removeChild(app);
            app.reset();
        }
    }

    // Remembers now as the start of a screen's animation; ticks are counted from here.
    void mark() { mMark = hp().now(); }
    // Runs the clock to just after tick n since the mark.
    void toTick(int n)
    {
        const double t = mMark + n * TICK + 1;
        if (t > hp().now())
            advance(t - hp().now());
    }
    // Runs a whole fade-in from the mark.
    void fadeIn() { toTick(4); }

    // The centre of a control's shown rectangle in screen pixels.
    static platform::Point centreOf(const platform::DisplayObject& o)
    {
        const platform::Rect b = o.bounds();
        return o.parent()->localToGlobal({b.x + b.w / 2, b.y + b.h / 2});
    }
    void tapOn(const platform::DisplayObject& o)
    {
        const platform::Point p = centreOf(o);
        hp().tap(p.x, p.y);
    }
    // The topmost target under a control's centre.
    platform::DisplayObject* hitAtCentreOf(const platform::DisplayObject& o)
    {
        const platform::Point p = centreOf(o);
        return stage().hitTarget(p.x, p.y);
    }

    // Writes pointer paths given in board pixels on the task screen's board, through the stage.
    void writePaths(const std::vector<fixtures::Polyline>& paths) { writePathsOn(*task().mBoard, paths); }
    // Writes pointer paths given in the board's own pixels on any board, through the stage.
    void writePathsOn(const platform::DisplayObject& board, const std::vector<fixtures::Polyline>& paths)
    {
        for (const fixtures::Polyline& path : paths) {
            platform::Point s = board.localToGlobal({path[0].x, path[0].y});
            hp().pointerDown(s.x, s.y);
            for (size_t i = 1; i < path.size(); ++i) {
                s = board.localToGlobal({path[i].x, path[i].y});
                hp().pointerMove(s.x, s.y);
            }
            hp().pointerUp(s.x, s.y);
        }
    }
    // Writes a number with its top-left corner at design (x, y), digits 80 units wide.
    void writeNumber(int value, double x = 420, double y = 470)
    {
        writePaths(digitpaths::number(value, x + 100, y + 100, 80, 0.3));
    }
    // The number the current task asks for.
    int expected() { return GameEngineProbe::expectedNumber(engine()); }

    // How often a sound was started, and whether the music plays now.
    int plays(const std::string& sound) const
    {
        int n = 0;
        for (const auto& p : mPlatform->soundRecorder().plays())
            n += p.name == sound ? 1 : 0;
        return n;
    }
    bool musicPlaying() const
    {
        for (const std::string& s : mPlatform->soundRecorder().playing())
            if (s == "SndBg")
                return true;
        return false;
    }

    MainView& main() { return *app->mMainView; }
    TaskView& task() { return *app->mTaskView; }
    GameEngine& engine() { return *app->mGameEngine; }

    std::shared_ptr<PondrelFree> app;
    double mMark = 0;
};
