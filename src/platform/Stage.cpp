#include "platform/Stage.h"

#include <vector>

#include "platform/PushButton.h"

namespace platform {

namespace {

// The target in one subtree: p is the point in the coordinates of o's parent's children. Returns the
// object hit (a leaf that may not be interactive, or an interactive one), or null.
const DisplayObject* hitIn(const DisplayObject& o, Point p)
{
    if (!o.visible || o.pointerTransparent)
        return nullptr;
    Matrix m = o.localMatrix();
    if (m.a * m.d - m.b * m.c == 0)
        return nullptr;  // a zero scale shows nothing, so nothing can be hit
    Point lp = m.inverted().apply(p);
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        if (c->scrollRect) {
            const Rect& s = *c->scrollRect;
            if (!(lp.x >= 0 && lp.y >= 0 && lp.x < s.w && lp.y < s.h))
                return nullptr;  // the scroll rectangle clips hits as it clips drawing
            lp = {lp.x + s.x, lp.y + s.y};
        }
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const DisplayObject* r = hitIn(**it, lp);
            if (r)
                return r->isInteractive() ? r : c;  // a leaf blocks and hands the event to us
        }
        return nullptr;
    }
    return o.hitsLocal(lp.x, lp.y) ? &o : nullptr;
}

// Holds every object of a dispatch path alive; the stage itself is not shared-owned and needs no hold.
struct Path {
    std::vector<DisplayObject*> objects;
    std::vector<std::shared_ptr<DisplayObject>> holds;

    Path(DisplayObject* target, DisplayObject* stopAt)
    {
        for (DisplayObject* o = target; o && o != stopAt; o = o->parent()) {
            objects.push_back(o);
            if (auto h = o->weak_from_this().lock())
                holds.push_back(std::move(h));
        }
    }
};

PushButton* asButton(DisplayObject* o)
{
    return dynamic_cast<PushButton*>(o);
}

} // namespace

Stage::~Stage()
{
    mHover = mPressTarget = mDragged = nullptr;
}

DisplayObject* Stage::hitTarget(double sx, double sy) const
{
    const DisplayObject* r = hitIn(*this, {sx, sy});
    if (!r || !r->isInteractive())
        return const_cast<Stage*>(this);
    return const_cast<DisplayObject*>(r);
}

void Stage::dispatchPointer(EventType type, DisplayObject* target, double sx, double sy, DisplayObject* stopAt)
{
    if (!target)
        return;
    Path path(target, stopAt);
    PointerEvent e(type);
    e.stageX = sx;
    e.stageY = sy;
    e.target = target;
    e.targetObject = target;
    for (DisplayObject* o : path.objects) {
        Point l = o->globalToLocal({sx, sy});
        e.localX = l.x;
        e.localY = l.y;
        o->dispatch(e);
        if (e.propagationStopped)
            break;
    }
}

void Stage::updateHover(DisplayObject* newTarget, double sx, double sy)
{
    DisplayObject* old = mHover;
    if (old == newTarget)
        return;
    mHover = newTarget;
    if (!old)
        return;
    // Out goes to the old target and to those of its ancestors that the pointer has left: the first
    // ancestor that also holds the new target (their common ancestor) and everything above it stay.
    DisplayObject* stopAt = nullptr;
    for (DisplayObject* o = old; o && !stopAt; o = o->parent()) {
        auto* c = dynamic_cast<Container*>(o);
        if (o == newTarget || (c && newTarget && c->contains(newTarget)))
            stopAt = o;
    }
    dispatchPointer(EventType::PointerOut, old, sx, sy, stopAt);
}

DisplayObject* Stage::retarget(double sx, double sy)
{
    updateHover(hitTarget(sx, sy), sx, sy);
    // An out listener may have taken the new target off the stage (which forgets it): look again.
    if (!mHover)
        mHover = hitTarget(sx, sy);
    return mHover;
}

void Stage::pointerDown(double sx, double sy)
{
    mLastX = sx;
    mLastY = sy;
    DisplayObject* t = retarget(sx, sy);
    mPointerDown = true;
    mPressTarget = t;
    refreshLooks();
    dispatchPointer(EventType::PointerDown, t, sx, sy);
    refreshLooks();
}

void Stage::pointerMove(double sx, double sy)
{
    mLastX = sx;
    mLastY = sy;
    moveDragged(sx, sy);
    DisplayObject* t = retarget(sx, sy);
    refreshLooks();
    dispatchPointer(EventType::PointerMove, t, sx, sy);
    refreshLooks();
}

void Stage::pointerUp(double sx, double sy)
{
    mLastX = sx;
    mLastY = sy;
    DisplayObject* t = retarget(sx, sy);
    DisplayObject* press = mPressTarget;
    bool wasDown = mPointerDown;
    mPointerDown = false;
    mPressTarget = nullptr;
    refreshLooks();
    std::shared_ptr<DisplayObject> hold = t->weak_from_this().lock();
    dispatchPointer(EventType::PointerUp, t, sx, sy);
    // The up listeners may have taken the target off the stage; a click needs it still there.
    if (wasDown && press == t && t->stage() == this)
        dispatchPointer(EventType::Click, t, sx, sy);
    refreshLooks();
}

void Stage::pointerLeave()
{
    mPointerDown = false;
    mPressTarget = nullptr;
    DisplayObject* old = mHover;
    mHover = nullptr;
    refreshLooks();
    if (old)
        dispatchPointer(EventType::PointerOut, old, mLastX, mLastY);
    refreshLooks();
}

void Stage::refreshLooks()
{
    // A press on something hidden since is over: it shows idle and gives no click.
    if (mPressTarget && !mPressTarget->isVisibleOnStage())
        mPressTarget = nullptr;
    PushButton* hover = asButton(mHover);
    PushButton* pressed = asButton(mPressTarget);
    // Buttons that lost the pointer or the press go back to idle.
    for (auto* slot : {&mLookHover, &mLookPressed}) {
        if (auto b = slot->lock()) {
            auto* pb = static_cast<PushButton*>(b.get());
            if (pb != hover && pb != pressed)
                pb->setLook(PushButton::Look::Idle);
        }
    }
    if (pressed && pressed != hover)
        pressed->setLook(PushButton::Look::Idle);  // pressed shows only while the pointer is on it
    if (hover) {
        if (!hover->isVisibleOnStage())
            hover->setLook(PushButton::Look::Idle);
        else if (mPointerDown && pressed == hover)
            hover->setLook(PushButton::Look::Pressed);
        else
            hover->setLook(PushButton::Look::Hover);
    }
    mLookHover = hover ? hover->weak_from_this() : std::weak_ptr<DisplayObject>();
    mLookPressed = pressed ? pressed->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Stage::beginDrag(DisplayObject* obj)
{
    mDragged = obj;
    Container* p = obj->parent();
    Point local = p ? p->globalMatrix().multiplied(p->contentMatrix()).inverted().apply({mLastX, mLastY}) : Point{mLastX, mLastY};
    mDragOffset = {obj->x - local.x, obj->y - local.y};
}

void Stage::endDrag(DisplayObject* obj)
{
    if (mDragged == obj)
        mDragged = nullptr;
}

void Stage::moveDragged(double sx, double sy)
{
    if (!mDragged)
        return;
    Container* p = mDragged->parent();
    Point local = p ? p->globalMatrix().multiplied(p->contentMatrix()).inverted().apply({sx, sy}) : Point{sx, sy};
    mDragged->x = local.x + mDragOffset.x;
    mDragged->y = local.y + mDragOffset.y;
}

void Stage::forgetObject(DisplayObject* obj)
{
    auto* c = dynamic_cast<Container*>(obj);
    auto inside = [&](DisplayObject* o) { return o && (o == obj || (c && c->contains(o))); };
    if (inside(mHover))
        mHover = nullptr;
    if (inside(mPressTarget))
        mPressTarget = nullptr;
    if (inside(mDragged))
        mDragged = nullptr;
    for (auto* slot : {&mLookHover, &mLookPressed}) {
        if (auto b = slot->lock(); b && inside(b.get())) {
            static_cast<PushButton*>(b.get())->setLook(PushButton::Look::Idle);
            slot->reset();
        }
    }
}

} // namespace platform
