#pragma once
// The damage of a frame: the rectangles of the target whose pixels may differ from the last frame's,
// found by comparing the two frames' display lists alone (a pure function of the two), merged into
// a few rectangles. A frame with no change has no damage.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/DisplayList.h"

namespace platform {

// What a drawer knows of the pixels it draws for an entry that only turned or scaled: the part of
// the target where they differ from the last frame's, which may be much less than where the entry
// was and is.
class TransformChanges {
public:
    virtual ~TransformChanges() = default;
    // The bounding box of the target pixels (within target) at which the entry drawn as last and
    // as now differs, a pixel it does not draw counting as transparent: true when it could tell
    // (changed may then be empty), false when it cannot (the whole of both is damage).
    virtual bool changedPixels(const DisplayItem& last, const DisplayItem& now, const IntRect& target,
                               IntRect& changed) = 0;
};

class Damage {
public:
    // The rectangles to redraw, in target pixels (empty: nothing changed).
    const std::vector<IntRect>& regions() const { return mRegions; }
    // The whole target is to be drawn.
    bool whole() const { return mWhole; }
    bool empty() const { return mRegions.empty(); }
    // Pixels covered by the regions.
    int64_t area() const;

    // What differs between the last frame's list and this one's: each entry new, gone, moved,
    // turned, scaled, faded, clipped otherwise or sunk below one that was under it, the changed
    // part of a buffer's pixels. A new target size or background colour makes the whole target. A
    // picture that only turned or scaled marks what changes tells of its pixels, when it can.
    void find(const DisplayList& last, const DisplayList& now, TransformChanges* changes = nullptr);
    // The whole target of the list (nothing when it is empty).
    void setWhole(const DisplayList& now);

    // At most this many rectangles are drawn in one frame; more are merged.
    static constexpr size_t MAX_REGIONS = 12;
    // Rectangles that waste fewer pixels than this when drawn as one are merged.
    static constexpr int64_t MERGE_SLACK = 64 * 64;
    // Regions covering more than this share of the target make the whole target.
    static constexpr double WHOLE_SHARE = 0.6;

private:
    void mark(const IntRect& r);
    void merge(const IntRect& target);

    std::vector<IntRect> mRegions;
    bool mWhole = false;
    // Kept from frame to frame, so that a frame allocates nothing.
    std::vector<IntRect> mMarks;
    std::vector<std::pair<const void*, uint32_t>> mLastKeys;  // sorted, for matching
    std::vector<uint8_t> mLastSeen;
};

} // namespace platform
