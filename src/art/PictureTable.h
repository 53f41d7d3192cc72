#pragma once
// What the two picture catalogues share: a table row as the catalogue writes it, the table's
// picture specs, and the shared pictures made from them (inside src/art only).
#include <string>
#include <unordered_map>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"

namespace art {

// A picture's size in design units (one pixel per unit).
struct Size {
    int w;
    int h;
};

// One row as a catalogue writes it: the name, the size and the Cairo painter.
struct PaintedEntry {
    std::string name;
    Size size;
    CairoPainter painter;
};

// The table's specs in row order; each paints through its row's painter, so the rows must outlive
// the specs (the catalogues keep both for the life of the program).
std::vector<PictureSpec> pictureSpecs(const std::vector<PaintedEntry>& rows);

// The pictures of one table by name: each made on its first request and the same object after.
// Nothing is painted here: a picture paints itself when its pixels are first read.
class SharedPictures {
public:
    explicit SharedPictures(const std::vector<PictureSpec>& table) : mTable(table) {}

    // The shared picture of a name, or null for a name not in the table.
    platform::PicturePtr get(const std::string& name);

private:
    const std::vector<PictureSpec>& mTable;
    std::unordered_map<std::string, platform::PicturePtr> mMade;
};

} // namespace art
