/*
 * Decides which of a button's display objects stands for it and where the pointer hits it. The
 * state set through setLook is read back through look, which may reset it first, and the bounds
 * follow from that.
 */
#include "platform/PushButton.h"

namespace platform {

PushButton::PushButton(DisplayObjectPtr idle, DisplayObjectPtr hover, DisplayObjectPtr pressed, DisplayObjectPtr hitArea)
    : mIdle(std::move(idle)), mHover(std::move(hover)), mPressed(std::move(pressed)), mHitArea(std::move(hitArea))
{
    // A missing look falls back to the idle one, so every state has something to show and hit.
    if (!mHover)
        mHover = mIdle;
    if (!mPressed)
        mPressed = mIdle;
    // Comes after the pressed fallback, so a button given only an idle look is hit on that look.
    if (!mHitArea)
        mHitArea = mPressed;
}

void PushButton::setEnabled(bool enabled)
{
    mEnabled = enabled;
    if (!enabled)
        mLook = Look::Idle;
}

PushButton::Look PushButton::look() const
{
    // The reset happens while reading, which is why mLook is mutable.
    if (mLook != Look::Idle && !isVisibleOnStage())
        mLook = Look::Idle;
    return mLook;
}

void PushButton::setLook(Look look)
{
    mLook = mEnabled ? look : Look::Idle;
}

const DisplayObjectPtr& PushButton::lookObject(Look look) const
{
    switch (look) {
    case Look::Hover: return mHover;
    case Look::Pressed: return mPressed;
    case Look::Idle: break;
    }
    return mIdle;
}

Rect PushButton::localBounds() const
{
    const DisplayObjectPtr& l = currentLookObject();
    return l ? l->bounds() : Rect{};
}

bool PushButton::hitsLocal(double lx, double ly) const
{
    return mHitArea && mHitArea->bounds().contains(lx, ly);
}

} // namespace platform
