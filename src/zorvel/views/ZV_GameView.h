#pragma once
// The game screen: the background, the physics scene, the task line, the writing board, the back
// button, the store badge and the two panels that end a run, from the bottom up. It starts a run of
// a level, stops it, shows a panel 2000 ms after the run has ended and restarts the same level.
// Unlike the trainer's screens it has no fade-in: it is shown and takes input at once.
#include <array>
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Events.h"
#include "platform/PushButton.h"
#include "platform/Timer.h"
#include "zorvel/utils/physics/UI/ZV_YouLost.h"
#include "zorvel/utils/physics/UI/ZV_YouWon.h"

class ZV_Board;
class ZV_GameEngine;
class ZV_GameHost;
class ZV_Operand;
class ZV_Physx;
class ZV_Sling;

class ZV_GameView : public platform::Container {
public:
    // Builds the screen hidden, hands the task line and the board to the game engine, installs the
    // callbacks by which the engine, the board, the physics scene and the panels reach the screen,
    // and anchors the corner-bound parts. app is what the game needs of the program.
    ZV_GameView(ZV_GameHost& app, ZV_GameEngine& gameEngine);
    ~ZV_GameView() override;
    ZV_GameView(const ZV_GameView&) = delete;
    ZV_GameView& operator=(const ZV_GameView&) = delete;

    // Where the board lies in the design space: its pixel (100, 500) is the design origin.
    static constexpr double BOARD_X = -100;
    static constexpr double BOARD_Y = -500;
    // Top of both panels, design units; they are centred horizontally.
    static constexpr double PANEL_Y = 200;
    // The wait between the end of a run and its panel, ms.
    static constexpr double PANEL_DELAY_MS = 2000;

    // Starts a run of a level (0 or 1; any other plays with no stars and earns none): board wiped
    // and keep-alive on, the screen shown and taking input, the task shown with writing on, both
    // panels hidden, the level recorded, then the physics scene started.
    void activate(unsigned gameLevel);
    // Input off (back button and key), hidden.
    void deactivate();
    // Re-anchors what follows the visible screen's edges: back button, badge, keep-alive point and
    // the carts' entry.
    void updateOffset();
    // The app goes to the background: the same as leaving by the back button, without its click.
    // Leaving in the wait after a win awards the level's star at once; no panel follows.
    void onAppDeactivate();
    // Ends the run: the board's timers stopped, painting off, the board wiped, the task hidden, the
    // physics scene stopped. The screen stays shown; back button, key and badge keep working.
    void stopGame();
    // Right after stopGame when the physics scene reports a run won or lost: the panel comes
    // PANEL_DELAY_MS later.
    void showYouWonPanel();
    void showYouLostPanel();
    void hideYouWonPanel();
    void hideYouLostPanel();
    // A panel's restart: a new run of the same level with an empty don't-repeat list.
    void restart();
    // True when the won or the lost panel is shown.
    bool panelVisible() const;

    ZV_GameHost& mApp;
    // Layer 1: the background.
    platform::BitmapPtr mImgBg;
    // Layer 2: the physics scene, between the background and the task line; its sling.
    std::shared_ptr<ZV_Physx> mPhysx;
    ZV_Sling* mSling = nullptr;
    // Layer 3: the task line, laid out by the engine.
    std::shared_ptr<ZV_Operand> mOperand1;
    std::shared_ptr<ZV_Operand> mOperator;
    std::shared_ptr<ZV_Operand> mOperand2;
    std::shared_ptr<ZV_Operand> mEquals;
    std::shared_ptr<ZV_Operand> mResult;
    // Layer 4: the writing board.
    std::shared_ptr<ZV_Board> mBoard;
    // Layer 5: the back button, overhanging the visible top-left corner.
    platform::PushButtonPtr mBtnBack;
    // Layer 6: the store badge, 5 units inside the visible top-right corner.
    platform::PushButtonPtr mBtnAppLink;
    // Layers 7 and 8: the panels that end a run, hidden.
    std::shared_ptr<ZV_YouWon> mYouWonPanel;
    std::shared_ptr<ZV_YouLost> mYouLostPanel;
    // One shot each: the panel after the run's end.
    platform::Timer mYouWonTimer{PANEL_DELAY_MS, 1};
    platform::Timer mYouLostTimer{PANEL_DELAY_MS, 1};
    // The level being played.
    unsigned mCurrentGameLevel = 0;
    // True from activate (or restart) until stopGame: only then do the worker's readings count.
    bool mRunActive = false;

private:
    void enableInteractivity();
    void disableInteractivity();
    void onBackButtonClick();
    void onKeyPress(platform::KeyEvent& e);
    void onAppLinkClick();
    void onYouWonTimer();
    void onYouLostTimer();
    // Leaving for the main screen; the back button and key play the click first. A won run whose
    // panel is still to come earns its star here.
    void leaveGame(bool playClick);
    // The physics scene's report that the run has ended.
    void onRunEnded(bool won);

    // The game's engine, built before this screen.
    ZV_GameEngine& mGameEngine;

    // The buttons that enableInteractivity turns on, and their handlers.
    struct Control {
        platform::PushButton* button;
        void (ZV_GameView::*handler)();
    };
    std::array<Control, 1> controls() const;
};
