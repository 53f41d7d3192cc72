#pragma once
// The task screen's row of markers, one per question of the series: grey until the question is
// answered, then green (right at the first accept) or red (right after a mistake).
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"

class ProgressBar : public platform::Container {
public:
    // Most markers a series can have.
    static constexpr int MAX_TASKS = 24;

    // gameWidth, gameHeight: the design size in design units; makes the 72 markers (none shown).
    ProgressBar(double gameWidth, double gameHeight);

    // Prepares the bar for a series of numOfTasks questions (1 to 24; more are cut to 24): every
    // marker grey, the bar centred between design x 154 and the right edge of the design space.
    void initialize(int numOfTasks);
    // Marks the next question green when answerIsCorrect, else red; a question past the series'
    // markers is counted but marks nothing.
    void questionAnswered(bool answerIsCorrect);

    // Questions of the series answered right so far; it indexes the next marker.
    int mProgress = 0;
    // Markers in use.
    int mNumOfTasks = MAX_TASKS;
    // Marker i of each colour, at x = i x (marker width + 15), y 0.
    std::vector<platform::BitmapPtr> mGreenImages;
    std::vector<platform::BitmapPtr> mRedImages;
    std::vector<platform::BitmapPtr> mGreyImages;
    // The design size given to the constructor.
    double mGameWidth;
    double mGameHeight;
};
