/*
 * Draws pen ink by stamping small round brushes into a pixel buffer that a child bitmap displays.
 * The constructor fills a set of grainy brushes once, and each stamp merges a randomly picked one
 * into the buffer. Pen events reach the surface only between listenToPen and stopListeningToPen.
 * Separately, a timer redraws one fixed brush at the keep-alive position while it runs.
 */
#include "utils/InkSurface.h"

#include <algorithm>

#include "platform/Platform.h"

using platform::EventType;

// The size 2r + 1 gives the brush a true centre pixel: radius 6 makes 13 x 13 = 169 values.
// Brushes are filled in the body because they need the size, length and ink colour set first.
InkSurface::InkSurface(const Ink& ink)
    : mBrushRadius(ink.brushRadius), mBrushSize(2 * ink.brushRadius + 1), mBrushVectorLength(mBrushSize * mBrushSize),
      mInkColor(ink.color), mKeepAliveCorner(ink.keepAliveCorner),
      mBoardRect{0, 0, static_cast<int>(mBrushSize), static_cast<int>(mBrushSize)}, mBoardVector(mBrushVectorLength)
{
    mImgBoardBitmapData = std::make_shared<platform::PixelBuffer>(BOARD_WIDTH, BOARD_HEIGHT, 0u);
    mImgBoard = std::make_shared<platform::Bitmap>(mImgBoardBitmapData);
    addChild(mImgBoard);
    prepareBrush(ink.grain);
    mKeepAliveTimer.listen(EventType::Timer, this, &InkSurface::onKeepAlive);
}

InkSurface::~InkSurface()
{
    mKeepAliveTimer.stop();
}

void InkSurface::setKeepAliveCoordiantes(double x, double y)
{
    mKeepAliveX = x;
    mKeepAliveY = y;
}

void InkSurface::activateKeepAlive()
{
    mKeepAliveTimer.reset();
    mKeepAliveTimer.start();
}

void InkSurface::deactivateKeepAlive()
{
    mKeepAliveTimer.stop();
}

void InkSurface::listenToPen()
{
    listen(EventType::PointerDown, this, &InkSurface::startPaint);
    listen(EventType::PointerMove, this, &InkSurface::painOnMove);
    listen(EventType::PointerUp, this, &InkSurface::stopPaint);
    listen(EventType::PointerOut, this, &InkSurface::stopPaint);
}

void InkSurface::stopListeningToPen()
{
    unlisten(EventType::PointerDown, this, &InkSurface::startPaint);
    unlisten(EventType::PointerMove, this, &InkSurface::painOnMove);
    unlisten(EventType::PointerUp, this, &InkSurface::stopPaint);
    unlisten(EventType::PointerOut, this, &InkSurface::stopPaint);
    // A stroke still in progress ends here, since its pointer-up will no longer be heard.
    mPaintModeActive = false;
}

// Both grains visit the same pixels; only the order of the random draws differs, so the same
// random sequence gives a different pattern.
void InkSurface::prepareBrush(Grain grain)
{
    const int r = static_cast<int>(mBrushRadius);
    const int size = static_cast<int>(mBrushSize);
    const int radiusSquare = r * r;
    for (std::vector<uint32_t>& brush : mBrushes) {
        brush.assign(mBrushVectorLength, 0);
        for (int outer = 0; outer < size; ++outer) {
            for (int inner = 0; inner < size; ++inner) {
                const int row = grain == Grain::RowByRow ? outer : inner;
                const int col = grain == Grain::RowByRow ? inner : outer;
                const int dx = col - r;
                const int dy = row - r;
                // With radius 6, offset (4, 4) gives 32 <= 36 and is inked; (5, 4) gives 41 and
                // stays 0, which never wins the merge in stamp.
                if (dx * dx + dy * dy <= radiusSquare)
                    brush[static_cast<size_t>(row) * mBrushSize + static_cast<size_t>(col)] =
                        getRandomColor(dx, dy, radiusSquare);
            }
        }
    }
}

uint32_t InkSurface::getRandomColor(int radiusX, int radiusY, int radiusSquare)
{
    // Opaque to between 135 and 255 at the centre, fading to nothing at the rim, with a grain of its
    // own in every pixel of every brush.
    const double q = platform::random();
    const double opacity = 255 - 120 * q - 255.0 * (radiusX * radiusX + radiusY * radiusY) / radiusSquare;
    // Negative values are cut to 0 before the unsigned conversion. With q = 0.5, the centre gets
    // 195 and a pixel at half the radius 131.
    const uint32_t a = opacity > 0 ? static_cast<uint32_t>(opacity) : 0u;
    return (a << 24) | mInkColor;
}

// Returns false, with the buffer unchanged, when the square's pixels can't be read. Overlapping
// stamps keep the stronger pixel instead of adding up.
bool InkSurface::stamp(double x, double y)
{
    mCurrentBrush = static_cast<uint32_t>(platform::random() * mNumOfBrushes);
    mBoardRect.x = nearestPixel(x) - static_cast<int>(mBrushRadius);
    mBoardRect.y = nearestPixel(y) - static_cast<int>(mBrushRadius);
    if (!mImgBoardBitmapData->getPixels(mBoardRect.x, mBoardRect.y, mBoardRect.w, mBoardRect.h, mBoardVector.data()))
        return false;
    // All ink of a board has one colour, so the larger value is the more opaque pixel. (Plain
    // pointers and a local count: the loop's stores cannot then be taken to change them.)
    const uint32_t* brush = mBrushes[mCurrentBrush].data();
    uint32_t* square = mBoardVector.data();
    const size_t pixels = mBrushVectorLength;
    for (size_t i = 0; i < pixels; ++i)
        square[i] = std::max(square[i], brush[i]);
    mImgBoardBitmapData->setPixels(mBoardRect.x, mBoardRect.y, mBoardRect.w, mBoardRect.h, mBoardVector.data());
    return true;
}

// Raises the stored maximum only for a strictly larger x: at 120, another 120 returns false, 121
// returns true.
bool InkSurface::reachesFurther(double x)
{
    if (!(x > mMaxX))
        return false;
    mMaxX = x;
    return true;
}

void InkSurface::wipe()
{
    mImgBoardBitmapData->fillRect(mBoardResetRectangle, mBoardResetColor);
}

void InkSurface::directPaintKeepAlive()
{
    const int size = static_cast<int>(mBrushSize);
    // Overwrites the whole square, clear corners included, with no merge as in stamp. Using the
    // same brush each time makes repeated ticks leave identical pixels.
    mImgBoardBitmapData->setPixels(keepAlivePixel(mKeepAliveX), keepAlivePixel(mKeepAliveY), size, size, mBrushes[1].data());
}

void InkSurface::onKeepAlive()
{
    directPaintKeepAlive();
}
