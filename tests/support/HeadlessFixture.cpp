/*
 * Builds the platform and points it at the worker modules under the build folder.
 */
#include "HeadlessFixture.h"

HeadlessFixture::HeadlessFixture() : mPlatform(std::make_unique<platform::HeadlessPlatform>())
{
    // Set per platform, so a replacement needs it again.
    mPlatform->setModuleFolder(testModuleFolder());
}

HeadlessFixture::~HeadlessFixture() = default;

std::string HeadlessFixture::testModuleFolder()
{
    return std::string(PONDREL_BINARY_DIR) + "/test_modules";
}
