/*
 * Flattens the stage's tree into drawing entries by a depth-first walk, parents before children
 * and children in order, so later entries lie on top. On the way down, Walk::add gathers the
 * matrix, opacity and scroll clip; at each object without children, leaf picks the pixels and
 * finish turns them into target bounds, dropping what cannot be seen. Entries hold plain pointers
 * to their pixels, so the tree must stay unchanged until the list has been drawn.
 */
#include "platform/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "platform/PixelBuffer.h"
#include "platform/PushButton.h"
#include "platform/Resampler.h"
#include "platform/Shape.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace platform {

namespace {

// Pictures and pixel buffers count their numbers apart: a picture's carries this bit.
constexpr uint64_t PICTURE_SOURCE = uint64_t{1} << 63;

// One walk of the tree, with the clip of the scroll rectangles it is inside.
struct Walk {
    DisplayList& list;
    IntRect target;
    // In target pixels; no value means that no scroll rectangle encloses the current object.
    std::optional<IntRect> clip;

    // Matrix and opacity are passed down by value, so siblings cannot disturb each other. The clip
    // is shared by the whole walk and has to be put back after a subtree.
    void add(const DisplayObjectPtr& obj, const void* key, const Matrix& parentMatrix, double parentAlpha)
    {
        if (!obj || !obj->visible)
            return;
        const double alpha = parentAlpha * obj->alpha;
        if (alpha <= 0)
            return;
        const Matrix m = parentMatrix.multiplied(obj->localMatrix());

        if (const auto* button = dynamic_cast<const PushButton*>(obj.get())) {
            // The hit area look only decides where the button answers; it is never drawn. The look
            // is entered under the button, so that a new look is a change of the same entry.
            const DisplayObjectPtr& look = button->currentLookObject();
            // A look that is a single bitmap, text or shape keeps the button's key; the children
            // of a container look are entered under their own.
            add(look, dynamic_cast<const Container*>(look.get()) ? look.get() : key, m, alpha);
        } else if (const auto* container = dynamic_cast<const Container*>(obj.get())) {
            Matrix content = m;
            const std::optional<IntRect> outerClip = clip;
            if (container->scrollRect) {
                const Rect& sr = *container->scrollRect;
                // The window sits at the container's own origin and takes only its size from the
                // scroll rectangle; the scrolling itself is left to contentMatrix, which moves the
                // children. Under a rotation the clip is the box around the turned window.
                IntRect inner = nearestPixels(m.mapRect({0, 0, sr.w, sr.h}));
                if (clip)
                    inner = inner.intersected(*clip);
                // The clip has not been replaced yet, so there is nothing to restore on this
                // return.
                if (inner.isEmpty())
                    return;
                clip = inner;
                content = m.multiplied(container->contentMatrix());
            }
            for (const DisplayObjectPtr& child : container->children())
                add(child, child.get(), content, alpha);
            // Without this, the siblings drawn after the container would be cut to its window.
            clip = outerClip;
        } else {
            leaf(*obj, key, m, alpha);
        }
    }

    void leaf(const DisplayObject& obj, const void* key, const Matrix& m, double alpha)
    {
        DisplayItem it;
        it.key = key;
        if (const auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
            it.smooth = bitmap->smoothing;
            if (const PicturePtr& picture = bitmap->picture()) {
                // The high bit keeps picture 5 and buffer 5 from passing for the same source when
                // two frames are compared.
                it.source = PICTURE_SOURCE | picture->id();
                it.picture = picture.get();
                it.pictureOwner = picture;
                it.width = picture->width();
                it.height = picture->height();
                if (it.width <= 0 || it.height <= 0)
                    return;
                it.ink = picture->ink();
                it.opaque = picture->opaque();
            } else if (const std::shared_ptr<PixelBuffer>& buffer = bitmap->buffer()) {
                pixels(it, *buffer);
                it.version = buffer->version();
                it.changing = true;
            } else {
                return;
            }
            finish(it, m, alpha);
            return;
        }
        // Drawings are oversampled and scaled back, so they are always filtered.
        Point origin;
        double oversample = 1;
        if (const auto* text = dynamic_cast<const TextField*>(&obj)) {
            pixels(it, text->rendered());
            oversample = TextField::OVERSAMPLE;
        } else if (const auto* shape = dynamic_cast<const Shape*>(&obj)) {
            pixels(it, shape->rendered());
            origin = shape->renderedOrigin();
            oversample = Shape::OVERSAMPLE;
        } else {
            return;
        }
        it.smooth = true;
        // Source pixels are first scaled down, then moved by the origin, which is in the object's
        // units. With an oversample of 2 and an origin of 3, source column 10 lands at 10 / 2 + 3
        // = 8 before m applies.
        finish(it, m.multiplied(Matrix{1 / oversample, 0, 0, 1 / oversample, origin.x, origin.y}), alpha);
    }

    static void pixels(DisplayItem& it, const PixelBuffer& p)
    {
        it.source = p.id();
        it.pixels = &p;
        it.width = p.width();
        it.height = p.height();
        it.ink = p.inkedBounds();
        it.opaque = p.opaque();
    }

    void finish(DisplayItem& it, const Matrix& m, double alpha)
    {
        // An opacity of 0.5 gives 127.5, rounded to 128; one of 0.001 gives 0.255, rounded to 0,
        // and the entry is dropped. The clamp also takes in objects whose alpha was set above 1.
        it.alpha = static_cast<uint8_t>(std::clamp(std::lround(alpha * 255.0), 0L, 255L));
        if (it.alpha == 0 || it.width <= 0 || it.height <= 0)
            return;
        IntRect limit = target;
        if (clip) {
            it.clipped = true;
            it.clip = *clip;
            limit = limit.intersected(*clip);
        }
        if (limit.isEmpty())
            return;
        const IntRect whole{0, 0, it.width, it.height};
        // The casts cut toward zero: an offset of 10.7 becomes 10 and one of -0.7 becomes 0. The
        // matrix is rebuilt from these whole numbers, so moving from 10.2 to 10.7 leaves the entry
        // equal to the last frame's.
        if (m.isTranslation()) {
            // An upright copy, placed on whole pixels as a copy is placed. A buffer's ink grows with
            // its changes, which are damage of their own, so its entry keeps its whole bounds.
            const int ox = static_cast<int>(static_cast<float>(m.tx));
            const int oy = static_cast<int>(static_cast<float>(m.ty));
            it.m = Matrix{1, 0, 0, 1, static_cast<double>(ox), static_cast<double>(oy)};
            const IntRect extent = it.changing ? whole : it.ink;
            it.bounds = IntRect{ox + extent.x, oy + extent.y, extent.w, extent.h}.intersected(limit);
        } else {
            it.m = m;
            const IntRect area = resampledArea(m, it.width, it.height, target);
            // Only entries with fixed pixels that are translucent somewhere, or drawn below full
            // opacity, are narrowed to their ink.
            it.bounds = it.changing || it.plain() ? area : samplingPixels(it.ink, m, it.smooth, area);
            it.bounds = it.bounds.intersected(limit);
        }
        // The entry is moved away here, so callers must not use it after finish.
        if (!it.bounds.isEmpty())
            list.items.push_back(std::move(it));
    }
};

} // namespace

void DisplayList::build(const Stage& stage, int targetWidth, int targetHeight, uint32_t backgroundColour)
{
    width = std::max(0, targetWidth);
    height = std::max(0, targetHeight);
    background = backgroundColour;
    // Cleared before the early return, so that a hidden stage or an empty target gives an empty
    // list and not the last frame's.
    items.clear();
    if (!stage.visible || width == 0 || height == 0)
        return;
    Walk walk{*this, target(), std::nullopt};
    const Matrix m = stage.localMatrix();
    for (const DisplayObjectPtr& child : stage.children())
        walk.add(child, child.get(), m, stage.alpha);
}

} // namespace platform
