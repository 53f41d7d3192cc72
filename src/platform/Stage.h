#pragma once
// The root of the display tree (the whole screen, in screen pixels) and the pointer dispatch:
// hit test by rectangle, targets, bubbling, out and click, button looks and the drag.
#include <memory>

#include "platform/Container.h"

namespace platform {

class PushButton;

class Stage : public Container {
public:
    Stage() = default;
    ~Stage() override;

    // Size of the screen (window) in pixels.
    int stageWidth = 1280;
    int stageHeight = 800;

    // Pointer input in screen pixels, dispatched at once (the platform coalesces moves per frame
    // before it calls pointerMove). One pointer only.
    void pointerDown(double sx, double sy);
    void pointerMove(double sx, double sy);
    void pointerUp(double sx, double sy);
    // The pointer left the window: out for the object under it; a press in progress ends without click.
    void pointerLeave();

    // The topmost interactive target under a screen point (the stage itself when nothing else).
    DisplayObject* hitTarget(double sx, double sy) const;
    // The object currently dragged, or null.
    DisplayObject* draggedObject() const { return mDragged; }
    // True while a press is in progress (between down and up or leave).
    bool pointerIsDown() const { return mPointerDown; }
    // The object the pointer is over now (null before the first pointer event or after a leave).
    DisplayObject* hoverTarget() const { return mHover; }

    // Brings the push buttons' looks up to date (hover, pressed, idle when disabled or hidden); the
    // platform calls it after input and once per step.
    void refreshLooks();

private:
    friend class DisplayObject;
    friend class Container;
    void beginDrag(DisplayObject* obj);
    void endDrag(DisplayObject* obj);
    void moveDragged(double sx, double sy);
    void dispatchPointer(EventType type, DisplayObject* target, double sx, double sy, DisplayObject* stopAt = nullptr);
    void updateHover(DisplayObject* newTarget, double sx, double sy);
    // The hit test plus out for the object left; returns the new target.
    DisplayObject* retarget(double sx, double sy);
    // A subtree leaves the stage: every reference into it is dropped (objects off the stage may die).
    void forgetObject(DisplayObject* obj);

    // Raw pointers are safe: an object on the stage is owned by its parent, and forgetObject clears
    // them when a subtree leaves.
    DisplayObject* mHover = nullptr;
    DisplayObject* mPressTarget = nullptr;
    bool mPointerDown = false;
    double mLastX = 0;
    double mLastY = 0;
    DisplayObject* mDragged = nullptr;
    Point mDragOffset;
    // Buttons whose look is not idle; weak because they may leave the stage and die.
    std::weak_ptr<DisplayObject> mLookHover;
    std::weak_ptr<DisplayObject> mLookPressed;
};

} // namespace platform
