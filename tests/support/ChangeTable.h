// A small scene with every kind of display object, overlapping, some turned and scaled, and the
// table of every kind of change a frame can bring to it, each applied alone between two frames. The
// damage tests, the software drawer's region tests and the GPU drawer's tests all run this table.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/PushButton.h"
#include "platform/Shape.h"
#include "platform/TextField.h"

namespace changetable {

// The painter captures the size and colours by value, so it holds no reference to this call's
// arguments and can run after the call has returned. The quarters are whole-number divisions: 40 x
// 30 gives the middle {10, 7, 20, 15}, leaving 7 rows above it and 8 below.
inline platform::PicturePtr picture(int w, int h, uint32_t argb, uint32_t middle)
{
    return std::make_shared<platform::Picture>("p", w, h, [=](platform::PixelBuffer& p) {
        p.fill(argb);
        p.fillRect({w / 4, h / 4, w / 2, h / 2}, middle);
    });
}

inline platform::BitmapPtr at(platform::PicturePtr pic, double x, double y, bool smooth = false)
{
    auto b = std::make_shared<platform::Bitmap>(std::move(pic), smooth);
    b->x = x;
    b->y = y;
    return b;
}

// 200 x 150 pixels: a background, two pictures (one turned), a clipped container, a scaled board
// (a pixel buffer), a text field, a shape and a push button.
struct Scene {
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 150;

    // Declared first, so it is built before the display objects below and destroyed after these
    // members let go of them.
    platform::HeadlessPlatform app{WIDTH, HEIGHT};
    platform::BitmapPtr background = at(picture(200, 150, 0xFF204060, 0xFF305070), 0, 0);
    // The scene's own pointer keeps this bitmap alive while it is off the stage, between the
    // "removed" and "added" changes.
    platform::BitmapPtr a = at(picture(40, 30, 0xFFE04040, 0x80FFFF00), 30, 30);
    platform::BitmapPtr b = at(picture(40, 30, 0xC040E040, 0xFF000000), 50, 40, true);
    std::shared_ptr<platform::Container> view = std::make_shared<platform::Container>();
    platform::BitmapPtr inView = at(picture(60, 60, 0xFF4040E0, 0x40FFFFFF), 0, 0);
    // Must stay declared above board, whose initializer takes this pointer. Both share one buffer,
    // so drawing into ink changes what board shows.
    std::shared_ptr<platform::PixelBuffer> ink = std::make_shared<platform::PixelBuffer>(80, 60);
    platform::BitmapPtr board = std::make_shared<platform::Bitmap>(ink, true);
    std::shared_ptr<platform::TextField> text = std::make_shared<platform::TextField>();
    std::shared_ptr<platform::Shape> shape = std::make_shared<platform::Shape>();
    std::shared_ptr<platform::PushButton> button;

    Scene()
    {
        platform::Stage& s = app.stage();
        // The order of the addChild calls sets the child indices the change table relies on:
        // background 0, a 1, b 2, view 3, then board, text, shape and button.
        s.addChild(background);
        s.addChild(a);
        s.addChild(b);
        b->rotation = 20;
        view->x = 120;
        view->y = 10;
        // The picture inside is 60 x 60, larger than this 50 x 40 window, so the clip really cuts
        // something off.
        view->scrollRect = platform::Rect{10, 10, 50, 40};
        view->addChild(inView);
        s.addChild(view);
        board->x = 10.5;
        board->y = 80;
        // The 80 x 60 buffer becomes 104 x 78, from 10.5 to 114.5 across and from 80 to 158 down.
        // It runs past the bottom edge at 150 and lies under the text and the button, and its
        // pixels fall on fractional positions.
        board->scaleX = board->scaleY = 1.3;
        s.addChild(board);
        text->setSize(14);
        text->setColor(0xFFFFFF);
        text->setText("12 + 7");
        text->x = 100;
        text->y = 100;
        s.addChild(text);
        // Shape and text colours are plain RGB with any opacity given apart, unlike the ARGB
        // values of the pictures.
        shape->beginFill(0xFFCC00, 0.6);
        shape->drawRoundRect(0, 0, 30, 20, 8, 8);
        shape->x = 150;
        shape->y = 120;
        s.addChild(shape);
        // Each call makes a new flat picture in its own bitmap, so the button's four looks share
        // nothing.
        auto look = [](uint32_t c) { return at(picture(24, 16, c, c), 0, 0); };
        button = std::make_shared<platform::PushButton>(look(0xFF808080), look(0xFFA0A0A0), look(0xFFFFFFFF),
                                                        look(0xFF000000));
        // The button covers 20 to 44 across and 120 to 136 down, so the pointer changes at (25,
        // 125) land on it. Move them together.
        button->x = 20;
        button->y = 120;
        s.addChild(button);
    }
    platform::Stage& stage() { return app.stage(); }
};

// An entry may leave out the last field, which then stays true.
struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    // Whether the change shows: an upright copy moved within its pixel draws the same.
    bool shows = true;
};

// Applied in this order, each after the one before.
inline std::vector<Change> changes()
{
    using platform::Rect;
    // Entries build on the state left by earlier ones, so moving one can alter others. The x of a
    // goes from 30 to 30.4, still in pixel 30, then to 31.1, in the next. Once a is removed, index
    // 3 puts it back between view and board, no longer under b. The pointer entries come before
    // the stage is scaled by 0.8, which would shift the button to 96 to 108.8 down, away from y
    // 125.
    return {
        {"moved within its pixel", [](Scene& s) { s.a->x += 0.4; }, false},
        {"moved on by part of a pixel into the next", [](Scene& s) { s.a->x += 0.7; }},
        {"moved", [](Scene& s) { s.a->x += 7; s.a->y -= 3; }},
        {"turned", [](Scene& s) { s.b->rotation += 7; }},
        {"scaled", [](Scene& s) { s.a->scaleX = 1.5; }},
        {"mirrored", [](Scene& s) { s.a->scaleX = -1; }},
        {"faded", [](Scene& s) { s.b->alpha = 0.4; }},
        {"hidden", [](Scene& s) { s.a->visible = false; }},
        {"shown", [](Scene& s) { s.a->visible = true; }},
        {"sent below", [](Scene& s) { s.stage().setChildIndex(s.b, 1); }},
        {"brought on top again", [](Scene& s) { s.stage().setChildIndex(s.b, 2); }},
        {"removed", [](Scene& s) { s.stage().removeChild(s.a); }},
        {"added", [](Scene& s) { s.stage().addChildAt(s.a, 3); }},
        {"clip scrolled", [](Scene& s) { s.view->scrollRect = Rect{14, 3, 50, 40}; }},
        {"clip narrowed", [](Scene& s) { s.view->scrollRect = Rect{14, 3, 30, 40}; }},
        {"clipped content moved", [](Scene& s) { s.inView->x = -12; }},
        {"container moved", [](Scene& s) { s.view->x -= 15; }},
        {"inked", [](Scene& s) { s.ink->fillRect({20, 20, 9, 9}, 0xFFFFFFFF); }},
        {"inked half", [](Scene& s) { s.ink->fillRect({40, 30, 9, 9}, 0x80FF00FF); }},
        {"ink through its pixels",
         [](Scene& s) {
             // Row 10 of a buffer 80 pixels wide, column 70: index 870.
             s.ink->data()[10 * 80 + 70] = 0xFF00FFFF;
             // The write above goes straight to memory, so the changed pixel is reported by hand;
             // the rectangle must cover what was written.
             s.ink->markChanged({70, 10, 1, 1});
         }},
        {"wiped", [](Scene& s) { s.ink->fill(0); }},
        {"board upright", [](Scene& s) { s.board->scaleX = s.board->scaleY = 1; }},
        {"inked upright", [](Scene& s) { s.ink->fillRect({5, 5, 9, 9}, 0xFFFFFFFF); }},
        {"text changed", [](Scene& s) { s.text->setText("12 + 17"); }},
        {"text coloured", [](Scene& s) { s.text->setColor(0xFF0000); }},
        {"shape redrawn",
         [](Scene& s) {
             s.shape->clear();
             s.shape->beginFill(0x00CCFF, 1);
             // The outline now starts left of the shape's own origin: on the stage it spans 140 to
             // 180 instead of 150 to 180, and reaches down to 145 instead of 140.
             s.shape->drawRoundRect(-10, 0, 40, 25, 8, 8);
         }},
        {"button hovered", [](Scene& s) { s.app.pointerMove(25, 125); }},
        {"button pressed", [](Scene& s) { s.app.pointerDown(25, 125); }},
        {"button released", [](Scene& s) { s.app.pointerUp(25, 125); }},
        {"stage scaled", [](Scene& s) { s.stage().scaleX = s.stage().scaleY = 0.8; }},
        {"background gone", [](Scene& s) { s.stage().removeChild(s.background); }},
    };
}

} // namespace changetable
