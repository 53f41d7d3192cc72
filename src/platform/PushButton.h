#pragma once
// A push button with four looks (idle, hover, pressed, hit area) and an enabled flag.
// The hit area look is never drawn; its rectangle is where the button answers the pointer.
#include "platform/DisplayObject.h"

namespace platform {

class PushButton : public DisplayObject {
public:
    enum class Look { Idle, Hover, Pressed };

    PushButton(DisplayObjectPtr idle, DisplayObjectPtr hover, DisplayObjectPtr pressed, DisplayObjectPtr hitArea);

    // A disabled button shows no pressed (or hover) look; its listeners still decide whether it acts.
    void setEnabled(bool enabled);
    bool enabled() const { return mEnabled; }

    // The look shown now (the platform's pointer handling changes it).
    // A button that is hidden (itself or an ancestor) shows the idle look and forgets a press.
    Look look() const;
    void setLook(Look look);
    // The look shown for a state.
    const DisplayObjectPtr& lookObject(Look look) const;
    const DisplayObjectPtr& hitArea() const { return mHitArea; }
    // The look being drawn now.
    const DisplayObjectPtr& currentLookObject() const { return lookObject(look()); }

    // Bounds of the shown look.
    Rect localBounds() const override;
    bool isInteractive() const override { return true; }
    // Inside the hit area's rectangle.
    bool hitsLocal(double lx, double ly) const override;

private:
    DisplayObjectPtr mIdle;
    DisplayObjectPtr mHover;
    DisplayObjectPtr mPressed;
    DisplayObjectPtr mHitArea;
    mutable Look mLook = Look::Idle;
    bool mEnabled = true;
};

using PushButtonPtr = std::shared_ptr<PushButton>;

} // namespace platform
