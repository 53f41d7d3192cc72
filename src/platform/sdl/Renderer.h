#pragma once
// Draws the display tree with an SDL renderer: every bitmap, text field and shape with its full 2D
// transform and the opacity multiplied down the tree, clip rectangles for scroll rectangles.
//
// A frame first walks the tree into a list of what it draws, then draws that list. On a GPU every
// entry is one textured quad (SDL_RenderGeometry) and every frame is drawn whole. In software (the
// window on a machine without a GPU, the screenshots of the tests) every entry is an upright copy
// of whole pixels: a picture drawn turned or scaled is resampled here once into a texture of its
// own and copied from there, and stays so until its transform or pixels change. Upright unscaled
// copies give the same pixels however the target is clipped, so with redraw regions on a frame
// compares its list with the last one and draws only the rectangles where they differ, clipped to
// them, over what the target kept: a frame with no change draws nothing.
//
// Textures are cached: per picture (the picture then gives up its pixels), per pixel buffer (only
// its changed rectangle is streamed, and only its inked part is blended), per text field and shape
// (rebuilt when their drawing changes). A texture whose pixels are all opaque is copied without
// blending when it is drawn at full opacity, and the drawing of a rectangle starts at the topmost
// such copy that covers it, without clearing under it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Shape.h"
#include "platform/Stage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Bitmap;
class PixelBuffer;
class Picture;
class TextField;

class Renderer {
public:
    // Draws with the given SDL renderer, which must outlive this object (its textures are its own).
    explicit Renderer(SDL_Renderer* renderer);
    // Destroys the cached textures (while the SDL renderer still exists).
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws a frame of the stage over a background colour (ARGB): the whole target, or with redraw
    // regions on, the rectangles whose pixels differ from the last frame's (the caller presents).
    void draw(const Stage& stage, uint32_t background = 0xFF000000);
    // Redraw regions, for a target that keeps its pixels from one frame to the next; only a software
    // renderer takes them (a GPU's frames are always whole). The first frame, a new target size or
    // background colour and invalidate() draw the whole target.
    void setRedrawRegions(bool on);
    bool redrawRegions() const { return mRegionsOn && mSoftware; }
    // The next frame draws the whole target (the window was exposed, the target was lost).
    void invalidate() { mWholeNext = true; }
    // True when the SDL renderer draws in software.
    bool software() const { return mSoftware; }

    // What the last frame drew.
    struct Frame {
        // The rectangles drawn, in target pixels: what is to be presented (empty: nothing changed).
        std::vector<IntRect> regions;
        // The whole target was drawn.
        bool whole = false;
        // Copies and quads of pictures, buffers and drawings sent to SDL.
        int draws = 0;
        // Pixels covered by the regions.
        int64_t area = 0;
    };
    const Frame& lastFrame() const { return mFrame; }

    // Drops every cached texture (they are made again when next drawn); the next frame is whole.
    void clearCache();
    // Number of cached textures (tests and benchmarks).
    size_t cachedTextureCount() const;

    // At most this many rectangles are drawn in one frame; more are merged.
    static constexpr size_t MAX_REGIONS = 12;

private:
    // One picture, buffer or drawing of the frame, in drawing order.
    struct Item {
        const void* key = nullptr;  // the object drawn (a push button for its look)
        uint64_t source = 0;        // the pixels drawn: a picture, a buffer, a drawing's content
        bool smooth = false;
        Matrix m;                   // source pixels to target pixels
        double sourceW = 0;         // source size in pixels
        double sourceH = 0;
        uint8_t alpha = 255;
        bool clipped = false;
        IntRect clip;               // the scroll rectangles' clip, in target pixels
        // What is drawn: a copy of src (texture pixels) to dst (target pixels), or on a GPU a quad.
        SDL_Texture* texture = nullptr;
        IntRect src;
        IntRect dst;
        bool plainCopy = false;     // opaque at full opacity: copied without blending
        bool copied = false;        // an untransformed copy at whole pixels (ox, oy): only they count
        int ox = 0;
        int oy = 0;
        bool quad = false;          // drawn as a transformed quad of the whole source (GPU)
        IntRect bounds;             // target pixels it may touch
        IntRect covers;             // target pixels it surely paints opaque
        IntRect changed;            // target pixels whose drawing changed with its pixels this frame
    };
    struct PictureTextures {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture[2] = {nullptr, nullptr};  // [smoothing]
        bool opaque = false;  // the picture's pixels, checked once
        bool opaqueKnown = false;
        IntRect ink;          // the part of its pixels that is not transparent
    };
    struct BufferTextures {
        std::weak_ptr<PixelBuffer> owner;
        uint64_t id = 0;
        SDL_Texture* texture[2] = {nullptr, nullptr};  // [smoothing]
        // What each texture holds, checked at every upload: a buffer can lose its opacity any time.
        bool opaque[2] = {false, false};
        int width = 0;
        int height = 0;
        uint64_t version = 0;     // the buffer's version the textures hold
        uint64_t changedFrame = 0;
        IntRect changed;          // buffer pixels uploaded in changedFrame
    };
    // A text field's or shape's drawing and what it was made from; a change in any of them makes a
    // new content number (and on a GPU a new texture).
    struct DrawingTexture {
        std::weak_ptr<const DisplayObject> owner;
        uint64_t content = 0;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
        const PixelBuffer* buffer = nullptr;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::string text;
        double size = 0;
        uint32_t color = 0;
        bool bold = false;
        bool condensed = false;
        std::vector<Shape::Command> commands;
        IntRect ink;
    };
    // A turned or scaled entry's pixels as drawn, in a streaming texture kept for its object; the
    // texture is made for the largest size the entry has needed, so that turning it does not make a
    // new one each time.
    struct Resampled {
        uint64_t source = 0;
        uint64_t version = 0;  // of a buffer source
        bool smooth = false;
        Matrix m;
        IntRect area;          // target pixels held, at (0, 0) of the texture
        IntRect ink;           // the part of the area that is not transparent (target pixels)
        bool opaque = false;   // every pixel of the area is opaque
        SDL_Texture* texture = nullptr;
        int capacityW = 0;
        int capacityH = 0;
        uint64_t frame = 0;    // the last frame that drew it
    };
    // Where an entry's pixels come from.
    struct Source {
        uint64_t id = 0;
        const PixelBuffer* pixels = nullptr;  // for resampling
        const Picture* picture = nullptr;     // for resampling: its pixels, read only when needed
        const PixelBuffer* buffer = nullptr;  // a pixel buffer: its changes and ink
        BufferTextures* bufferEntry = nullptr;
        SDL_Texture* texture = nullptr;       // for plain copies and quads
        bool opaque = false;
        int width = 0;
        int height = 0;
        IntRect ink;  // source pixels that are not transparent (of a buffer: its inked bounds)
    };

    void collect(const DisplayObjectPtr& obj, const void* key, const Matrix& parentMatrix, double parentAlpha);
    void collectLeaf(const DisplayObject& obj, const void* key, const Matrix& m, double alpha);
    void addItem(const void* key, Source& source, bool smooth, const Matrix& m, double alpha);
    bool pictureSource(const std::shared_ptr<const Picture>& picture, bool smoothing, bool needTexture, Source& out);
    void bufferSource(const std::shared_ptr<PixelBuffer>& buffer, bool smoothing, bool needTexture, Source& out);
    bool drawingSource(const DisplayObject& obj, const PixelBuffer& pixels, bool needTexture, Source& out);
    // Resamples the part sub of the entry's area (target pixels) from the source into its texture.
    void resample(Resampled& r, const PixelBuffer& pixels, const IntRect& sub);

    // The rectangles of the frame (target pixels) where the new list differs from the old one.
    void findChanges();
    void mark(const IntRect& r);
    void mergeRegions();
    // Draws the items over the rectangle r, from the topmost opaque cover of it or the background.
    void drawRegion(const IntRect& r);
    void drawItem(const Item& item, const IntRect& region);
    // One quad of the whole texture over the local rectangle r; opaque: every texel has full alpha.
    void drawQuad(SDL_Texture* texture, bool opaque, const Rect& r, const Matrix& m, uint8_t alpha);
    // A texture of the pixels; an opaque picture's (static) may take the target's own format, so that
    // copying it is a plain copy of memory.
    SDL_Texture* makeTexture(const PixelBuffer& pixels, bool smoothing, bool opaque, bool streaming);
    // Sends the rectangle r of the pixels to the texture, with edge colours where it is filtered.
    void upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool smoothing, bool opaque);
    void setClip(const IntRect* clip);
    void sweep();

    SDL_Renderer* mRenderer;
    bool mSoftware = false;
    // The format of opaque static textures: the window's when it holds the same bytes without alpha.
    uint32_t mOpaqueFormat = 0;
    bool mRegionsOn = false;
    bool mWholeNext = true;
    int mTargetW = 0;
    int mTargetH = 0;
    uint32_t mBackground = 0;
    uint64_t mFrameNumber = 0;
    uint64_t mNextId = 1;
    std::unordered_map<uint64_t, PictureTextures> mPictures;
    std::unordered_map<const PixelBuffer*, BufferTextures> mBuffers;
    std::unordered_map<const DisplayObject*, DrawingTexture> mDrawings;
    std::unordered_map<const void*, Resampled> mResampled;
    // The clip of the scroll rectangles while walking the tree (none = the whole target).
    std::optional<IntRect> mClip;
    // This frame's and the last frame's lists; kept, so that a frame allocates nothing new.
    std::vector<Item> mItems;
    std::vector<Item> mLastItems;
    std::vector<std::pair<const void*, uint32_t>> mLastKeys;  // sorted, for matching
    std::vector<uint8_t> mLastSeen;
    std::vector<IntRect> mMarks;
    Frame mFrame;
    // The clip set on the SDL renderer now (w < 0: none).
    IntRect mSdlClip{0, 0, -1, -1};
};

} // namespace platform
