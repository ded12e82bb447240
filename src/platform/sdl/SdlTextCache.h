#pragma once
// Label text as textures: fonts opened per pixel size (DejaVu Sans, regular and bold) from
// the font files read once into memory, UTF-8
// text rasterised with SDL_ttf in white and tinted when drawn, so a colour change never
// rebuilds a texture. An outlined label has a second, outline layer. Entries unused for a
// while are evicted. A font that does not open is logged once and labels draw nothing.
//   implements: the label textures of SdlSceneRenderer

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace gh {

class Log;

class SdlTextCache {
public:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int outline = 0;   // outline width in pixels; 0: none
        int wrapWidth = 0; // pixels; 0: breaks only at newlines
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
    /// Width in pixels of the text's widest word (words split at spaces and line breaks);
    /// 0 when the font does not open.
    int widestWord(const std::string& text, int pixelSize, bool bold);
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
    struct Font {
        TTF_Font* font = nullptr;
        long long lastUsed = 0;
    };
    TTF_Font* font(int pixelSize, bool bold, int outline);
    /// A font of this size from the file's bytes, read on first use; null when it cannot be.
    TTF_Font* open(const std::string& file, std::vector<unsigned char>& bytes, int pixelSize);
    SDL_Texture* rasterise(TTF_Font* font, const Key& key, int& w, int& h);
    void closeFonts();

    SDL_Renderer* renderer_;
    Log* log_;
    std::string regularFile_, boldFile_;
    // Every size of a face is opened from the same bytes: a menu opens a dozen sizes, and
    // reading the file for each was a good part of the first frame. Freed after the fonts.
    std::vector<unsigned char> regularBytes_, boldBytes_;
    bool regularFailed_ = false, boldFailed_ = false;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::map<std::tuple<int, bool, int>, Font> fonts_;
    long long frame_ = 0;
    size_t rasterisations_ = 0;
};

} // namespace gh
