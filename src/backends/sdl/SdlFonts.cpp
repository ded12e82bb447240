/*
 * Hands out fonts from a map keyed by pixel size, weight and outline, and measures text with them.
 * A measurement not already cached goes through font(), which starts SDL_ttf if needed and opens a
 * missing entry over the bytes open() keeps in memory. endFrame() advances the frame counter that
 * stamps each use and decides which fonts to close. setFontFiles() has to name the files before a
 * font can open.
 */
#include "backends/sdl/SdlFonts.h"

#include "runtime/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace gh {

namespace {
constexpr long long kCloseFontAfterFrames = 600; // about ten seconds unused
constexpr int kMaxPixelSize = 512;
constexpr size_t kMaxWidths = 8192;
} // namespace

SdlFonts::SdlFonts(Log& log) : log_(&log) {}

// Fonts close first, because TTF_CloseFont needs the library still running; the quit pairs only
// with a start that succeeded.
SdlFonts::~SdlFonts() {
    closeFonts();
    if (ttfInit_) TTF_Quit();
}

void SdlFonts::setFontFiles(std::string regular, std::string bold) {
    // Open fonts still read from the byte vectors, so they must close before those are cleared
    // below. Pointers handed out earlier by font() end here.
    closeFonts();
    widths_.clear();
    regularFile_ = std::move(regular);
    boldFile_ = std::move(bold);
    regularBytes_.clear();
    boldBytes_.clear();
    regularFailed_ = boldFailed_ = false;
}

void SdlFonts::closeFonts() {
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    fonts_.clear();
}

TTF_Font* SdlFonts::font(int pixelSize, bool bold, int outline) {
    // Clamping before the key is built lets sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    // A bold request gives up only when both faces have failed, since either can serve it.
    if (regularFailed_ && (!bold || boldFailed_)) return nullptr;
    if (!ttfTried_) {
        // On first use: a headless run that measures nothing never starts the library.
        // Counted by SDL_ttf: the window's own start and this one each end with their quit.
        ttfTried_ = true;
        ttfInit_ = TTF_Init() == 0;
        if (!ttfInit_) log_->error(std::string("SDL: the font library does not start (") + TTF_GetError() + "); labels draw nothing");
    }
    if (!ttfInit_) return nullptr;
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

TTF_Font* SdlFonts::open(const std::string& file, std::vector<unsigned char>& bytes, int pixelSize) {
    if (bytes.empty()) {
        SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
        if (!in) return nullptr;
        const Sint64 size = SDL_RWsize(in);
        // The upper bound keeps the size within the int that SDL_RWFromConstMem takes; an unknown
        // size (-1) leaves the bytes empty and counts as a failure.
        if (size > 0 && size < (Sint64{1} << 30)) {
            bytes.resize(static_cast<size_t>(size));
            if (SDL_RWread(in, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
        }
        SDL_RWclose(in);
        if (bytes.empty()) {
            // TTF_GetError reads SDL's error text, so this message reaches the caller's log line.
            SDL_SetError("cannot read the file");
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_ttf close the stream along with the font; the bytes stay ours.
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

int SdlFonts::lineWidth(const std::string& line, int pixelSize, bool bold) {
    if (line.empty()) return 0;
    auto key = std::make_tuple(line, pixelSize, bold);
    // A hit does not stamp the font, which may close while its widths still serve.
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) w = 0;
    if (widths_.size() > kMaxWidths) widths_.clear();
    return widths_[key] = w;
}

int SdlFonts::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontHeight(f) : 0;
}

int SdlFonts::lineSkip(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? TTF_FontLineSkip(f) : 0;
}

void SdlFonts::endFrame() {
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // A font last used in frame 0 survives the check at 600 (0 < 0 fails) and closes at 630.
        if (it->second.lastUsed < frame_ - kCloseFontAfterFrames) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace gh
