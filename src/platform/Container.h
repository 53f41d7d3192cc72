#pragma once
// A display container: ordered children, insertion order is stacking order (last on top).
#include <optional>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    // Adds on top (moves it here if it lies in another container, or on top if already here).
    void addChild(DisplayObjectPtr child);
    // Adds at a stacking index (0 = bottom), clamped to the number of children.
    void addChildAt(DisplayObjectPtr child, int index);
    // Removes a child; nothing when it is not a child of this container.
    void removeChild(DisplayObject* child);
    void removeChild(const DisplayObjectPtr& child) { removeChild(child.get()); }
    void removeChildAt(int index);
    void removeChildren();
    // Moves a child to a stacking index (clamped); nothing when it is not a child.
    void setChildIndex(DisplayObject* child, int index);
    void setChildIndex(const DisplayObjectPtr& child, int index) { setChildIndex(child.get(), index); }
    // Stacking index of a child, or -1.
    int getChildIndex(const DisplayObject* child) const;
    int numChildren() const { return static_cast<int>(mChildren.size()); }
    const DisplayObjectPtr& getChildAt(int index) const { return mChildren.at(static_cast<size_t>(index)); }
    const std::vector<DisplayObjectPtr>& children() const { return mChildren; }
    // True when obj is this container or lies anywhere in its subtree.
    bool contains(const DisplayObject* obj) const;

    // A clipping scroll rectangle in local coordinates: when set, only the part of the content inside
    // it is drawn and hit, and the content is shifted so that the rectangle's corner lies at (0, 0).
    std::optional<Rect> scrollRect;

    // Transform from the children's coordinates to this container's own: the scroll rectangle's shift
    // (the identity when no scroll rectangle is set).
    Matrix contentMatrix() const;

    // Bounds of the visible children (within the scroll rectangle when one is set).
    Rect localBounds() const override;
    bool isInteractive() const override { return true; }

private:
    std::vector<DisplayObjectPtr> mChildren;
};

using ContainerPtr = std::shared_ptr<Container>;

} // namespace platform
