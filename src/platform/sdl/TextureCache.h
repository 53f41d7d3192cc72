#pragma once
// The textures of a drawer, made from the pixels of the display list and kept while they are
// drawn: a picture's as long as the picture lives (it gives its pixels up for the texture), any
// other one as long as each frame drawn draws it. One sweep after each frame drawn drops the rest.
// Failed SDL calls are traced and counted against the frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/DisplayList.h"
#include "platform/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Picture;
class PixelBuffer;

// The SDL calls of one frame that failed: the first is traced with SDL's message, and the frame is
// counted as failed (the next one is then drawn whole).
struct FrameFailures {
    bool any = false;
    // Whether the call succeeded (SDL's status 0, or a thing made); a failure is recorded.
    bool check(int status, const char* call);
    bool check(const void* made, const char* call) { return check(made ? 0 : -1, call); }
};

// The clip rectangle set on an SDL renderer, set again only when it changes.
class SdlClip {
public:
    // Clips to r (null: no clip).
    void set(SDL_Renderer* renderer, const IntRect* r, FrameFailures& failures);

private:
    IntRect mNow{0, 0, -1, -1};  // w < 0: none
};

class TextureCache {
public:
    // A texture's key: a source's number and which texture of it (nearest or filtered, or a
    // drawer's own use with a key of its own).
    struct Key {
        uint64_t id = 0;
        uint32_t variant = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        // Set for a picture's texture, which lives as long as the picture; any other lives as long
        // as every frame drawn draws it.
        std::weak_ptr<const Picture> picture;
        bool ofPicture = false;
        uint64_t frame = 0;     // the last frame that drew it
        uint64_t version = 0;   // the version of a buffer's pixels that it holds
        // Of a drawer's own textures (pictures resampled in software): what they hold.
        uint64_t source = 0;
        bool smooth = false;
        Matrix m;
        IntRect area;           // target pixels held, at (0, 0) of the texture
        IntRect ink;            // the part of the area that is not transparent
        bool opaque = false;    // every pixel of the area is opaque
        int capacityW = 0;      // the texture's size
        int capacityH = 0;
    };

    // Textures are made with the renderer, which must outlive the cache.
    explicit TextureCache(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry of a key (an empty one, with no texture, when there was none).
    Entry& at(const Key& key) { return mEntries[key]; }
    // Destroys the entry's texture and forgets it.
    void erase(const Key& key);
    // Drops the textures of pictures that died and every other texture the frame did not draw.
    void sweep(uint64_t frame);
    // Drops every texture.
    void clear();
    // Number of textures held.
    size_t size() const;

    // How a drawer draws an entry's pixels: which of their textures it is, in which format, filtered
    // or not, with edge colours or not (see make).
    struct Look {
        uint32_t variant = 0;
        uint32_t format = 0;
        bool smoothing = false;
        bool edgeColours = false;
    };
    // The texture of an entry's pixels, made or brought up to date, drawn in the frame; null when
    // SDL could not make or fill it. A picture gives its pixels up once it is a texture.
    SDL_Texture* texture(const DisplayItem& item, const Look& look, uint64_t frame, FrameFailures& failures);

    // A texture of the pixels, with the pixels in it; null when SDL could not make it. A filtered
    // texture of pixels that are not all opaque takes edge colours (see copyWithEdgeColours).
    SDL_Texture* make(const PixelBuffer& pixels, uint32_t format, bool streaming, bool smoothing, bool edgeColours,
                      FrameFailures& failures);
    // Sends the rectangle r of the pixels to the texture (with edge colours when asked).
    bool upload(SDL_Texture* texture, const PixelBuffer& pixels, const IntRect& r, bool edgeColours,
                FrameFailures& failures);

private:
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.id * 31 + k.variant); }
    };

    SDL_Renderer* mRenderer;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    std::vector<uint32_t> mColoured;
};

} // namespace platform
