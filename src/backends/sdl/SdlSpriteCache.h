#pragma once
// Textures of sprites, loaded on first use from the sprite's file (PNG through SDL_image, SVG
// rasterised by SDL_image). SVGs are rasterised at a power-of-two multiple of their own pixel
// size that suits the size they are drawn at, so they stay crisp on large windows. A file
// that does not load is logged once and its sprite draws nothing.
//
// Rasterising is most of the cost of the first frames, so each SVG's pixels are kept in the
// per-user cache folder, named by a hash of the file's content and the raster size: a second
// start reads them back instead. A changed file has another name; a cache entry that does not
// read back whole is rasterised again and written anew.
//   implements: the sprite textures of SdlSceneRenderer, the SVG raster cache

#include "runtime/Resources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace gh {

/// The game's per-user cache folder ($XDG_CACHE_HOME/gridhold, ~/.cache/gridhold,
/// %LOCALAPPDATA%\gridhold\cache, ~/Library/Caches/gridhold), or "" when the platform names none
/// or keeps nothing across runs (a web page).
std::string userCacheFolder();
/// Reads a whole file; false when it cannot.
bool readCacheFile(const std::string& file, std::string& out);
/// Writes a file of the cache next to its final name (making its folder) and renames it into
/// place, so that another copy of the game starting at the same time reads either nothing or
/// the whole file.
bool writeCacheFile(const std::string& file, const std::string& bytes);

/// Gives a texture just made a number that no other texture of the program ever had (kept as
/// its SDL user data): a texture made where a freed one was is still told apart from it.
void numberTexture(SDL_Texture* texture);
/// The texture's number (0 for one that numberTexture() never saw).
[[nodiscard]] std::uint64_t textureNumber(SDL_Texture* texture);

class Log;

class SdlSpriteCache {
public:
    SdlSpriteCache(SDL_Renderer& renderer, Log& log) : renderer_(&renderer), log_(&log) {}
    /// Where rasterised SVGs are kept ("" keeps none). The folder is made when first written.
    void setRasterCache(std::string folder) { rasterCache_ = std::move(folder); }
    [[nodiscard]] const std::string& rasterCache() const { return rasterCache_; }
    /// The per-user cache folder for rasters ($XDG_CACHE_HOME/gridhold/svg, ~/.cache/...,
    /// %LOCALAPPDATA%\gridhold\cache\svg), or "" when the platform names none.
    static std::string defaultRasterCache();
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    /// The texture for drawing `sprite` at `drawScale` screen pixels per sprite pixel, or null
    /// when its file does not load.
    SDL_Texture* texture(const SpriteRef& sprite, float drawScale);
    /// Drops textures of sprites that no longer exist.
    void sweep();
    /// Forgets every texture (after the renderer lost them).
    void clear();
    [[nodiscard]] size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> owner; // guards against a new sprite at a freed address
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* load(const Sprite& sprite, int level);
    /// The SVG's pixels at w x h: from the raster cache, else rasterised (and then kept).
    SDL_Surface* rasterise(const Sprite& sprite, int w, int h);

    SDL_Renderer* renderer_;
    Log* log_;
    std::map<std::pair<const Sprite*, int>, Entry> entries_;
    std::set<std::string> failed_; // files already reported
    std::string rasterCache_;
    bool cacheWriteReported_ = false;
};

} // namespace gh
