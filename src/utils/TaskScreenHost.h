#pragma once
// What the learning engine asks of the screen its answer cycle runs on: the states of the clear,
// recognize and accept buttons, and the way back to the main screen at the end of a series. The
// task screen implements it and hands itself to the engine; the engine includes no screen.
class TaskScreenHost {
public:
    virtual ~TaskScreenHost() = default;

    // Shows or hides the clear, recognize and accept buttons and their disabled images.
    virtual void setButtonsState(bool clearVisible, bool recognizeVisible, bool acceptVisible,
                                 bool clearDisabledVisible, bool recognizeDisabledVisible,
                                 bool acceptDisabledVisible) = 0;
    // Leaves the series for the main screen (the end of a series).
    virtual void goBackToMainMenu() = 0;

protected:
    TaskScreenHost() = default;
};
