#pragma once
// Label text as textures: UTF-8 text rasterised with SDL_ttf (through SdlFonts) in white and
// tinted when drawn, so a colour change never rebuilds a texture. An outlined label has a
// second, outline layer. Entries unused for a while are evicted. A font that does not open is
// logged once and labels draw nothing.
//   implements: the label textures of SdlSceneRenderer

#include "backends/sdl/SdlFonts.h"

#include <cstddef>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace gh {

class Log;

class SdlTextCache {
public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int outline = 0;   // outline width in pixels; 0: none
        int wrapWidth = 0; // pixels; 0: breaks only at newlines (a shaped text comes broken into lines)
        int align = 0;     // 0 left, 1 centre, 2 right (of wrapped lines)
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr; // drawn `outline` pixels up and left of the fill
        int width = 0, height = 0;      // of the fill layer
        long long lastUsed = 0;
    };

    SdlTextCache(SDL_Renderer& renderer, Log& log);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    void setFontFiles(std::string regular, std::string bold);
    /// The textures of a text, built on first use; null when it cannot be drawn.
    const Entry* get(const Key& key);
    /// The faces the texts are drawn with, and their measurements.
    SdlFonts& fonts() { return fonts_; }
    /// Ends a frame: evicts entries and fonts unused for a while.
    void endFrame();
    /// Forgets every texture (after the renderer lost them).
    void clear();

    [[nodiscard]] size_t size() const { return entries_.size(); }
    [[nodiscard]] size_t rasterisations() const { return rasterisations_; }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    SDL_Texture* rasterise(TTF_Font* font, const Key& key, int& w, int& h);

    SDL_Renderer* renderer_;
    Log* log_;
    SdlFonts fonts_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    long long frame_ = 0;
    size_t rasterisations_ = 0;
};

} // namespace gh
