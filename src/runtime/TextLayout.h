#pragma once
// How a label's text goes into its box: the pixel size it is drawn at (the font's em) and its
// lines. Both the renderer and the layout check take the text from here, so what the check
// measures is what the player sees.
//
// - Lines break at spaces, greedily, and at every newline.
// - The text is drawn at `own` pixels (the label's size before the player's text size
//   setting) when it fits its box there, else smaller, down to half of `own`; a text that does
//   not fit even then is drawn at that smallest size and said not to fit. From where it fits
//   it grows towards `wanted` (the player's text size) in small steps as far as the box has
//   room, where no short paragraph (of at most four words: a counter, a button's word, "DMG 3")
//   breaks into more lines than at its own size.
//   A wrapped text fits when every word fits the box's width and all its lines its height;
//   a text that does not wrap has one line per newline.

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace gh {

/// How many words (runs of characters other than spaces and newlines) a text has.
size_t wordCount(const std::string& text);

/// Font measurements, in pixels, of the game's two faces (regular and bold).
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Width of one line of text at an em of `pixelSize`; 0 when the font cannot be opened.
    virtual int lineWidth(const std::string& line, int pixelSize, bool bold) = 0;
    /// Height of a single line.
    virtual int lineHeight(int pixelSize, bool bold) = 0;
    /// Distance from one line to the next.
    virtual int lineSkip(int pixelSize, bool bold) = 0;
};

struct TextShape {
    int pixelSize = 0;              // the em the text is drawn at
    std::vector<std::string> lines; // the text as drawn, line by line
    int width = 0, height = 0;      // of all the lines together
    bool fits = true;               // false: too large for its box even at the smallest size
    /// The lines joined by newlines (what a renderer that breaks only at newlines is given).
    [[nodiscard]] std::string joined() const;
};

class TextShaper {
public:
    /// A paragraph of at most this many words is short: a counter, a button's word, "DMG 3".
    static constexpr size_t kShortParagraphWords = 4;

    explicit TextShaper(TextMetrics& metrics) : metrics_(&metrics) {}

    /// The shape of `text` in a box of `boxW` x `boxH` pixels (remembered per text and box).
    const TextShape& shape(const std::string& text, int wanted, int own, bool bold, bool wrap, int boxW, int boxH);
    /// The lines of `text` at one size: broken to `wrapWidth` pixels (0: at newlines only).
    std::vector<std::string> breakLines(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    /// Forgets every remembered shape.
    void clear() { shapes_.clear(); }

private:
    TextShape measure(const std::string& text, int pixelSize, bool bold, bool wrap, int boxW);
    /// Width of the widest word.
    int widestWord(const std::string& text, int pixelSize, bool bold);
    /// The line count of each paragraph of at most kShortParagraphWords words.
    std::vector<int> shortParagraphLines(const std::string& text, int pixelSize, bool bold, int wrapWidth);

    using Key = std::tuple<std::string, int, int, bool, bool, int, int>;
    TextMetrics* metrics_;
    std::map<Key, TextShape> shapes_;
};

} // namespace gh
