#pragma once
// The game's writing surface and its client of the recognition worker: soft ink where the pen goes,
// the pen's points grouped into digit areas, the whole list of areas sent to the worker at every
// stroke end, and the worker's readings judged: a right one handed to the engine at once, any other
// after a wait of 1000 ms, so that a digit written in several strokes is not judged half-written.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/Timer.h"
#include "platform/Worker.h"
#include "utils/RecognitionResult.h"
#include "zorvel/utils/ZV_RAM.h"

class ZV_GameEngine;

class ZV_Board : public platform::Container {
public:
    // Size of the ink buffer in pixels.
    static constexpr int BOARD_WIDTH = 1480;
    static constexpr int BOARD_HEIGHT = 1000;
    // Brush geometry, in pixels, and the ink's colour (0xRRGGBB).
    static constexpr uint32_t mBrushRadius = 7;
    static constexpr uint32_t mBrushSize = 2 * mBrushRadius + 1;
    static constexpr uint32_t mBrushVectorLength = mBrushSize * mBrushSize;
    static constexpr uint32_t mNumOfBrushes = 7;
    static constexpr uint32_t INK_COLOR = 0x205568;

    // The game engine, which hands the board its worker and judges its readings. Painting and both
    // timers start off; no reading counts until the game screen has installed mPanelVisible and
    // mRunActive.
    explicit ZV_Board(ZV_GameEngine& gameEngine);
    ~ZV_Board() override;

    // Top-left corner of the keep-alive stamp, in board pixels.
    void setKeepAliveCoordiantes(double x, double y);
    // Wipes the ink and forgets every area.
    void resetBoard();
    // Listens to the pointer on the board and to its release or leaving on the whole screen (a
    // second call changes nothing).
    void enablePainting();
    // Stops listening; a stroke in progress ends unstored (the callers wipe the board next).
    void disablePainting();
    // Restarts the keep-alive stamp: the first 500 ms later, then every 500 ms.
    void activateKeepAlive();
    // Stops the keep-alive stamp.
    void deactivateKeepAlive();
    // Creates the two channels, hands them to the engine's worker and starts it; once.
    void setupWorker();
    // A reply arrived on the worker's channel.
    void onRecognitionComplete();

    // The keep-alive stamp every 500 ms, endless; stopped by the game screen when a run stops.
    platform::Timer mKeepAliveTimer{500, 0};
    // The wait of 1000 ms, once, before a reading that is not right is shown.
    platform::Timer mAutoRecognitionTimer{1000, 1};
    // The writing areas, under the ink.
    std::shared_ptr<ZV_RAM> mRAM;
    // Installed by the game screen that builds the board, and asked when a reading arrives: whether
    // the won or the lost panel is shown, and whether a run is on (readings count only then).
    std::function<bool()> mPanelVisible;
    std::function<bool()> mRunActive;

    // The ink, straight ARGB (read by tests).
    const platform::PixelBuffer& bitmapData() const { return *mImgBoardBitmapData; }
    // The seven brushes, row by row (read by tests).
    const std::vector<uint32_t>& brush(int index) const { return mBrushes[static_cast<size_t>(index)]; }
    // True while a stroke is being drawn.
    bool paintModeActive() const { return mPaintModeActive; }
    // The latest reply received, empty before the first.
    const std::optional<RecognitionResult>& latestResult() const { return mLatestResult; }
    // The request channel, null until setupWorker (read by tests that play the worker).
    const platform::MessageChannelPtr& mainToWorker() const { return mMainToWorker; }
    const platform::MessageChannelPtr& workerToMain() const { return mWorkerToMain; }

private:
    void prepareBrush();
    // Opacity grain of one brush pixel at (radiusX, radiusY) from the centre, over the ink colour.
    uint32_t getRandomColor(int radiusX, int radiusY, int radiusSquare);
    // A random brush stamped at (x, y), the more opaque pixel winning; nothing when its block does
    // not lie wholly inside the buffer.
    void directPaint(double x, double y);
    // Brush 1 written as it is at the keep-alive point, transparent pixels included.
    void directPaintKeepAlive();

    void startPaint(platform::PointerEvent& e);
    void painOnMove(platform::PointerEvent& e);
    void stopPaint(platform::PointerEvent& e);
    void onKeepAlive();
    void onAutoRecognition();

    // True when the won or the lost panel is shown.
    bool panelVisible() const;
    // True while a run of the game is on: readings count only then.
    bool runActive() const;

    platform::BitmapPtr mImgBoard;
    std::shared_ptr<platform::PixelBuffer> mImgBoardBitmapData;
    uint32_t mBoardResetColor = 0;
    platform::IntRect mBoardResetRectangle{0, 0, BOARD_WIDTH, BOARD_HEIGHT};
    bool mPaintModeActive = false;
    double mMaxX = -1000;
    double mKeepAliveX = 0;
    double mKeepAliveY = 0;
    ZV_GameEngine* mGameEngine;
    platform::IntRect mBoardRect{0, 0, static_cast<int>(mBrushSize), static_cast<int>(mBrushSize)};
    // The stamp block's pixels while a stamp is drawn (no state between calls).
    std::array<uint32_t, mBrushVectorLength> mBoardVector{};
    double mLastX = 0;
    double mLastY = 0;
    std::array<std::vector<uint32_t>, mNumOfBrushes> mBrushes;
    uint32_t mCurrentBrush = 0;
    platform::MessageChannelPtr mWorkerToMain;
    platform::MessageChannelPtr mMainToWorker;
    std::optional<RecognitionResult> mLatestResult;
    bool mListensToStage = false;
};
