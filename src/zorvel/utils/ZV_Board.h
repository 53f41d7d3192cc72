#pragma once
// The game's writing surface and its client of the recognition worker: soft ink where the pen goes,
// the pen's points grouped into digit areas, the whole list of areas sent to the worker at every
// stroke end, and the worker's readings judged: a right one handed to the engine at once, any other
// after a wait of 1000 ms, so that a digit written in several strokes is not judged half-written.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Events.h"
#include "platform/Timer.h"
#include "platform/Worker.h"
#include "utils/InkSurface.h"
#include "utils/RecognitionResult.h"
#include "zorvel/utils/ZV_RAM.h"

class ZV_GameEngine;

class ZV_Board : public InkSurface {
public:
    // The board's ink: brushes of 7 pixels' radius in dark blue.
    static constexpr uint32_t BRUSH_RADIUS = 7;
    static constexpr Ink INK{BRUSH_RADIUS, 0x205568, Grain::ColumnByColumn, Corner::Nearest};

    // The game engine, which hands the board its worker and judges its readings. Painting and both
    // timers start off; no reading counts until the game screen has installed mPanelVisible and
    // mRunActive.
    explicit ZV_Board(ZV_GameEngine& gameEngine);
    ~ZV_Board() override;

    // Wipes the ink and forgets every area.
    void resetBoard();
    // Listens to the pointer on the board and to its release or leaving on the whole screen (a
    // second call changes nothing).
    void enablePainting();
    // Stops listening; a stroke in progress ends unstored (the callers wipe the board next).
    void disablePainting();
    // Creates the two channels, hands them to the engine's worker and starts it; once.
    void setupWorker();
    // A reply arrived on the worker's channel.
    void onRecognitionComplete();

    // The wait of 1000 ms, once, before a reading that is not right is shown.
    platform::Timer mAutoRecognitionTimer{1000, 1};
    // The writing areas, under the ink.
    std::shared_ptr<ZV_RAM> mRAM;
    // Installed by the game screen that builds the board, and asked when a reading arrives: whether
    // the won or the lost panel is shown, and whether a run is on (readings count only then).
    std::function<bool()> mPanelVisible;
    std::function<bool()> mRunActive;

    // The latest reply received, empty before the first.
    const std::optional<RecognitionResult>& latestResult() const { return mLatestResult; }
    // The request channel, null until setupWorker (read by tests that play the worker).
    const platform::MessageChannelPtr& mainToWorker() const { return mMainToWorker; }
    const platform::MessageChannelPtr& workerToMain() const { return mWorkerToMain; }

private:
    // Pointer handlers; a stamp of the game's board is the ink surface's stamp, and only the move's
    // end points are recorded.
    void startPaint(platform::PointerEvent& e) override;
    void painOnMove(platform::PointerEvent& e) override;
    void stopPaint(platform::PointerEvent& e) override;
    void onAutoRecognition();

    // True when the won or the lost panel is shown.
    bool panelVisible() const;
    // True while a run of the game is on: readings count only then.
    bool runActive() const;

    ZV_GameEngine* mGameEngine;
    platform::MessageChannelPtr mWorkerToMain;
    platform::MessageChannelPtr mMainToWorker;
    std::optional<RecognitionResult> mLatestResult;
    bool mListensToStage = false;
};
