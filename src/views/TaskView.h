#pragma once
// The task screen: the equation, the drawing board, the progress bar and the two button sets.
// The screen itself is built elsewhere; this declares what the learning engine calls of it.
#include "platform/Container.h"

class TaskView : public platform::Container {
public:
    // Shows or hides the clear, recognize and accept buttons and their disabled images, in the set
    // of the current button layout (the other set is hidden).
    virtual void setButtonsState(bool clearVisible, bool recognizeVisible, bool acceptVisible,
                                 bool clearDisabledVisible, bool recognizeDisabledVisible,
                                 bool acceptDisabledVisible) = 0;
    // Stops the engine's transition timer, sorts the reports, leaves the task screen and activates
    // the main screen.
    virtual void goBackToMainMenu() = 0;

protected:
    // For test doubles.
    TaskView() = default;
};
