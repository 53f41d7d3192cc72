// The back key in the first moments of a screen, through the whole application: the task, info and
// report screens take it from the moment they are shown and drop it until their fade-in has ended,
// the game screen goes back at once, and the main screen drops it during its own fade-in; the key
// reaches the platform's quit only on the main screen once it has faded in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AppFixture.h"
#include "platform/KeyValueStore.h"
#include "platform/Value.h"
#include "views/InfoView.h"
#include "views/ReportView.h"
#include "zorvel/views/ZV_GameView.h"

using platform::KeyEvent;
using platform::Value;

namespace {

class BackKeyWhileAScreenOpensTest : public AppFixture {
protected:
    // The main screen faded in, with one plus entry in the report so that the report can be opened.
    void startOnMain()
    {
        platform::KeyValueStore& store = hp().store("appData");
        store.set("reportPlus", Value(Value::List{Value::ints({7, 8, 15, 0, 0, 4})}));
        store.write();
        startApp();
        fadeIn();
    }
};

struct Opening {
    const char* screen;
    int view;    // the screen opened
    int backTo;  // where its back leads
    bool fades;  // it has a fade-in, during which the key is dropped
    std::function<void()> open;  // from the faded-in main screen
};

TEST_F(BackKeyWhileAScreenOpensTest, TheBackKeyRightAfterOpeningAScreenNeverQuits)
{
    const Opening openings[] = {
        {"task", PondrelFree::VIEW_TASK, PondrelFree::VIEW_MAIN, true, [&] { tapOn(*main().mBtnPlus1); }},
        {"info", PondrelFree::VIEW_INFO, PondrelFree::VIEW_MAIN, true, [&] { tapOn(*main().mBtnInfo); }},
        {"report", PondrelFree::VIEW_REPORT, PondrelFree::VIEW_INFO, true,
         [&] {
             tapOn(*main().mBtnInfo);
             mark();
             fadeIn();
             tapOn(*app->mInfoView->mBtnReport);
         }},
        {"game", PondrelFree::VIEW_GAME_ZORVEL, PondrelFree::VIEW_MAIN, false, [&] { tapOn(*main().mZorvelBtn_1); }},
    };
    for (const Opening& o : openings) {
        for (const double afterMs : {0.0, 50.0}) {
            SCOPED_TRACE(std::string(o.screen) + ", the key " + std::to_string(static_cast<int>(afterMs)) +
                         " ms after opening");
            freshPlatform();
            startOnMain();
            o.open();
            ASSERT_EQ(app->mCurrentView, o.view);
            advance(afterMs);
            hp().pressKey(KeyEvent::BACK_KEY);
            EXPECT_FALSE(hp().quitRequested());
            if (o.fades) {
                // Dropped: the screen stays and finishes its fade-in, and then the key goes back.
                EXPECT_EQ(app->mCurrentView, o.view);
                advance(4 * TICK + 1);
                EXPECT_EQ(app->mCurrentView, o.view);
                hp().pressKey(KeyEvent::BACK_KEY);
                EXPECT_FALSE(hp().quitRequested());
            }
            EXPECT_EQ(app->mCurrentView, o.backTo);
            // A second key at once, during the next screen's fade-in: dropped there too, the main
            // screen's included.
            hp().pressKey(KeyEvent::BACK_KEY);
            EXPECT_FALSE(hp().quitRequested());
            EXPECT_EQ(app->mCurrentView, o.backTo);
            if (o.backTo == PondrelFree::VIEW_MAIN) {
                // Once the main screen has faded in, the key is the platform's quit again.
                advance(4 * TICK + 1);
                hp().pressKey(KeyEvent::BACK_KEY);
                EXPECT_TRUE(hp().quitRequested());
            }
        }
    }
}

} // namespace
