/*
 * Keeps an ordered child list and each child's raw parent pointer in step: a child's link is set
 * as it enters the list and cleared as it leaves. Adding first detaches the child from its former
 * container, and removal tells the stage to forget the object before the link is cut. Bounds unite
 * the visible children, then are clipped and shifted by the scroll rectangle.
 */
#include "platform/Container.h"

#include <algorithm>

#include "platform/Stage.h"

namespace platform {

namespace {
Rect unite(const Rect& a, const Rect& b)
{
    // An empty rectangle is skipped so that its position does not stretch the union.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    double l = std::min(a.x, b.x);
    double t = std::min(a.y, b.y);
    double r = std::max(a.right(), b.right());
    double bt = std::max(a.bottom(), b.bottom());
    return {l, t, r - l, bt - t};
}
} // namespace

Container::~Container()
{
    // Children held elsewhere can outlive this container and must not keep a dangling parent.
    for (auto& c : mChildren)
        c->mParent = nullptr;
}

void Container::addChild(DisplayObjectPtr child)
{
    addChildAt(std::move(child), numChildren());
}

void Container::addChildAt(DisplayObjectPtr child, int index)
{
    if (!child || child.get() == this)
        return;
    if (child->mParent == this) {
        // A move within the list adds no slot, so the last valid index is one lower.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    // A container cannot go inside its own subtree.
    if (auto* asContainer = dynamic_cast<Container*>(child.get()); asContainer && asContainer->contains(this))
        return;
    // The by-value pointer keeps the child alive while its old parent drops it.
    if (child->mParent)
        child->mParent->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    child->mParent = this;
    mChildren.insert(mChildren.begin() + index, std::move(child));
}

void Container::removeChild(DisplayObject* child)
{
    int i = getChildIndex(child);
    if (i >= 0)
        removeChildAt(i);
}

void Container::removeChildAt(int index)
{
    if (index < 0 || index >= numChildren())
        return;
    DisplayObjectPtr child = mChildren[static_cast<size_t>(index)];  // keeps it alive until we are done
    if (Stage* s = stage())
        s->forgetObject(child.get());
    mChildren.erase(mChildren.begin() + index);
    child->mParent = nullptr;
}

void Container::removeChildren()
{
    if (Stage* s = stage())
        for (auto& c : mChildren)
            s->forgetObject(c.get());
    // The list is already empty when the children are released at the end of this scope.
    std::vector<DisplayObjectPtr> old;
    old.swap(mChildren);
    for (auto& c : old)
        c->mParent = nullptr;
}

void Container::setChildIndex(DisplayObject* child, int index)
{
    int i = getChildIndex(child);
    if (i < 0)
        return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == i)
        return;
    DisplayObjectPtr keep = mChildren[static_cast<size_t>(i)];
    // The index is the final position: moving A to 2 in A B C leaves B C, then gives B C A.
    mChildren.erase(mChildren.begin() + i);
    mChildren.insert(mChildren.begin() + index, std::move(keep));
}

int Container::getChildIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

bool Container::contains(const DisplayObject* obj) const
{
    // The walk starts at obj itself, so a container contains itself; null gives false.
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

Matrix Container::contentMatrix() const
{
    Matrix m;
    if (scrollRect) {
        m.tx = -scrollRect->x;
        m.ty = -scrollRect->y;
    }
    return m;
}

Rect Container::localBounds() const
{
    Rect r;
    for (auto& c : mChildren)
        if (c->visible)
            r = unite(r, c->bounds());
    if (!scrollRect)
        return r;
    const Rect& s = *scrollRect;
    double l = std::max(r.x, s.x);
    double t = std::max(r.y, s.y);
    double rr = std::min(r.right(), s.right());
    double b = std::min(r.bottom(), s.bottom());
    if (r.isEmpty() || rr <= l || b <= t)
        return {};
    // Content from x = 40 to 100 under a scroll rectangle from 30 to 80 gives x = 10, width 40.
    return {l - s.x, t - s.y, rr - l, b - t};
}

} // namespace platform
