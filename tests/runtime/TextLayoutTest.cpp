// How a label's text goes into its box: lines broken at spaces, a text too large for its box
// drawn smaller down to half its size, and the player's larger text size taken as far as the
// box has room, never below the label's own size.

#include "runtime/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gh {
namespace {

// A font whose every character is half an em wide and whose lines are an em apart.
struct HalfEmFont : TextMetrics {
    int lineWidth(const std::string& line, int px, bool) override { return static_cast<int>(line.size()) * px / 2; }
    int lineHeight(int px, bool) override { return px; }
    int lineSkip(int px, bool) override { return px; }
};

struct FitCase {
    const char* name;
    const char* text;
    int wanted, own;
    bool wrap;
    int boxW, boxH;
    int pixelSize; // the em drawn
    std::vector<std::string> lines;
    bool fits;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFit, TextTakesTheLargestSizeItsBoxHasRoomFor) {
    const FitCase& c = GetParam();
    HalfEmFont font;
    TextShaper shaper(font);
    const TextShape& s = shaper.shape(c.text, c.wanted, c.own, false, c.wrap, c.boxW, c.boxH);
    EXPECT_EQ(s.pixelSize, c.pixelSize);
    EXPECT_EQ(s.lines, c.lines);
    EXPECT_EQ(s.fits, c.fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(
        // "ENERGY: 350" is 11 characters: 110 px at 20 px.
        FitCase{"FitsAtItsOwnSize", "ENERGY: 350", 20, 20, false, 120, 30, 20, {"ENERGY: 350"}, true},
        FitCase{"WrapsAtTheLastSpaceThatFits", "aaaa bbbb cc", 20, 20, true, 100, 60, 20, {"aaaa bbbb", "cc"}, true},
        FitCase{"NewlinesBreakEvenWithoutWrapping", "ab\ncd", 20, 20, false, 100, 40, 20, {"ab", "cd"}, true},
        // 110 px in 80: 20 -> 18 -> 16 -> 14 (77 px).
        FitCase{"TooLongIsDrawnSmaller", "ENERGY: 350", 20, 20, false, 80, 30, 14, {"ENERGY: 350"}, true},
        FitCase{"NeverBelowHalfItsSize", "ENERGY: 350", 20, 20, false, 20, 30, 10, {"ENERGY: 350"}, false},
        FitCase{"AWordWiderThanTheBoxShrinksRatherThanBreaks", "abcdefgh", 20, 20, true, 60, 100, 14, {"abcdefgh"}, true},
        // The player's 150 %: 30 px needs 165 px.
        FitCase{"LargerTextSizeWhereThereIsRoom", "ENERGY: 350", 30, 20, false, 170, 40, 30, {"ENERGY: 350"}, true},
        FitCase{"LargerTextSizeAsFarAsTheBoxAllows", "ENERGY: 350", 30, 20, false, 140, 40, 24, {"ENERGY: 350"}, true},
        FitCase{"LargerTextSizeNeverBelowTheOwnSize", "ENERGY: 350", 30, 20, false, 111, 40, 20, {"ENERGY: 350"}, true},
        // Two lines would hold the 150 % "DMG" over "3"; a short text keeps its one line instead.
        FitCase{"LargerTextSizeBreaksNoShortTextAnew", "DMG 3", 30, 20, true, 60, 60, 24, {"DMG 3"}, true},
        FitCase{"LargerTextSizeMayReflowASentence", "one two three four five", 20, 10, true, 120, 100, 20, {"one two", "three four", "five"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextShape, JoinedLinesAreWhatARendererBreakingAtNewlinesDraws) {
    HalfEmFont font;
    TextShaper shaper(font);
    const TextShape& s = shaper.shape("one two three", 10, 10, false, true, 40, 100);
    EXPECT_EQ(s.joined(), "one two\nthree");
    EXPECT_EQ(s.width, 35);
    EXPECT_EQ(s.height, 20);
}

} // namespace
} // namespace gh
