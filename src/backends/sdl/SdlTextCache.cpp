/*
 * Renders texts into white textures and keeps them by text, font size, weight, outline, wrapping
 * and alignment. get() returns a kept entry or makes one through the fonts and rasterise(),
 * stamping it with the current frame; endFrame() advances that frame and evicts by the stamps. An
 * entry handed out may be gone after endFrame(), clear() or setFontFiles(), so it should be used
 * within the frame.
 */
#include "backends/sdl/SdlTextCache.h"

#include "backends/sdl/SdlSpriteCache.h"
#include "runtime/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

namespace gh {

namespace {
constexpr long long kEvictAfterFrames = 120; // about two seconds unused
constexpr size_t kMaxEntries = 4096;
constexpr int kMaxPixelSize = 512;
} // namespace

size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    // Multiplying before each mix makes the order count, so an outline of 2 without wrapping
    // hashes apart from a wrap width of 2 without outline.
    for (int v : {k.pixelSize, k.bold ? 1 : 0, k.outline, k.wrapWidth, k.align})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer& renderer, Log& log) : renderer_(&renderer), log_(&log), fonts_(log) {}

SdlTextCache::~SdlTextCache() { clear(); }

// The font files are not part of the key, so textures in the old fonts would still be found if
// they stayed.
void SdlTextCache::setFontFiles(std::string regular, std::string bold) {
    clear();
    fonts_.setFontFiles(std::move(regular), std::move(bold));
}

void SdlTextCache::clear() {
    for (auto& [key, e] : entries_) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    entries_.clear();
}

SDL_Texture* SdlTextCache::rasterise(TTF_Font* f, const Key& key, int& w, int& h) {
    ++rasterisations_;
    // Alignment is a setting of the font object, which texts share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(f, key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : (key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    // White takes on any tint at drawing time, so one texture serves all colours. A wrap width of
    // 0 breaks only at line feeds.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapWidth));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        numberTexture(t);
    }
    return t;
}

const SdlTextCache::Entry* SdlTextCache::get(const Key& key) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a fill records a failure: it yields null without rendering or logging
        // again for as long as it is kept.
        return it->second.fill ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    Key k = key;
    // Only the copy is clamped. The entry is stored under the size asked for, so a request for 900
    // px is drawn at 512 and found again as 900.
    k.pixelSize = std::clamp(k.pixelSize, 1, kMaxPixelSize);
    if (TTF_Font* f = fonts_.font(k.pixelSize, k.bold, 0)) {
        e.fill = rasterise(f, k, e.width, e.height);
        if (!e.fill) {
            std::string shown = k.text.size() > 40 ? k.text.substr(0, 40) + "..." : k.text;
            log_->error("SDL: cannot draw the text \"" + shown + "\" at " + std::to_string(k.pixelSize) + " px (" + SDL_GetError() + ")");
        } else if (k.outline > 0) {
            // The outline layer wraps at the same width widened by the outline on both sides.
            Key ko = k;
            // A width of 200 with an outline of 3 becomes 206, so both layers break their lines
            // alike; 0 stays 0.
            ko.wrapWidth = k.wrapWidth > 0 ? k.wrapWidth + 2 * k.outline : 0;
            int ow = 0, oh = 0;
            if (TTF_Font* of = fonts_.font(k.pixelSize, k.bold, k.outline)) e.outline = rasterise(of, ko, ow, oh);
        }
    }
    auto [it, inserted] = entries_.emplace(key, e);
    return it->second.fill ? &it->second : nullptr;
}

void SdlTextCache::endFrame() {
    ++frame_;
    fonts_.endFrame();
    bool full = entries_.size() > kMaxEntries;
    if (!full && frame_ % 30 != 0) return;
    // Normally a text last used in frame 100 goes at the sweep of frame 240, the first with frame_
    // - 120 above 100. When the cache is too full, only texts used in the frame just ended stay,
    // and these may still exceed the limit.
    long long keepFrom = full ? frame_ - 1 : frame_ - kEvictAfterFrames;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < keepFrom) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace gh
