// The progress bar: markers per series, their colours after each answer, the bar's place.
#include <gtest/gtest.h>

#include <memory>

#include "support/HeadlessFixture.h"
#include "utils/ProgressBar.h"
#include "utils/TrainerHost.h"

namespace {

// Drives one ProgressBar headlessly and checks which markers it displays after construction,
// initialize and each questionAnswered. After initialize the bar holds a green, a red and a grey
// marker for each question at the same place, and visibility decides the colour seen. The helpers
// therefore judge a marker by both its parent and its visible flag.
class ProgressBarTest : public HeadlessFixture {
protected:
    ProgressBar bar{TrainerHost::GAME_WIDTH, TrainerHost::GAME_HEIGHT};

    // A negative child index means the marker is not on the bar. Both halves are needed: after
    // initialize the green and red markers are children too, but hidden.
    bool shown(const platform::BitmapPtr& marker) const { return bar.getChildIndex(marker.get()) >= 0 && marker->visible; }
    int count(const std::vector<platform::BitmapPtr>& row) const
    {
        int n = 0;
        for (const auto& m : row) {
            n += shown(m) ? 1 : 0;
        }
        return n;
    }
    // 'g' grey, 'G' green, 'R' red for the first n markers.
    std::string colours(int n) const
    {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            // The first colour shown wins, green before red before grey; a dot means that none of
            // the three is shown.
            s += shown(bar.mGreenImages[k]) ? 'G' : shown(bar.mRedImages[k]) ? 'R' : shown(bar.mGreyImages[k]) ? 'g' : '.';
        }
        return s;
    }
};

} // namespace

TEST_F(ProgressBarTest, ConstructionMakesTwentyFourMarkersOfEachColourAndShowsNone)
{
    EXPECT_EQ(bar.mGreenImages.size(), 24u);
    EXPECT_EQ(bar.mRedImages.size(), 24u);
    EXPECT_EQ(bar.mGreyImages.size(), 24u);
    EXPECT_EQ(bar.numChildren(), 0);
    EXPECT_EQ(bar.mNumOfTasks, 24);
    const int m = bar.mGreyImages[0]->pixelWidth();
    for (int i = 0; i < 24; ++i) {
        const size_t k = static_cast<size_t>(i);
        for (const auto* row : {&bar.mGreenImages, &bar.mRedImages, &bar.mGreyImages}) {
            // Neighbours lie one marker width plus a gap of 15 apart, so marker 2 starts at 2 * m
            // + 30 in each colour.
            EXPECT_DOUBLE_EQ((*row)[k]->x, i * (m + 15));
            EXPECT_DOUBLE_EQ((*row)[k]->y, 0);
            EXPECT_FALSE((*row)[k]->smoothing);
        }
    }
}

TEST_F(ProgressBarTest, InitializeShowsOneGreyMarkerPerQuestionCentredRightOfTheBackButton)
{
    struct Case {
        int asked;
        int markers;
    };
    // Counts outside 1 to 24 are cut to what the bar has.
    const Case cases[] = {{20, 20}, {24, 24}, {1, 1}, {23, 23}, {30, 24}, {0, 0}, {-3, 0}};
    const double m = bar.mGreyImages[0]->pixelWidth();
    for (const Case& c : cases) {
        // Moves the progress off 0 first, so the 0 expected below has to come from initialize.
        bar.questionAnswered(true);
        bar.initialize(c.asked);
        EXPECT_EQ(bar.mNumOfTasks, c.markers) << c.asked;
        EXPECT_EQ(bar.mProgress, 0);
        EXPECT_EQ(bar.numChildren(), 3 * c.markers);
        EXPECT_EQ(count(bar.mGreyImages), c.markers);
        EXPECT_EQ(count(bar.mGreenImages), 0);
        EXPECT_EQ(count(bar.mRedImages), 0);
        // n markers have n - 1 gaps. Without the zero case an empty row would get a width of -15.
        const double width = c.markers > 0 ? (c.markers - 1) * (m + 15) + m : 0;
        // The middle between 154 and 1280 is 717, which is also x for an empty row.
        EXPECT_DOUBLE_EQ(bar.x, 154 + (1280 - 154) / 2.0 - width / 2) << c.asked;
    }
}

TEST_F(ProgressBarTest, GreyLiesOnTopOfGreenAndRedForEachQuestion)
{
    bar.initialize(3);
    for (int i = 0; i < 3; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Children go in threes, a higher index being drawn later: question 1 has green at 3, red
        // at 4 and grey at 5.
        EXPECT_EQ(bar.getChildIndex(bar.mGreenImages[k].get()), 3 * i);
        EXPECT_EQ(bar.getChildIndex(bar.mRedImages[k].get()), 3 * i + 1);
        EXPECT_EQ(bar.getChildIndex(bar.mGreyImages[k].get()), 3 * i + 2);
    }
}

TEST_F(ProgressBarTest, AnswersColourTheMarkersInTurnAndANewSeriesStartsGreyAgain)
{
    bar.initialize(20);
    bar.questionAnswered(true);
    bar.questionAnswered(false);  // right after a wrong accept
    EXPECT_EQ(bar.mProgress, 2);
    EXPECT_EQ(colours(4), "GRgg");

    // The same bar is used again with a longer series, so the two coloured markers must turn grey
    // and four more must appear.
    bar.initialize(24);
    EXPECT_EQ(colours(24), std::string(24, 'g'));
    EXPECT_EQ(count(bar.mGreenImages) + count(bar.mRedImages), 0);
}

TEST_F(ProgressBarTest, AnswersBeyondTheSeriesAreCountedButMarkNothing)
{
    bar.initialize(2);
    for (int i = 0; i < 4; ++i) {
        // Right, wrong, right, wrong: the last two answers have no marker in a series of 2.
        bar.questionAnswered(i % 2 == 0);
    }
    // The progress runs past mNumOfTasks, so it is not always a valid marker index.
    EXPECT_EQ(bar.mProgress, 4);
    EXPECT_EQ(colours(2), "GR");
    EXPECT_EQ(bar.numChildren(), 6);
    EXPECT_EQ(count(bar.mGreenImages) + count(bar.mRedImages), 2);
}
