#pragma once
// Conversion of a Cairo image surface (premultiplied ARGB) into a straight-alpha pixel buffer; used by
// the text fields and shapes. Cairo types only appear in the platform's own sources.
#include <cairo.h>

#include "platform/PixelBuffer.h"

namespace platform {

// Copies a CAIRO_FORMAT_ARGB32 surface of the buffer's size into it, un-premultiplying each pixel.
void copyCairoSurface(cairo_surface_t* surface, PixelBuffer& out);

} // namespace platform
