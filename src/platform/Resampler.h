#pragma once
// Turned and scaled pictures are resampled by our own code, so that every drawer and every region
// of a frame agree on their pixels: each target pixel takes the source at its centre, the nearest
// source pixel or a bilinear mean of the four nearest in premultiplied alpha (so that invisible
// pixels give no colour to their neighbours).
#include <cstdint>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace platform {

// The target pixels that a source of w x h pixels drawn under m fills, within the target: those
// whose centres lie inside it when it stays upright, every pixel it touches when it is turned.
IntRect resampledArea(const Matrix& m, int w, int h, const IntRect& target);

// The target pixels of area whose samples read any of the source pixels r under m (a smooth sample
// reads one source pixel further).
IntRect samplingPixels(const IntRect& r, const Matrix& m, bool smooth, const IntRect& area);

// What a resampling wrote.
struct Resampled {
    IntRect ink;         // the pixels written that are not transparent (target pixels; empty: none)
    bool opaque = true;  // every pixel written is opaque
};

// How the samples are computed: with the processor's vector instructions where this build has
// them (SSE2 on x86-64), or plain code; both give the same pixels.
enum class ResampleKernel { Vector, Scalar };
// True when this build has the vector kernel (otherwise it is the plain code).
bool vectorResampling();

// Resamples the part sub of area (both in target pixels) of the source drawn under m into out, the
// pixel for sub's top-left corner, rows pitch bytes apart. Samples are stepped from area's left
// edge, so that a part resampled later (after a change of the source) gives exactly the pixels that
// resampling all of area gives. A source pixel is straight ARGB, and so is every pixel written.
Resampled resample(const PixelBuffer& source, const Matrix& m, bool smooth, const IntRect& area, const IntRect& sub,
                   uint32_t* out, int pitch, ResampleKernel kernel = ResampleKernel::Vector);

} // namespace platform
