#pragma once
// A GoogleTest fixture with a fresh headless platform per test: virtual clock at 0, random seeded 1,
// an empty temporary store folder, recording sound, URL and trace sinks, a 1280 x 800 screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/HeadlessPlatform.h"

class HeadlessFixture : public ::testing::Test {
protected:
    // The platform exists before any member of a derived fixture is built and outlives them all.
    HeadlessFixture();
    ~HeadlessFixture() override;

    platform::HeadlessPlatform& hp() { return *mPlatform; }
    platform::Stage& stage() { return mPlatform->stage(); }
    // Advances the virtual clock (timers, frames, the UI event queue).
    void advance(double ms) { mPlatform->advance(ms); }
    // The folder the tests' worker modules are built into.
    static std::string testModuleFolder();

    std::unique_ptr<platform::HeadlessPlatform> mPlatform;
};
