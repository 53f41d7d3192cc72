#pragma once
// A recording stand-in for the screen the learning engine's answer cycle runs on (the engine's host
// above it is FakeTrainerHost).
#include <array>
#include <vector>

#include "platform/Container.h"
#include "utils/TaskScreenHost.h"

// A task screen, as a container the equation can be put in, that records what the engine asks.
struct FakeTaskView : platform::Container, TaskScreenHost {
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
