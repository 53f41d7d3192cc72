#pragma once
// The root of the display tree (the whole screen, in screen pixels) and the pointer dispatch:
// hit test by rectangle, targets, bubbling, out and click, button looks and the drag.
#include "platform/Container.h"

namespace platform {

class PushButton;

class Stage : public Container {
public:
    Stage() = default;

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

private:
    friend class DisplayObject;
    void beginDrag(DisplayObject* obj);
    void endDrag(DisplayObject* obj);
    void dispatchPointer(EventType type, DisplayObject* target, double sx, double sy, DisplayObject* stopAt = nullptr);
    void updateHover(DisplayObject* newTarget, double sx, double sy);
    void forgetObject(DisplayObject* obj);

    DisplayObject* mHover = nullptr;
    DisplayObject* mPressTarget = nullptr;
    bool mPointerDown = false;
    double mLastX = 0;
    double mLastY = 0;
    DisplayObject* mDragged = nullptr;
    Point mDragOffset;
};

} // namespace platform
