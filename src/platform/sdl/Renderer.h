#pragma once
// Draws the display tree with an SDL renderer: every bitmap, text field and shape as one textured
// quad with its full 2D transform and the opacity multiplied down the tree, clip rectangles for
// scroll rectangles. Textures are cached: per picture and smoothing (the picture then gives up its
// pixels), per pixel buffer (only its changed rectangle is streamed), per text field and shape
// (rebuilt when their drawing changes).
// A texture whose uploaded pixels are all opaque is copied without blending when it is drawn at
// full opacity: the result is the same, and blending is the software renderer's slow path.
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

    // Draws the stage's children over what the target holds (the caller clears and presents).
    void draw(const Stage& stage);
    // Drops every cached texture (they are made again when next drawn).
    void clearCache();
    // Number of cached textures (tests and benchmarks).
    size_t cachedTextureCount() const;

private:
    struct PictureTextures {
        std::weak_ptr<const Picture> owner;
        SDL_Texture* texture[2] = {nullptr, nullptr};  // [smoothing]
        bool opaque = false;  // the picture's pixels, checked when its first texture is made
    };
    struct BufferTextures {
        std::weak_ptr<PixelBuffer> owner;
        SDL_Texture* texture[2] = {nullptr, nullptr};  // [smoothing]
        // What each texture holds, checked at every upload: a buffer can lose its opacity any time.
        bool opaque[2] = {false, false};
        int width = 0;
        int height = 0;
    };
    // A text field's or shape's drawing and what it was made from; a change in any of them uploads
    // the drawing again.
    struct DrawingTexture {
        std::weak_ptr<const DisplayObject> owner;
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
        std::vector<Shape::Command> commands;
    };

    void drawObject(const DisplayObjectPtr& obj, const Matrix& parentMatrix, double parentAlpha);
    void drawBitmap(const Bitmap& bitmap, const Matrix& m, double alpha);
    void drawDrawing(const DisplayObjectPtr& obj, const PixelBuffer& pixels, Point origin, double oversample,
                     const Matrix& m, double alpha);
    // One quad of the whole texture over the local rectangle r; opaque: every texel has full alpha.
    void drawQuad(SDL_Texture* texture, bool opaque, const Rect& r, const Matrix& m, double alpha);
    // Draws a turned, blended quad with SDL's own turned copy where that is faster and draws the
    // same; false where it does not apply.
    bool copyTurned(SDL_Texture* texture, const Rect& r, const Matrix& m, uint8_t alpha);
    SDL_Texture* pictureTexture(const std::shared_ptr<const Picture>& picture, bool smoothing, bool& opaque);
    SDL_Texture* bufferTexture(const std::shared_ptr<PixelBuffer>& buffer, bool smoothing, bool& opaque);
    // A texture of the pixels; opaque: every pixel has full alpha (nothing to colour under edges).
    SDL_Texture* makeTexture(const PixelBuffer& pixels, bool smoothing, bool opaque, bool streaming);
    // Sends the rectangle r of the pixels to the texture, with edge colours where it is filtered.
    void upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool smoothing, bool opaque);
    void applyClip();
    void sweep();

    // The longest side, in pixels, of a quad that copyTurned takes.
    static constexpr double MAX_TURNED_COPY = 2048;

    SDL_Renderer* mRenderer;
    std::unordered_map<uint64_t, PictureTextures> mPictures;
    std::unordered_map<const PixelBuffer*, BufferTextures> mBuffers;
    std::unordered_map<const DisplayObject*, DrawingTexture> mDrawings;
    // The clip in screen pixels while drawing (none = the whole target).
    std::optional<IntRect> mClip;
};

} // namespace platform
