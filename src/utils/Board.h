#pragma once
// The writing surface of the task screen: soft white brush stamps where the pen goes, each pen
// stroke recorded and handed to the recognition area manager when it ends, and the pen's progress
// to the right reported so that the equation can move out of its way.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/Timer.h"
#include "utils/RecognitionAreaManager.h"

class GameEngine;

class Board : public platform::Container {
public:
    // Size of the board's bitmap in pixels: the design space and 100 beyond every edge.
    static constexpr int BOARD_WIDTH = 1480;
    static constexpr int BOARD_HEIGHT = 1000;

    // gameEngine hears of every stroke end and of the pen's progress to the right; it must outlive
    // the board. Painting and the keep-alive start off.
    explicit Board(GameEngine* gameEngine);
    ~Board() override;

    // Groups the strokes into digit areas and reads them.
    RecognitionAreaManager mRAM;

    // Top-left corner of the keep-alive stamp, in board pixels.
    void setKeepAliveCoordiantes(double x, double y);
    // Forgets the strokes and wipes the ink; painting and the keep-alive stay as they are.
    void resetBoard();
    // Starts listening to the pointer (a second call changes nothing).
    void enablePainting();
    // Stops listening to the pointer; a stroke in progress is dropped, never handed over.
    void disablePainting();
    // Restarts the keep-alive stamp: the first comes 500 ms later, then one every 500 ms.
    void activateKeepAlive();
    // Stops the keep-alive stamp.
    void deactivateKeepAlive();

    // The ink, straight ARGB (read by tests and the renderer through mImgBoard).
    const platform::PixelBuffer& bitmapData() const { return *mImgBoardBitmapData; }
    // The stroke being drawn (read by tests).
    const Stroke& currentVector() const { return mCurVector; }
    // True while a stroke is being drawn.
    bool paintModeActive() const { return mPaintModeActive; }
    // True while the keep-alive timer runs.
    bool keepAliveActive() const { return mKeepAliveTimer.running(); }
    // The seven brushes, row by row (read by tests).
    const std::vector<uint32_t>& brush(int index) const { return mBrushes[static_cast<size_t>(index)]; }

    // The largest x of a stroke starts left of any board coordinate, so that the first move sets it.
    static constexpr double STROKE_START_MAX_X = -1000;
    // Brush geometry, in pixels.
    static constexpr uint32_t mBrushRadius = 9;
    static constexpr uint32_t mBrushSize = 2 * mBrushRadius + 1;
    static constexpr uint32_t mNumOfBrushes = 7;
    static constexpr uint32_t mBrushVectorLength = mBrushSize * mBrushSize;

private:
    // Pointer handlers.
    void startPaint(platform::PointerEvent& e);
    void painOnMove(platform::PointerEvent& e);
    void stopPaint(platform::PointerEvent& e);
    void onKeepAlive();

    // Builds the seven brushes.
    void prepareBrush();
    // Opacity grain of one brush pixel at (radiusX, radiusY) from the centre.
    uint32_t getRandomColor(int radiusX, int radiusY, int radiusSquare);
    // One random brush stamped at (x, y) and the point recorded, when its square lies wholly inside.
    void directPaint(double x, double y);
    // Brush 1 written as it is at the keep-alive point.
    void directPaintKeepAlive();
    // Top-left pixel of a stamp centred at (x, y); false when the square is not wholly inside.
    bool stampSquare(double x, double y, int& left, int& top) const;

    platform::BitmapPtr mImgBoard;
    std::shared_ptr<platform::PixelBuffer> mImgBoardBitmapData;
    uint32_t mBoardResetColor = 0;
    platform::IntRect mBoardResetRectangle{0, 0, BOARD_WIDTH, BOARD_HEIGHT};
    bool mPaintModeActive = false;
    double mLastX = 0;
    double mLastY = 0;
    std::array<std::vector<uint32_t>, mNumOfBrushes> mBrushes;
    uint32_t mCurrentBrush = 0;
    platform::IntRect mBoardRect{0, 0, static_cast<int>(mBrushSize), static_cast<int>(mBrushSize)};
    double mMaxX = STROKE_START_MAX_X;
    platform::Timer mKeepAliveTimer{500, 0};
    double mKeepAliveX = 0;
    double mKeepAliveY = 0;
    GameEngine* mGameEngine;
    Stroke mCurVector;
    // The stamp square's pixels, read, combined and written back (no state between calls).
    std::array<uint32_t, mBrushVectorLength> mBoardVector{};
};
