/*
 * Stands between the program's calls and ten SDL functions, so that a test can make chosen ones
 * fail. Each wrapper asks one shared helper, which counts the call and decides its fate from two
 * atomic arrays indexed by the call's enumerator; on a failure the wrapper returns SDL's failure
 * value, otherwise it forwards its arguments unchanged. The arrays are global, so what one test
 * arms stays armed for the next until it is used up or cleared.
 */
#include "support/SdlFaults.h"

#include <SDL.h>

#include <array>
#include <atomic>

namespace sdlfaults {

namespace {

// Count must stay the last enumerator: its value, now 10, sizes both arrays.
constexpr int COUNT = static_cast<int>(Call::Count);
constexpr int ALWAYS = -1;
std::array<std::atomic<int>, COUNT> gFailing{};  // calls left to fail, or ALWAYS
std::array<std::atomic<int>, COUNT> gCalls{};

// Counts the call; true when it is to fail (with SDL's error set).
bool fails(Call call)
{
    // A call is counted whether or not it then fails.
    const int i = static_cast<int>(call);
    ++gCalls[i];
    int left = gFailing[i].load();
    while (left != 0) {
        // A failed exchange reloads left and the loop decides again, so two threads cannot both
        // take the last failure. A plain decrement racing at 0 would give -1, which means ALWAYS.
        // After failNext(call, 2) the slot goes 2, 1, 0 and the third call passes.
        if (left == ALWAYS || gFailing[i].compare_exchange_weak(left, left - 1)) {
            SDL_SetError("failed on purpose by the test");
            return true;
        }
    }
    return false;
}

} // namespace

void failNext(Call call, int n)
{
    // Replaces what was armed and does not add to it: 3 and then 1 leaves one failure; 0 disarms
    // the call.
    gFailing[static_cast<int>(call)] = n;
}

void failAlways(Call call)
{
    gFailing[static_cast<int>(call)] = ALWAYS;
}

void clear()
{
    for (int i = 0; i < COUNT; ++i) {
        gFailing[i] = 0;
        gCalls[i] = 0;
    }
}

int calls(Call call)
{
    return gCalls[static_cast<int>(call)];
}

} // namespace sdlfaults

using sdlfaults::Call;
using sdlfaults::fails;

// The linker sends our code's calls of these SDL functions here (--wrap); __real_ is SDL's own.
extern "C" {
// C linkage names carry no parameter types, so the linker would not notice a declaration here that
// differs from SDL's.
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer*, Uint32, int, int, int);
int __real_SDL_LockTexture(SDL_Texture*, const SDL_Rect*, void**, int*);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
int __real_SDL_RenderCopy(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_GetRendererInfo(SDL_Renderer*, SDL_RendererInfo*);
int __real_SDL_UpdateWindowSurfaceRects(SDL_Window*, const SDL_Rect*, int);
int __real_SDL_GetRendererOutputSize(SDL_Renderer*, int*, int*);
void __real_SDL_RenderPresent(SDL_Renderer*);
SDL_Surface* __real_SDL_GetWindowSurface(SDL_Window*);

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h)
{
    return fails(Call::CreateTexture) ? nullptr : __real_SDL_CreateTexture(r, format, access, w, h);
}
int __wrap_SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rect, void** pixels, int* pitch)
{
    // On a failure SDL is not reached, so pixels and pitch keep what the caller had in them.
    return fails(Call::LockTexture) ? -1 : __real_SDL_LockTexture(t, rect, pixels, pitch);
}
int __wrap_SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch)
{
    return fails(Call::UpdateTexture) ? -1 : __real_SDL_UpdateTexture(t, rect, pixels, pitch);
}
int __wrap_SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst)
{
    return fails(Call::RenderCopy) ? -1 : __real_SDL_RenderCopy(r, t, src, dst);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* indices, int ni)
{
    return fails(Call::RenderGeometry) ? -1 : __real_SDL_RenderGeometry(r, t, v, nv, indices, ni);
}
int __wrap_SDL_GetRendererInfo(SDL_Renderer* r, SDL_RendererInfo* info)
{
    return fails(Call::GetRendererInfo) ? -1 : __real_SDL_GetRendererInfo(r, info);
}
int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* w, const SDL_Rect* rects, int n)
{
    return fails(Call::UpdateWindowSurfaceRects) ? -1 : __real_SDL_UpdateWindowSurfaceRects(w, rects, n);
}
int __wrap_SDL_GetRendererOutputSize(SDL_Renderer* r, int* w, int* h)
{
    return fails(Call::GetRendererOutputSize) ? -1 : __real_SDL_GetRendererOutputSize(r, w, h);
}
void __wrap_SDL_RenderPresent(SDL_Renderer* r)
{
    // An armed failure is used up here and sets SDL's error, yet the frame is still presented.
    fails(Call::RenderPresent);
    __real_SDL_RenderPresent(r);
}
SDL_Surface* __wrap_SDL_GetWindowSurface(SDL_Window* w)
{
    return fails(Call::GetWindowSurface) ? nullptr : __real_SDL_GetWindowSurface(w);
}
}
