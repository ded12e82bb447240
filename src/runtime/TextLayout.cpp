/*
 * Breaks text into lines and searches for the pixel size at which it fits a box. shape() first
 * shrinks from the label's own size until the text fits, then tries sizes from the wanted one
 * downwards for something larger, measuring each through breakLines() and the metrics. Results are
 * remembered under all of its arguments but not the font, so clear() is needed when the metrics
 * start to answer differently.
 */
#include "runtime/TextLayout.h"

#include <algorithm>

namespace gh {

namespace {

/// The words of one paragraph, split at spaces.
std::vector<std::string> wordsOf(const std::string& paragraph) {
    std::vector<std::string> words;
    size_t from = 0;
    while (from <= paragraph.size()) {
        size_t to = paragraph.find(' ', from);
        if (to == std::string::npos) to = paragraph.size();
        // Runs of spaces leave empty pieces, which are dropped: "a  b" gives two words.
        if (to > from) words.push_back(paragraph.substr(from, to - from));
        from = to + 1;
    }
    return words;
}

std::vector<std::string> paragraphsOf(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t nl = text.find('\n', from);
        // "a" followed by a newline gives "a" and an empty paragraph, so blank lines keep their
        // place; an empty text gives one empty paragraph.
        out.push_back(text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) return out;
        from = nl + 1;
    }
}

} // namespace

size_t wordCount(const std::string& text) {
    size_t n = 0;
    bool in = false;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space && !in) ++n;
        in = !space;
    }
    return n;
}

std::string TextShape::joined() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

std::vector<std::string> TextShaper::breakLines(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphsOf(text)) {
        // Without wrapping the paragraph keeps its spaces as written.
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& unit : wordsOf(paragraph)) {
            // The first word is taken unmeasured, so a word wider than the limit gets a line of
            // its own; shape() finds such words through widestWord().
            if (line.empty()) {
                line = unit;
                continue;
            }
            std::string longer = line + " " + unit;
            if (metrics_->lineWidth(longer, pixelSize, bold) <= wrapWidth) {
                line = std::move(longer);
            } else {
                lines.push_back(std::move(line));
                line = unit;
            }
        }
        // A paragraph without words still adds its empty line here.
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<int> TextShaper::shortParagraphLines(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    std::vector<int> counts;
    for (const std::string& paragraph : paragraphsOf(text))
        if (wordCount(paragraph) <= kShortParagraphWords)
            counts.push_back(static_cast<int>(breakLines(paragraph, pixelSize, bold, wrapWidth).size()));
    return counts;
}

int TextShaper::widestWord(const std::string& text, int pixelSize, bool bold) {
    int widest = 0;
    for (const std::string& paragraph : paragraphsOf(text))
        for (const std::string& unit : wordsOf(paragraph))
            widest = std::max(widest, metrics_->lineWidth(unit, pixelSize, bold));
    return widest;
}

TextShape TextShaper::measure(const std::string& text, int pixelSize, bool bold, bool wrap, int boxW) {
    TextShape s;
    s.pixelSize = pixelSize;
    // To breakLines() 0 means no wrapping, so a box without width wraps at 1 pixel instead.
    s.lines = breakLines(text, pixelSize, bold, wrap ? std::max(1, boxW) : 0);
    for (const std::string& line : s.lines)
        s.width = std::max(s.width, metrics_->lineWidth(line, pixelSize, bold));
    const int lines = static_cast<int>(s.lines.size());
    // The first line counts its full height and the others their distance: height 20 and skip 24
    // make 68 for three lines.
    s.height = metrics_->lineHeight(pixelSize, bold) + (lines - 1) * metrics_->lineSkip(pixelSize, bold);
    return s;
}

const TextShape& TextShaper::shape(const std::string& text, int wanted, int own, bool bold, bool wrap, int boxW, int boxH) {
    // Both sizes are settled before the key is built, so requests that come to the same sizes
    // share one entry.
    own = std::max(1, own);
    wanted = std::max(own, wanted);
    Key key{text, wanted, own, bold, wrap, boxW, boxH};
    if (auto it = shapes_.find(key); it != shapes_.end()) return it->second;
    // This ends the life of every shape returned before, so a caller must not hold the reference
    // across another call.
    if (shapes_.size() > 4096) shapes_.clear();

    auto fitsAt = [&](int px, TextShape& out) {
        out = measure(text, px, bold, wrap, boxW);
        // The total may exceed the box by a pixel, but a single word in wrapped text may not.
        const bool wordsFit = !wrap || widestWord(text, px, bold) <= boxW;
        return wordsFit && out.width <= boxW + 1 && out.height <= boxH + 1;
    };
    // The label's own size first (or below it, in larger steps, while it does not fit).
    TextShape s;
    const int smallest = std::max(1, own / 2);
    bool fitted = false;
    // From 20 this tries 18, 16, 14, 12, 11 and 10, then stops at half; `s` keeps the last size
    // measured.
    for (int px = own;; px = std::max(smallest, static_cast<int>(static_cast<float>(px) * 0.92f))) {
        if ((fitted = fitsAt(px, s))) break;
        if (px <= smallest) break;
    }
    s.fits = fitted;
    if (!fitted || wanted == own) return shapes_[key] = s;
    // Then as far up to the player's size as the box has room for, in steps of a few per
    // cent, where no short paragraph (a counter, a button's word) breaks into more lines.
    const std::vector<int> shortLines = shortParagraphLines(text, s.pixelSize, bold, wrap ? std::max(1, boxW) : 0);
    // Going downwards, the first size accepted is the largest one tried: from 30 it goes to 28,
    // 26, 24. The size already found is the floor and is not measured again.
    for (int px = wanted; px > s.pixelSize;
         px = std::max(s.pixelSize, std::min(px - 1, static_cast<int>(static_cast<float>(px) * 0.96f)))) {
        TextShape larger;
        if (fitsAt(px, larger) && shortParagraphLines(text, px, bold, wrap ? std::max(1, boxW) : 0) == shortLines)
            return shapes_[key] = larger;
    }
    return shapes_[key] = s;
}

} // namespace gh
