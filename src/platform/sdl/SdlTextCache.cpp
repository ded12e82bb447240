/*
 * Turns label text into SDL textures and keeps them between frames. A lookup in get() either
 * returns the stored entry or goes through font(), open() and rasterise() to build one, and the
 * result is stored even when it failed. Hits and font requests are stamped with the frame counter,
 * which endFrame() advances and compares to decide what to drop. Open fonts read from the byte
 * vectors for as long as they live, so fonts are closed before those bytes are released.
 */
#include "platform/sdl/SdlTextCache.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

namespace gh {

namespace {
constexpr long long kEvictAfterFrames = 120;     // about two seconds unused
constexpr long long kCloseFontAfterFrames = 600; // about ten seconds unused
// Above this count endFrame() sweeps at once and keeps just the entries of the frame that has
// ended.
constexpr size_t kMaxEntries = 4096;
constexpr int kMaxPixelSize = 512;
} // namespace

size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    for (int v : {k.pixelSize, k.bold ? 1 : 0, k.outline, k.wrapWidth, k.align})
        h = h * 1000003u ^ std::hash<int>{}(v);
    return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer& renderer, Log& log) : renderer_(&renderer), log_(&log) {}

// Textures belong to the renderer and fonts to SDL_ttf, so both must still be alive when the cache
// is destroyed.
SdlTextCache::~SdlTextCache() {
    clear();
    closeFonts();
}

void SdlTextCache::setFontFiles(std::string regular, std::string bold) {
    clear();
    // Must come before the byte vectors are emptied, because open fonts still read from them.
    closeFonts();
    regularFile_ = std::move(regular);
    boldFile_ = std::move(bold);
    regularBytes_.clear();
    boldBytes_.clear();
    // A failed face is not tried again until this reset, so new files get a fresh attempt.
    regularFailed_ = boldFailed_ = false;
}

void SdlTextCache::clear() {
    for (auto& [key, e] : entries_) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    entries_.clear();
}

void SdlTextCache::closeFonts() {
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
}

int SdlTextCache::widestWord(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) return 0;
    int widest = 0;
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find_first_of(" \n", from);
        if (to == std::string::npos) to = text.size();
        // Two separators in a row give an empty word, which is skipped. In "ab  cd" the words
        // start at 0 and 4, and the last step puts from past the end.
        if (to > from) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, text.substr(from, to - from).c_str(), &w, &h) == 0) widest = std::max(widest, w);
        }
        from = to + 1;
    }
    return widest;
}

TTF_Font* SdlTextCache::font(int pixelSize, bool bold, int outline) {
    // Style and outline are settings of the font handle itself, so each combination gets its own
    // handle and a synthesised bold never leaks into regular labels.
    auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    // Gives up early only when no usable face is left: a bold request can still use the bold file
    // after the regular one failed.
    if (regularFailed_ && (!bold || boldFailed_)) return nullptr;
    TTF_Font* f = nullptr;
    bool synthesiseBold = false;
    if (bold && !boldFailed_) {
        f = open(boldFile_, boldBytes_, pixelSize);
        if (!f) {
            boldFailed_ = true;
            log_->error("SDL: [" + boldFile_ + "] cannot load font (" + TTF_GetError() + "); bold labels use the regular font");
        }
    }
    if (!f && !regularFailed_) {
        f = open(regularFile_, regularBytes_, pixelSize);
        if (!f) {
            regularFailed_ = true;
            log_->error("SDL: [" + regularFile_ + "] cannot load font (" + TTF_GetError() + "); labels draw nothing");
            return nullptr;
        }
        synthesiseBold = bold;
    }
    if (!f) return nullptr;
    if (synthesiseBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = {f, frame_};
    return f;
}

TTF_Font* SdlTextCache::open(const std::string& file, std::vector<unsigned char>& bytes, int pixelSize) {
    if (bytes.empty()) {
        SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
        if (!in) return nullptr;
        const Sint64 size = SDL_RWsize(in);
        // The limit of 1 GiB keeps the size within the int that SDL_RWFromConstMem takes; a
        // negative size means SDL could not tell.
        if (size > 0 && size < (Sint64{1} << 30)) {
            bytes.resize(static_cast<size_t>(size));
            if (SDL_RWread(in, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        }
        SDL_RWclose(in);
        if (bytes.empty()) {
            // The callers log TTF_GetError(), which reads SDL's error text, so a short or empty
            // read needs a message of its own.
            SDL_SetError("cannot read the file");
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to the font, which closes it; the bytes behind it stay ours.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

SDL_Texture* SdlTextCache::rasterise(TTF_Font* f, const Key& key, int& w, int& h) {
    ++rasterisations_;
    // Alignment is state of a handle shared by many keys, so it is set before each rendering.
    TTF_SetFontWrappedAlign(f, key.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                              : (key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(key.wrapWidth));
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

const SdlTextCache::Entry* SdlTextCache::get(const Key& key) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // A stored failure answers null here, so a text that cannot be drawn is not retried and
        // logged every frame.
        return it->second.fill ? &it->second : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    Key k = key;
    // Only the working copy is clamped, so a size of 900 is drawn at 512 but stored under 900,
    // where the next lookup finds it.
    k.pixelSize = std::clamp(k.pixelSize, 1, kMaxPixelSize);
    if (TTF_Font* f = font(k.pixelSize, k.bold, 0)) {
        e.fill = rasterise(f, k, e.width, e.height);
        if (!e.fill) {
            std::string shown = k.text.size() > 40 ? k.text.substr(0, 40) + "..." : k.text;
            log_->error("SDL: cannot draw the text \"" + shown + "\" at " + std::to_string(k.pixelSize) + " px (" + SDL_GetError() + ")");
        } else if (k.outline > 0) {
            // The outline layer wraps at the same width widened by the outline on both sides.
            Key ko = k;
            // With a wrap width of 200 and an outline of 2 this gives 204, so both layers break
            // their lines at the same words.
            ko.wrapWidth = k.wrapWidth > 0 ? k.wrapWidth + 2 * k.outline : 0;
            int ow = 0, oh = 0;
            if (TTF_Font* of = font(k.pixelSize, k.bold, k.outline)) e.outline = rasterise(of, ko, ow, oh);
        }
    }
    // The returned pointer survives later insertions, but not an eviction in endFrame() or a
    // clear().
    auto [it, inserted] = entries_.emplace(key, e);
    return it->second.fill ? &it->second : nullptr;
}

void SdlTextCache::endFrame() {
    ++frame_;
    bool full = entries_.size() > kMaxEntries;
    if (!full && frame_ % 30 != 0) return;
    // The counter has already moved on, so frame_ - 1 is the frame just drawn. Otherwise sweeps
    // run every 30 frames, and an entry last used in frame 0 survives the one at 120 and goes at
    // 150.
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
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // A hit in get() does not touch the font, so a font may close while its labels are still
        // shown; the next new text reopens it from the bytes in memory.
        if (it->second.lastUsed < frame_ - kCloseFontAfterFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace gh
