#pragma once
// The ink that both writing boards share: a transparent 1480 x 1000 ARGB buffer shown by a bitmap,
// seven round brushes of soft ink with a random grain, a random brush stamped wherever the pen goes
// (the more opaque pixel wins), the pen's walk that fills a long move with a stamp every 5 pixels,
// the keep-alive stamp every 500 ms between strokes, and the pen's four pointer handlers. The
// trainer's board and the game's derive from it and say what a stroke is to them.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/Events.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/Timer.h"

class InkSurface : public platform::Container {
public:
    // Size of the ink buffer in pixels: the design space and 100 beyond every edge.
    static constexpr int BOARD_WIDTH = 1480;
    static constexpr int BOARD_HEIGHT = 1000;
    // Number of brushes.
    static constexpr uint32_t mNumOfBrushes = 7;
    // Distance between the stamps of a filled move, along its leading axis, in pixels.
    static constexpr double PEN_STEP = 5;
    // The largest x of a stroke starts left of any board coordinate, so that the first move sets it.
    static constexpr double STROKE_START_MAX_X = -1000;

    ~InkSurface() override;
    InkSurface(const InkSurface&) = delete;
    InkSurface& operator=(const InkSurface&) = delete;

    // Top-left corner of the keep-alive stamp, in board pixels.
    void setKeepAliveCoordiantes(double x, double y);
    // Restarts the keep-alive stamp: the first comes 500 ms later, then one every 500 ms.
    void activateKeepAlive();
    // Stops the keep-alive stamp.
    void deactivateKeepAlive();

    // The ink, straight ARGB (read by tests and the renderer through mImgBoard).
    const platform::PixelBuffer& bitmapData() const { return *mImgBoardBitmapData; }
    // The seven brushes, row by row (read by tests).
    const std::vector<uint32_t>& brush(int index) const { return mBrushes[static_cast<size_t>(index)]; }
    // True while a stroke is being drawn.
    bool paintModeActive() const { return mPaintModeActive; }
    // True while the keep-alive timer runs.
    bool keepAliveActive() const { return mKeepAliveTimer.running(); }

    // Brush geometry, in pixels: the radius, the side (2 x radius + 1) and the pixels of a brush.
    const uint32_t mBrushRadius;
    const uint32_t mBrushSize;
    const uint32_t mBrushVectorLength;

    // The keep-alive stamp every 500 ms, endless (the game screen stops the game board's directly).
    platform::Timer mKeepAliveTimer{500, 0};

protected:
    // How a board's ink is made where the two boards differ: the brush radius in pixels, the ink's
    // colour (0xRRGGBB), the order in which the pixels of a brush draw their random grain (row by
    // row, or column by column), and how a fractional keep-alive corner lands on a whole pixel (the
    // one at or before it, or the nearest).
    enum class Grain { RowByRow, ColumnByColumn };
    enum class Corner { AtOrBefore, Nearest };
    struct Ink {
        uint32_t brushRadius;
        uint32_t color;
        Grain grain;
        Corner keepAliveCorner;
    };

    // Builds the buffer (transparent, every pixel 0) and its bitmap as the first child, and the seven
    // brushes. Painting and the keep-alive start off.
    explicit InkSurface(const Ink& ink);

    // The pen's handlers, which each board implements: pointer down, move, and up or out.
    virtual void startPaint(platform::PointerEvent& e) = 0;
    virtual void painOnMove(platform::PointerEvent& e) = 0;
    virtual void stopPaint(platform::PointerEvent& e) = 0;
    // Listens to the pen on the board: down, move, up and out (a second call changes nothing).
    void listenToPen();
    // Stops listening to the pen and leaves the paint mode: a stroke in progress is dropped.
    void stopListeningToPen();

    // Stamps a random brush centred at (x, y), placed on the nearest whole pixel: the more opaque of
    // the brush's and the buffer's pixel wins. True when drawn; nothing is drawn, and false comes
    // back, when its square does not lie wholly inside the buffer.
    bool stamp(double x, double y);
    // The pen's move within a stroke from (mLastX, mLastY) to (px, py): false, and nothing drawn,
    // when it is already there. Else a move longer than PEN_STEP on its leading axis (y when both
    // are equal) is filled by stampAt(x, y) every PEN_STEP along that axis, the other in proportion,
    // until the leading axis is within PEN_STEP of the end; the pen's point becomes (px, py) and
    // stampAt(px, py) stamps the end.
    template <class StampAt>
    bool moveTo(double px, double py, StampAt&& stampAt);
    // True, with mMaxX = x, when x lies right of every move end of the stroke so far.
    bool reachesFurther(double x);
    // Fills the whole buffer with the reset colour.
    void wipe();

    platform::BitmapPtr mImgBoard;
    std::shared_ptr<platform::PixelBuffer> mImgBoardBitmapData;
    uint32_t mBoardResetColor = 0;
    platform::IntRect mBoardResetRectangle{0, 0, BOARD_WIDTH, BOARD_HEIGHT};
    // A stroke is being drawn.
    bool mPaintModeActive = false;
    // The pen's point reached by the stamps of the current stroke.
    double mLastX = 0;
    double mLastY = 0;
    // The largest x of the current stroke's move end points.
    double mMaxX = STROKE_START_MAX_X;
    double mKeepAliveX = 0;
    double mKeepAliveY = 0;

private:
    // Builds the seven brushes.
    void prepareBrush(Grain grain);
    // The whole pixel of a fractional keep-alive corner.
    int keepAlivePixel(double v) const
    {
        return mKeepAliveCorner == Corner::Nearest ? nearestPixel(v) : static_cast<int>(std::floor(v));
    }
    // Opacity grain of one brush pixel at (radiusX, radiusY) from the centre, over the ink colour.
    uint32_t getRandomColor(int radiusX, int radiusY, int radiusSquare);
    // Brush 1 written as it is at the keep-alive point, transparent pixels included; nothing when its
    // square does not lie wholly inside the buffer.
    void directPaintKeepAlive();
    void onKeepAlive();
    // The whole pixel nearest to a fractional position (halves round up).
    static int nearestPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

    const uint32_t mInkColor;
    const Corner mKeepAliveCorner;
    std::array<std::vector<uint32_t>, mNumOfBrushes> mBrushes;
    // Brush of the last stamp.
    uint32_t mCurrentBrush = 0;
    // The square a stamp covers, and its pixels while it is drawn (no state between calls).
    platform::IntRect mBoardRect;
    std::vector<uint32_t> mBoardVector;
};

template <class StampAt>
bool InkSurface::moveTo(double px, double py, StampAt&& stampAt)
{
    if (px == mLastX && py == mLastY)
        return false;
    // A fast move still draws a closed line.
    const double dx = px - mLastX;
    const double dy = py - mLastY;
    const bool alongX = std::abs(dx) > std::abs(dy);
    const double lead = alongX ? dx : dy;
    if (std::abs(lead) > PEN_STEP) {
        double& major = alongX ? mLastX : mLastY;
        double& minor = alongX ? mLastY : mLastX;
        const double majorEnd = alongX ? px : py;
        const double majorStep = lead > 0 ? PEN_STEP : -PEN_STEP;
        const double minorStep = (alongX ? dy : dx) * PEN_STEP / std::abs(lead);
        while (std::abs(majorEnd - major) > PEN_STEP) {
            major += majorStep;
            minor += minorStep;
            stampAt(mLastX, mLastY);
        }
    }
    mLastX = px;
    mLastY = py;
    stampAt(px, py);
    return true;
}
