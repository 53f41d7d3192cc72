#pragma once
// A headless fixture for contact sheets to look at: pictures laid out on one root container, drawn
// by the real renderer and saved as PNG under <build dir>/art/.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PixelBuffer.h"
#include "platform/sdl/Screenshot.h"
#include "support/HeadlessFixture.h"

class ContactSheetFixture : public HeadlessFixture {
protected:
    platform::ContainerPtr root = std::make_shared<platform::Container>();

    ContactSheetFixture() { stage().addChild(root); }

    // The picture, smoothed, with its top-left corner at (x, y), scaled by scale.
    platform::BitmapPtr putPicture(platform::PicturePtr picture, double x, double y, double scale = 1)
    {
        auto b = std::make_shared<platform::Bitmap>(std::move(picture), true);
        b->x = x;
        b->y = y;
        b->scaleX = b->scaleY = scale;
        root->addChild(b);
        return b;
    }
    // A checkerboard of square x square pixels under a picture, so that its transparent parts show.
    void checker(double x, double y, double w, double h, int square = 16)
    {
        const int iw = static_cast<int>(w), ih = static_cast<int>(h);
        auto buffer = std::make_shared<platform::PixelBuffer>(iw, ih);
        for (int j = 0; j < ih; ++j) {
            for (int i = 0; i < iw; ++i) {
                buffer->setPixel(i, j, ((i / square + j / square) % 2) ? 0xFFD9DEE6 : 0xFFF4F6F9);
            }
        }
        auto b = std::make_shared<platform::Bitmap>(buffer);
        b->x = x;
        b->y = y;
        root->addChild(b);
    }
    // The stage drawn on a w x h canvas over the background colour (ARGB), saved as art/<file>.
    void save(const std::string& file, int w, int h, uint32_t background = 0xFF000000)
    {
        const std::string folder = std::string(PONDREL_BINARY_DIR) + "/art";
        std::filesystem::create_directories(folder);
        platform::Screenshot canvas(w, h);
        canvas.render(stage(), background);
        const std::string path = folder + "/" + file;
        EXPECT_TRUE(platform::Screenshot::savePng(canvas.pixels(), path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
};
