#pragma once
// Textures of sprites, loaded on first use from the sprite's file (PNG through SDL_image, SVG
// rasterised by SDL_image). SVGs are rasterised at a power-of-two multiple of their own pixel
// size that suits the size they are drawn at, so they stay crisp on large windows. A file
// that does not load is logged once and its sprite draws nothing.
//   implements: the sprite textures of SdlSceneRenderer

#include "platform/Resources.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace gh {

class Log;

class SdlSpriteCache {
public:
    SdlSpriteCache(SDL_Renderer& renderer, Log& log) : renderer_(&renderer), log_(&log) {}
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

    SDL_Renderer* renderer_;
    Log* log_;
    std::map<std::pair<const Sprite*, int>, Entry> entries_;
    std::set<std::string> failed_; // files already reported
};

} // namespace gh
