#include "platform/Damage.h"

#include <algorithm>

#include "platform/PixelBuffer.h"
#include "platform/Resampler.h"

namespace platform {

namespace {

// The two entries draw the same pixels, but for a buffer's changes.
bool sameDrawing(const DisplayItem& p, const DisplayItem& c)
{
    return p.source == c.source && p.smooth == c.smooth && p.m == c.m && p.width == c.width && p.height == c.height &&
           p.alpha == c.alpha && p.opaque == c.opaque && p.clipped == c.clipped && (!p.clipped || p.clip == c.clip) &&
           p.bounds == c.bounds;
}

// The two entries draw one picture but for its transform: they differ in their pixels only where a
// resampling under each differs.
bool onlyTransformed(const DisplayItem& p, const DisplayItem& c)
{
    return !p.changing && !c.changing && p.source == c.source && p.version == c.version && p.smooth == c.smooth &&
           p.width == c.width && p.height == c.height && p.alpha == c.alpha && p.opaque == c.opaque &&
           p.clipped == c.clipped && (!p.clipped || p.clip == c.clip);
}

// The target pixels that a buffer's changes since the version of the last frame touch.
IntRect changedPixels(const DisplayItem& last, const DisplayItem& now, const IntRect& target)
{
    if (!now.changing || !now.pixels || last.version == now.version)
        return {};
    const IntRect changed = now.pixels->changesSince(last.version);
    if (now.m.isTranslation()) {
        const int ox = static_cast<int>(now.m.tx);
        const int oy = static_cast<int>(now.m.ty);
        return IntRect{ox + changed.x, oy + changed.y, changed.w, changed.h}.intersected(now.bounds);
    }
    const IntRect area = resampledArea(now.m, now.width, now.height, target);
    return samplingPixels(changed, now.m, now.smooth, area).intersected(now.bounds);
}

// Pixels wasted by drawing a and b as one rectangle.
int64_t waste(const IntRect& a, const IntRect& b)
{
    return a.united(b).area() - a.area() - b.area() + a.intersected(b).area();
}

} // namespace

int64_t Damage::area() const
{
    int64_t total = 0;
    for (const IntRect& r : mRegions)
        total += r.area();
    return total;
}

void Damage::setWhole(const DisplayList& now)
{
    mRegions.clear();
    mWhole = !now.target().isEmpty();
    if (mWhole)
        mRegions.push_back(now.target());
}

void Damage::mark(const IntRect& r)
{
    if (!r.isEmpty())
        mMarks.push_back(r);
}

void Damage::find(const DisplayList& last, const DisplayList& now, TransformChanges* changes)
{
    if (last.width != now.width || last.height != now.height || last.background != now.background) {
        setWhole(now);
        return;
    }
    mRegions.clear();
    mWhole = false;
    mMarks.clear();
    mLastKeys.clear();
    for (uint32_t i = 0; i < last.items.size(); ++i)
        mLastKeys.emplace_back(last.items[i].key, i);
    std::sort(mLastKeys.begin(), mLastKeys.end());
    mLastSeen.assign(last.items.size(), 0);

    // An entry that went under one that was below it shows where the two overlap: those are within
    // the bounds of one of them, which is marked.
    bool any = false;
    uint32_t highestOld = 0;
    for (const DisplayItem& c : now.items) {
        auto it = std::lower_bound(mLastKeys.begin(), mLastKeys.end(), std::make_pair(c.key, uint32_t{0}));
        while (it != mLastKeys.end() && it->first == c.key && mLastSeen[it->second])
            ++it;
        if (it == mLastKeys.end() || it->first != c.key) {
            mark(c.bounds);  // new
            continue;
        }
        const uint32_t old = it->second;
        mLastSeen[old] = 1;
        const DisplayItem& p = last.items[old];
        const bool sank = any && old < highestOld;
        if (!sank) {
            highestOld = old;
            any = true;
        }
        if (sank || !sameDrawing(p, c)) {
            IntRect changed;
            if (!sank && changes && onlyTransformed(p, c) &&
                changes->changedPixels(p, c, now.target(), changed)) {
                mark(changed.intersected(p.bounds.united(c.bounds)));
            } else {
                mark(p.bounds);
                mark(c.bounds);
            }
        } else {
            mark(changedPixels(p, c, now.target()));
        }
    }
    for (uint32_t i = 0; i < last.items.size(); ++i)
        if (!mLastSeen[i])
            mark(last.items[i].bounds);  // gone
    merge(now.target());
}

void Damage::merge(const IntRect& target)
{
    std::vector<IntRect>& out = mRegions;
    for (const IntRect& m : mMarks) {
        IntRect cur = m.intersected(target);
        if (cur.isEmpty())
            continue;
        // Grows into every region it overlaps or nearly touches, until none is left.
        for (size_t i = 0; i < out.size();) {
            if (out[i].overlaps(cur) || waste(out[i], cur) <= MERGE_SLACK) {
                cur = out[i].united(cur);
                out[i] = out.back();
                out.pop_back();
                i = 0;
            } else {
                ++i;
            }
        }
        out.push_back(cur);
    }
    while (out.size() > MAX_REGIONS) {
        size_t bi = 0, bj = 1;
        int64_t best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const int64_t w = waste(out[i], out[j]);
                if (best < 0 || w < best) {
                    best = w;
                    bi = i;
                    bj = j;
                }
            }
        out[bi] = out[bi].united(out[bj]);
        out[bj] = out.back();
        out.pop_back();
    }
    // Past that share one rectangle costs less than many (it is still the damage, not a whole frame).
    if (area() > WHOLE_SHARE * static_cast<double>(target.area())) {
        out.clear();
        out.push_back(target);
    }
}

} // namespace platform
