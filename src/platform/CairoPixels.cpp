/*
 * Turns Cairo's premultiplied pixels into straight-alpha ones over the area both sides share, then
 * marks the whole buffer as changed.
 */
#include "platform/CairoPixels.h"

#include <algorithm>
#include <cstdint>

namespace platform {

void copyCairoSurface(cairo_surface_t* surface, PixelBuffer& out)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int w = std::min(out.width(), cairo_image_surface_get_width(surface));
    int h = std::min(out.height(), cairo_image_surface_get_height(surface));
    uint32_t* dst = out.data();
    for (int y = 0; y < h; ++y) {
        // The stride counts bytes and may include padding, so each row is found by byte offset.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Zero alpha holds no colour and would divide by zero below.
            if (a == 0) {
                dst[static_cast<size_t>(y) * out.width() + x] = 0;
                continue;
            }
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 255) {
                // Adding a / 2 rounds to nearest: r = 64 at a = 128 gives 16384 / 128 = 128.
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            dst[static_cast<size_t>(y) * out.width() + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    out.markChanged({0, 0, out.width(), out.height()});
}

} // namespace platform
