#pragma once
// The system's own pictures and sounds, by catalogue name. Pictures are painted on first use of
// their pixels and shared; sounds are synthesized on first request and shared.
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "platform/Sound.h"

namespace art {

// One row of the picture table: the catalogue name, the size in design units (one pixel per unit)
// and the painter that fills a buffer of that size.
struct PictureSpec {
    std::string name;
    int width = 0;
    int height = 0;
    platform::Picture::Painter painter;
};

// Every picture the system paints, in catalogue order; the one place that lists names and sizes.
const std::vector<PictureSpec>& pictureTable();

// The shared picture of a name (the same object on every call), or null for an unknown name.
// Nothing is painted here: the picture paints itself when its pixels are first read.
platform::PicturePtr picture(const std::string& name);

// The shared sound of a name (synthesized on the first call), or null for an unknown name.
platform::SoundDataPtr sound(const std::string& name);

// A new synthesis of the named sound, the work sound() does once (null for an unknown name).
platform::SoundDataPtr synthesize(const std::string& name);

// Names of every synthesized sound, in catalogue order.
const std::vector<std::string>& soundNames();

// The game's catalogue, a key space apart from the trainer's: many names repeat the trainer's
// (ImgBg, ImgBtnBack, Img0) with pictures of their own.
const std::vector<PictureSpec>& gamePictureTable();
// The shared game picture of a name, or null for a name not in the game's table.
platform::PicturePtr gamePicture(const std::string& name);
// The shared game sound of a name (synthesized on the first call), or null.
platform::SoundDataPtr gameSound(const std::string& name);
// A new synthesis of the named game sound (null for an unknown name).
platform::SoundDataPtr synthesizeGameSound(const std::string& name);
// Names of the game's sounds, in catalogue order.
const std::vector<std::string>& gameSoundNames();

// The program's icon (the window's, the task bar's) is painted at each of these sides in pixels.
inline constexpr int ICON_SIZES[] = {16, 32, 48};
// Larger sides painted only for the installed icon theme, which menus and launchers take their
// icon from (a large grid and its double on a dense screen).
inline constexpr int MENU_ICON_SIZES[] = {128, 256};
// The icon at each of ICON_SIZES, then each of MENU_ICON_SIZES, smallest first: a table of its own,
// apart from the catalogues.
const std::vector<PictureSpec>& iconPictureTable();
// The shared icon picture of a side in pixels, or null for a side not in either list.
platform::PicturePtr iconPicture(int side);

} // namespace art
