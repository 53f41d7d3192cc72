#pragma once
// The program around the trainer's core, as the core sees it: a stand-in for the application object
// on the headless platform. It is a display container, so that what a test builds can stand on the
// stage through it as the screens stand in the application object; it keeps the fitting, the screen
// shown and the settings as TrainerHost's fields, and counts the calls up to the main screen. No
// screen and no application object is involved.
#include "platform/Container.h"
#include "utils/TrainerHost.h"

class FakeTrainerHost : public platform::Container, public TrainerHost {
public:
    void refreshMainScreenStars() override { ++starRefreshes; }

    // Calls of refreshMainScreenStars.
    int starRefreshes = 0;
};
