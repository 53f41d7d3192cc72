// SDL calls made to fail on purpose, to test what the drawers and the window do when SDL fails
// them. A test binary linked with the wraps of SdlFaults.cmake routes these calls through here;
// each passes on to SDL unless the test armed a failure, and each is counted.
#pragma once

namespace sdlfaults {

enum class Call {
    CreateTexture,
    LockTexture,
    UpdateTexture,
    RenderCopy,
    RenderGeometry,
    GetRendererInfo,
    UpdateWindowSurfaceRects,
    GetRendererOutputSize,
    RenderPresent,  // counted only: it returns nothing to fail with
    GetWindowSurface,
    Count
};

// The next n calls fail (SDL's error says so), from now on.
void failNext(Call call, int n = 1);
// Every call fails until clear().
void failAlways(Call call);
// No call fails; the counts start again at 0.
void clear();
// Calls made since the last clear().
int calls(Call call);

// Clears the faults when it goes (a test's scope).
struct Scope {
    Scope() { clear(); }
    ~Scope() { clear(); }
};

} // namespace sdlfaults
