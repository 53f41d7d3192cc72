#pragma once
// The main screen: operation tabs, task-type buttons with their star rows, game slots and scenery.
// The screen itself is built elsewhere; this declares what the learning engine calls of it.
#include "platform/Container.h"

class MainView : public platform::Container {
public:
    // Each of the twelve star rows re-reads its task type's progress and shows its stars.
    virtual void updateStarsVisibility() = 0;

protected:
    // For test doubles.
    MainView() = default;
};
