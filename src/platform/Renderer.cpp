/*
 * Turns a stage into a display list, compares it with the previous list to get the damage, and
 * hands both to the drawer. draw() leaves the damage and the frame record that present() works
 * from, so present() belongs after it. A failure in either sets mWholeNext, which makes the next
 * draw() skip the comparison.
 */
#include "platform/Renderer.h"

#include <utility>

namespace platform {

Renderer::Renderer(std::unique_ptr<Drawer> drawer) : mDrawer(std::move(drawer))
{
}

void Renderer::setRedrawRegions(bool on)
{
    if (on != mRegionsOn)
        mWholeNext = true;
    mRegionsOn = on;
}

void Renderer::clearCache()
{
    mDrawer->dropTextures();
    mWholeNext = true;
}

void Renderer::draw(const Stage& stage, uint32_t background)
{
    int w = 0, h = 0;
    if (!mDrawer->targetSize(w, h))
        w = h = 0;
    mList.build(stage, w, h, background);
    if (!mRegionsOn || mWholeNext) {
        mDamage.setWhole(mList);
    } else {
        mDamage.find(mLast, mList, mDrawer->transformChanges());
        if (!mDamage.empty() && !mDrawer->keepsPixels())
            mDamage.setWhole(mList);
    }
    mFrame.regions.assign(mDamage.regions().begin(), mDamage.regions().end());
    mFrame.whole = mDamage.whole();
    mFrame.area = mDamage.area();
    mFrame.draws = 0;
    mFrame.presented = false;
    // Cleared before drawing, so that a failure below can set it again.
    mWholeNext = false;
    if (!mDamage.empty()) {
        const Drawer::Result result = mDrawer->draw(mList, mDamage);
        mFrame.draws = result.draws;
        if (!result.ok) {
            mWholeNext = true;
            ++mFailedFrames;
        } else {
            mFailedFrames = 0;
        }
    }
    // Swapped even after a failed draw: mWholeNext then keeps the next frame from relying on this
    // list.
    std::swap(mList, mLast);
}

void Renderer::present()
{
    if (mFrame.regions.empty() || mFrame.presented)
        return;
    mFrame.presented = true;
    if (!mDrawer->present(mDamage)) {
        mWholeNext = true;
        ++mFailedFrames;
    }
}

} // namespace platform
