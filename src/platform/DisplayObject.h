#pragma once
// The base of the retained display tree: position, scale, rotation, opacity, visibility, parent.
#include <memory>
#include <string>

#include "platform/Events.h"
#include "platform/Geometry.h"

namespace platform {

class Container;
class Stage;

// Held by shared_ptr (std::make_shared); the stage keeps its dispatch path alive through weak_from_this.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    // Position in the parent's coordinates, in the parent's units.
    double x = 0;
    double y = 0;
    // Scale factors (1 = natural size).
    double scaleX = 1;
    double scaleY = 1;
    // Rotation in degrees, clockwise on the screen, about the object's own origin.
    double rotation = 0;
    // Opacity 0 to 1; it multiplies down the tree.
    double alpha = 1;
    // A hidden object and its subtree are neither drawn nor hit.
    bool visible = true;
    // When true the object and its subtree are skipped by the hit test (the pointer passes through).
    bool pointerTransparent = false;
    // A name for debugging and tests.
    std::string name;

    // The container this object lies in, or null.
    Container* parent() const { return mParent; }
    // The stage this object is on, or null when it is not on the display.
    Stage* stage() const;

    // Bounds of the object's own content and children, in its own coordinates (empty when nothing).
    virtual Rect localBounds() const { return {}; }
    // Bounds in the parent's coordinates (with scale and rotation).
    Rect bounds() const;
    // Width and height of bounds(): the object's size as its parent sees it.
    double width() const { return bounds().w; }
    double height() const { return bounds().h; }

    // Transform from this object's coordinates to the parent's.
    Matrix localMatrix() const { return Matrix::fromTransform(x, y, scaleX, scaleY, rotation); }
    // Transform from this object's coordinates to the stage's (screen pixels).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }
    // True when the object and all its ancestors are visible.
    bool isVisibleOnStage() const;

    // Starts the platform's drag: from now on the object follows the pointer in its parent's
    // coordinates, keeping the offset at which it was grabbed, with no bounds. One object at a time.
    void startDrag();
    // Ends the drag of this object (nothing when it is not dragged).
    void stopDrag();

    // True for objects that can be the target of pointer events (containers and push buttons);
    // bitmaps, text fields and shapes block what lies beneath and pass the event to their nearest
    // interactive ancestor.
    virtual bool isInteractive() const { return false; }
    // Hit test in the object's own coordinates, for leaf content (containers test their children).
    virtual bool hitsLocal(double lx, double ly) const;

private:
    friend class Container;
    Container* mParent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace platform
