#pragma once
// The game's two faces (DejaVu Sans, regular and bold) opened per pixel size with SDL_ttf, from
// the font files read once into memory; a missing bold face falls back to the regular one made
// bold. A font that does not open is logged once. Fonts unused for a while are closed. Needs
// SDL_ttf only (no window): headless runs measure text with it too.
//   implements: TextMetrics (the widths and line heights of texts)

#include "runtime/TextLayout.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace gh {

class Log;

class SdlFonts : public TextMetrics {
public:
    // The faces in the game data, by their path below the data folder.
    static constexpr const char* kRegularFile = "Fonts/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "Fonts/DejaVuSans-Bold.ttf";

    explicit SdlFonts(Log& log);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    void setFontFiles(std::string regular, std::string bold);
    /// The face at an em of `pixelSize` (with an outline of `outline` pixels); null when it cannot be opened.
    TTF_Font* font(int pixelSize, bool bold, int outline = 0);
    /// Ends a frame: closes the fonts unused for a while.
    void endFrame();

    int lineWidth(const std::string& line, int pixelSize, bool bold) override;
    int lineHeight(int pixelSize, bool bold) override;
    int lineSkip(int pixelSize, bool bold) override;

private:
    struct Font {
        TTF_Font* font = nullptr;
        long long lastUsed = 0;
    };
    /// A font of this size from the file's bytes, read on first use; null when it cannot be.
    TTF_Font* open(const std::string& file, std::vector<unsigned char>& bytes, int pixelSize);
    void closeFonts();

    Log* log_;
    bool ttfTried_ = false, ttfInit_ = false;
    std::string regularFile_, boldFile_;
    // Every size of a face is opened from the same bytes: a menu opens a dozen sizes, and
    // reading the file for each was a good part of the first frame. Freed after the fonts.
    std::vector<unsigned char> regularBytes_, boldBytes_;
    bool regularFailed_ = false, boldFailed_ = false;
    std::map<std::tuple<int, bool, int>, Font> fonts_;
    std::map<std::tuple<std::string, int, bool>, int> widths_;
    long long frame_ = 0;
};

} // namespace gh
