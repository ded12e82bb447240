/*
 * Keeps one texture for each pair of sprite address and raster level. texture() picks the level,
 * reuses an entry whose weak pointer still leads to the same sprite, and otherwise has load() make
 * a new one. The map owns the textures, so an entry's texture is destroyed before the entry is
 * erased. Files that failed are remembered apart from the entries, and clear() does not forget
 * them.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace gh {

namespace {
constexpr int kMinLevel = -2, kMaxLevel = 2; // SVG raster scale 1/4 .. 4
constexpr int kMaxTextureSide = 4096;

bool isSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }
} // namespace

SdlSpriteCache::~SdlSpriteCache() { clear(); }

void SdlSpriteCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void SdlSpriteCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlSpriteCache::texture(const SpriteRef& sprite, float drawScale) {
    if (!sprite) return nullptr;
    int level = 0;
    // Rounds up to the next power of two, so the picture is shrunk rather than enlarged: scale 1.5
    // gives level 1, scale 3 level 2. The 0.05 lets a scale up to about 3.5% over a power stay at
    // the lower level. Other formats stay at level 0 and share one texture.
    if (isSvg(sprite->file) && drawScale > 0 && std::isfinite(drawScale))
        level = std::clamp(static_cast<int>(std::ceil(std::log2(drawScale) - 0.05f)), kMinLevel, kMaxLevel);
    auto key = std::make_pair(sprite.get(), level);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.owner.lock() == sprite) return it->second.texture;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    Entry e;
    e.owner = sprite;
    e.texture = load(*sprite, level);
    // A null texture is stored too, so a sprite that failed costs just a lookup next time.
    entries_[key] = e;
    return e.texture;
}

SDL_Texture* SdlSpriteCache::load(const Sprite& sprite, int level) {
    if (failed_.count(sprite.file)) return nullptr;
    SDL_Surface* surface = nullptr;
    if (isSvg(sprite.file) && sprite.pixelWidth > 0 && sprite.pixelHeight > 0) {
        float scale = std::ldexp(1.f, level);
        int w = std::max(1, static_cast<int>(std::lround(sprite.pixelWidth * scale)));
        int h = std::max(1, static_cast<int>(std::lround(sprite.pixelHeight * scale)));
        if (std::max(w, h) > kMaxTextureSide) {
            // Both sides shrink by one factor to keep the proportions: 8192 x 4096 becomes 4096 x
            // 2048.
            float fit = static_cast<float>(kMaxTextureSide) / static_cast<float>(std::max(w, h));
            w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
            h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
        }
        if (SDL_RWops* rw = SDL_RWFromFile(sprite.file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            // The SVG loader leaves the stream open, so it is closed here whether or not loading
            // worked.
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(sprite.file.c_str());
    }
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        failed_.insert(sprite.file);
        log_->error("SDL: [" + sprite.file + "] cannot load sprite \"" + sprite.path + "\" (" + SDL_GetError() + "); it draws nothing");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace gh
