#pragma once
// Recording stand-ins for the screens the learning engine calls.
#include <array>
#include <vector>

#include "views/MainView.h"
#include "views/TaskView.h"

struct FakeMainView : MainView {
    int starUpdates = 0;  // calls of updateStarsVisibility
    void updateStarsVisibility() override { ++starUpdates; }
    int gameButtonUpdates = 0;  // calls of updateZorvelGameButtons
    void updateZorvelGameButtons() override { ++gameButtonUpdates; }
};

struct FakeTaskView : TaskView {
    // Each setButtonsState call's six flags, in order: clear, recognize, accept and their disabled
    // images.
    std::vector<std::array<bool, 6>> buttonStates;
    int backToMainMenu = 0;  // calls of goBackToMainMenu
    void setButtonsState(bool clear, bool recognize, bool accept, bool clearDisabled, bool recognizeDisabled,
                         bool acceptDisabled) override
    {
        buttonStates.push_back({clear, recognize, accept, clearDisabled, recognizeDisabled, acceptDisabled});
    }
    void goBackToMainMenu() override { ++backToMainMenu; }
};
