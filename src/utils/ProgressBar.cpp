/*
 * Shows a row of markers that records the answers of a series. The constructor builds MAX_TASKS
 * markers of each colour once, and initialize reuses them for each series, stacking three at every
 * position with only the grey one visible. questionAnswered then swaps grey for green or red at
 * position mProgress, so initialize has to run first to put the markers on screen.
 */
#include "utils/ProgressBar.h"

#include <algorithm>

#include "utils/AssetFactory.h"

namespace {

// Space between two markers, in design units.
constexpr double MARKER_GAP = 15;
// The bar is centred between this x and the right edge of the design space (clear of the back
// button).
constexpr double LEFT_LIMIT = 154;

} // namespace

ProgressBar::ProgressBar(double gameWidth, double gameHeight) : mGameWidth(gameWidth), mGameHeight(gameHeight)
{
    auto makeRow = [](std::vector<platform::BitmapPtr>& row, const char* name) {
        for (int i = 0; i < MAX_TASKS; ++i) {
            // Markers are drawn without smoothing.
            platform::BitmapPtr marker = AssetFactory::create(name, false);
            marker->x = i * (marker->pixelWidth() + MARKER_GAP);
            marker->y = 0;
            row.push_back(marker);
        }
    };
    makeRow(mGreenImages, AssetFactory::ImgProgressGreen);
    makeRow(mRedImages, AssetFactory::ImgProgressRed);
    makeRow(mGreyImages, AssetFactory::ImgProgressGrey);
}

void ProgressBar::initialize(int numOfTasks)
{
    mNumOfTasks = std::clamp(numOfTasks, 0, MAX_TASKS);
    removeChildren();
    mProgress = 0;
    for (int i = 0; i < mNumOfTasks; ++i) {
        const size_t k = static_cast<size_t>(i);
        mGreenImages[k]->visible = false;
        mRedImages[k]->visible = false;
        mGreyImages[k]->visible = true;
        addChild(mGreenImages[k]);
        addChild(mRedImages[k]);
        addChild(mGreyImages[k]);
    }
    // With markers 20 wide, 10 tasks give 9 * 35 + 20 = 335, as no gap follows the last marker.
    const double m = mGreyImages.front()->pixelWidth();
    const double barWidth = mNumOfTasks > 0 ? (mNumOfTasks - 1) * (m + MARKER_GAP) + m : 0;
    x = LEFT_LIMIT + (mGameWidth - LEFT_LIMIT) / 2 - barWidth / 2;
}

void ProgressBar::questionAnswered(bool answerIsCorrect)
{
    // mProgress counts right and wrong answers alike, and the bound keeps it from indexing markers
    // outside the series.
    if (mProgress >= 0 && mProgress < mNumOfTasks) {
        const size_t k = static_cast<size_t>(mProgress);
        mGreyImages[k]->visible = false;
        (answerIsCorrect ? mGreenImages : mRedImages)[k]->visible = true;
    }
    ++mProgress;
}
