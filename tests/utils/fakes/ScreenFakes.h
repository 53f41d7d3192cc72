#pragma once
// Recording stand-ins for what the learning engine calls above it: the task screen it runs on, and
// the application object's calls up to the main screen.
#include <array>
#include <memory>
#include <vector>

#include "PondrelFree.h"
#include "platform/Container.h"
#include "utils/TaskScreenHost.h"

// What the main screen was asked to show again.
struct FakeMainView {
    int starUpdates = 0;        // the star rows (refreshMainScreenStars)
    int gameButtonUpdates = 0;  // the game slots (refreshGameSlots)
};

// A bare application object whose calls up to the main screen go to a FakeMainView.
struct RecordingApp : PondrelFree {
    RecordingApp() : PondrelFree(Bare{}) {}
    void refreshMainScreenStars() override { ++mainView->starUpdates; }
    void refreshGameSlots() override { ++mainView->gameButtonUpdates; }

    std::shared_ptr<FakeMainView> mainView = std::make_shared<FakeMainView>();
};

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
