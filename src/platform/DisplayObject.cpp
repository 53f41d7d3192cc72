/*
 * Answers questions about an object's place in the tree by following parent links up to the root.
 * Nothing is cached, so a changed position or parent shows in the next call.
 */
#include "platform/DisplayObject.h"

#include "platform/Container.h"
#include "platform/Stage.h"

namespace platform {

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const
{
    const DisplayObject* o = this;
    while (o->mParent)
        o = o->mParent;
    // The topmost ancestor need not be a Stage: in a detached subtree the cast gives null, and
    // startDrag and stopDrag do nothing.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

Rect DisplayObject::bounds() const
{
    Rect r = localBounds();
    if (r.isEmpty())
        return {x, y, 0, 0};
    return localMatrix().mapRect(r);
}

Matrix DisplayObject::globalMatrix() const
{
    Matrix m = localMatrix();
    // Works outwards from the object: at each container the content matrix applies before the
    // container's own.
    for (const Container* p = mParent; p; p = p->mParent)
        m = p->localMatrix().multiplied(p->contentMatrix().multiplied(m));
    return m;
}

bool DisplayObject::isVisibleOnStage() const
{
    for (const DisplayObject* o = this; o; o = o->mParent)
        if (!o->visible)
            return false;
    return true;
}

void DisplayObject::startDrag()
{
    if (Stage* s = stage())
        s->beginDrag(this);
}

void DisplayObject::stopDrag()
{
    if (Stage* s = stage())
        s->endDrag(this);
}

bool DisplayObject::hitsLocal(double lx, double ly) const
{
    return localBounds().contains(lx, ly);
}

} // namespace platform
