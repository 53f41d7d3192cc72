/*
 * Turns catalogue rows into specs, then builds pictures from specs on request, caching them by
 * name in a map.
 */
#include "art/PictureTable.h"

#include <memory>

namespace art {

std::vector<PictureSpec> pictureSpecs(const std::vector<PaintedEntry>& rows)
{
    std::vector<PictureSpec> out;
    out.reserve(rows.size());
    for (const PaintedEntry& row : rows) {
        // Points into the caller's vector, so adding or removing rows later can leave the lambda's
        // pointer dangling.
        const CairoPainter* painter = &row.painter;
        out.push_back({row.name, row.size.w, row.size.h,
                       [painter](platform::PixelBuffer& pixels) { paintInto(pixels, *painter); }});
    }
    return out;
}

platform::PicturePtr SharedPictures::get(const std::string& name)
{
    auto it = mMade.find(name);
    if (it != mMade.end()) {
        return it->second;
    }
    // The first row with a matching name wins; an unknown name is not cached and scans the table
    // each time.
    for (const PictureSpec& spec : mTable) {
        if (spec.name == name) {
            auto made = std::make_shared<const platform::Picture>(spec.name, spec.width, spec.height, spec.painter);
            mMade.emplace(name, made);
            return made;
        }
    }
    return nullptr;
}

} // namespace art
