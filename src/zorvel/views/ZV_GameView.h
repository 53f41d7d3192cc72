#pragma once
// The game screen: the background, the physics scene, the task line, the writing board and the two
// panels that end a run, from the bottom up. It starts a run of a level and stops it; while no run
// is on, the board lets readings pass unused.
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Container.h"

class PondrelFree;
class ZV_Board;
class ZV_Operand;
class ZV_Physx;

class ZV_GameView : public platform::Container {
public:
    // Builds the screen hidden, hands the task line and the board to the game engine (which must
    // exist already) and anchors the corner-bound parts.
    explicit ZV_GameView(PondrelFree& app);
    ~ZV_GameView() override;
    ZV_GameView(const ZV_GameView&) = delete;
    ZV_GameView& operator=(const ZV_GameView&) = delete;

    // Where the board lies in the design space: its pixel (100, 500) is the design origin.
    static constexpr double BOARD_X = -100;
    static constexpr double BOARD_Y = -500;

    // Starts a run of level 0 or 1: board wiped, keep-alive on, the screen shown, the task shown
    // with writing on, both panels hidden.
    void activate(unsigned gameLevel);
    // Hides the screen.
    void deactivate();
    // Re-anchors what follows the visible screen's edges (the keep-alive point, the carts' entry).
    void updateOffset();
    // Ends the run: the board's timers stopped, painting off, the board wiped, the task hidden.
    void stopGame();
    // Asked by the physics scene right after stopGame when a run is won or lost.
    void showYouWonPanel();
    void showYouLostPanel();
    // True when the won or the lost panel is shown.
    bool panelVisible() const;

    PondrelFree& mApp;
    // Layer 1: the background.
    platform::BitmapPtr mImgBg;
    // Layer 2: the physics scene, between the background and the task line.
    std::shared_ptr<ZV_Physx> mPhysx;
    // Layer 3: the task line, laid out by the engine.
    std::shared_ptr<ZV_Operand> mOperand1;
    std::shared_ptr<ZV_Operand> mOperator;
    std::shared_ptr<ZV_Operand> mOperand2;
    std::shared_ptr<ZV_Operand> mEquals;
    std::shared_ptr<ZV_Operand> mResult;
    // Layer 4: the writing board.
    std::shared_ptr<ZV_Board> mBoard;
    // Layers 7 and 8: the panels that end a run, hidden.
    std::shared_ptr<platform::Container> mYouWonPanel;
    std::shared_ptr<platform::Container> mYouLostPanel;
    // The level being played.
    unsigned mCurrentGameLevel = 0;
    // True from activate until stopGame: only then do the worker's readings count.
    bool mRunActive = false;

    // How often the run's end was asked for (the panels themselves come with the full screen).
    int mStopGameCalls = 0;
    int mShowYouWonPanelCalls = 0;
    int mShowYouLostPanelCalls = 0;
};
