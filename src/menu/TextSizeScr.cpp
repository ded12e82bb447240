/*
 * Keeps a text size in the preferences and colours a row of buttons to match it. SetTextSize
 * stores the clamped value and recolours at once, while update reads it back through TextSize, so
 * this class holds no copy that could fall out of step.
 */
#include "menu/TextSizeScr.h"

#include "runtime/Display.h"
#include "runtime/Image.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

int TextSizeScr::TextSize() const {
    // Clamped on reading as well, because the preference can be written without going through
    // SetTextSize.
    return std::clamp(prefs().getInt(kTextSizePref, Display::kSmallestTextSize), Display::kSmallestTextSize, Display::kLargestTextSize);
}

void TextSizeScr::SetTextSize(int percent) {
    prefs().setInt(kTextSizePref, std::clamp(percent, Display::kSmallestTextSize, Display::kLargestTextSize));
    update();
}

void TextSizeScr::update() {
    // Every frame: the stored size may change elsewhere (a replay's start, another panel).
    const int chosen = TextSize();
    for (size_t i = 0; i < buttons.size(); ++i) {
        GameObject* button = buttons[i].get();
        Image* image = button ? button->getComponent<Image>() : nullptr;
        if (!image) continue;
        // With the default sizes, a stored 110 is in range but lights no button. Buttons beyond
        // the end of sizes also get otherColor.
        const Color want = i < sizes.size() && sizes[i] == chosen ? chosenColor : otherColor;
        if (image->color.r != want.r || image->color.g != want.g || image->color.b != want.b || image->color.a != want.a)
            image->color = want;
    }
}

void TextSizeScr::describe(TypeBuilder<TextSizeScr>& t) {
    t.field("sizes", &TextSizeScr::sizes)
        .field("buttons", &TextSizeScr::buttons)
        .field("chosenColor", &TextSizeScr::chosenColor)
        .field("otherColor", &TextSizeScr::otherColor)
        .method("SetTextSize", &TextSizeScr::SetTextSize)
        .property<int>(
            "textSize", [](const TextSizeScr& s) { return s.TextSize(); }, [](TextSizeScr& s, const int& v) { s.SetTextSize(v); });
}

} // namespace gh
