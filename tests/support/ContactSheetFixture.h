#pragma once
// A headless fixture for contact sheets to look at: pictures laid out on one root container, on
// shelves where many are shown, drawn by the real renderer and saved as PNG under <build dir>/art/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Container.h"
#include "platform/PixelBuffer.h"
#include "platform/sdl/Screenshot.h"
#include "support/HeadlessFixture.h"

// Places for pictures on shelves, in the order they come: left to right from the gap, a new shelf
// under the tallest of the last one when the next picture would reach into the right gap, and, when
// pages have a height, a new page when it would reach into the bottom gap.
class Shelves {
public:
    struct Place {
        double x, y;
        int page;
    };
    // pageHeight 0: one page as long as the pictures need.
    Shelves(int pageWidth, int pageHeight, int gap) : mPageWidth(pageWidth), mPageHeight(pageHeight), mGap(gap) {}

    // The place of the next picture of w x h pixels.
    Place place(double w, double h)
    {
        if (mX + w > mPageWidth - mGap) {
            mX = mGap;
            mY += mShelf + mGap;
            mShelf = 0;
        }
        if (mPageHeight > 0 && mY + h > mPageHeight - mGap) {
            mPageHeights.push_back(mY);
            ++mPage;
            mX = mGap;
            mY = mGap;
            mShelf = 0;
        }
        const Place p{mX, mY, mPage};
        mX += w + mGap;
        mShelf = std::max(mShelf, h);
        return p;
    }
    // The height the current page needs: its last shelf and the gap under it.
    double height() const { return mY + mShelf + mGap; }
    // The heights of the pages, the current one last.
    std::vector<double> pageHeights() const
    {
        std::vector<double> all = mPageHeights;
        all.push_back(height());
        return all;
    }

private:
    int mPageWidth, mPageHeight, mGap;
    double mX = mGap, mY = mGap, mShelf = 0;
    int mPage = 0;
    // The heights of the pages before the current one: where their last shelf began.
    std::vector<double> mPageHeights;
};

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
