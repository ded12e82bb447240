#pragma once
// What the game knows of the screen beyond its size in pixels: how dense its pixels are, which
// of the two layouts the scenes are laid out in, and the player's text size.
//
// The phone's layout (the "phone" values of scene and template files) is taken on a phone or
// tablet (a phone's browser too, and `--phone`), and where a density given on the command line
// (`--dpi N`) makes the screen's short side shorter than kPhoneShortSideMm.

#include "runtime/Math.h"

#include <algorithm>
#include <cmath>

namespace gh {

/// The preference key of the player's text size, in per cent (100, 125 or 150).
inline constexpr const char* kTextSizePref = "TextSize";

/// The phone the layouts are made for: 6.1 inches, 2532 x 1170 pixels at 460 per inch, in landscape.
struct ReferencePhone {
    static constexpr int kWidth = 2532, kHeight = 1170;
    static constexpr float kPixelsPerInch = 460;
};

struct Display {
    /// Every label of a screen canvas is drawn at least this high (its em) wherever its box
    /// has room, on every screen.
    static constexpr float kMinTextMm = 2.0f;
    /// A screen whose short side is shorter than this is a phone's.
    static constexpr float kPhoneShortSideMm = 90.f;
    static constexpr int kSmallestTextSize = 100, kLargestTextSize = 150; // per cent

    float pixelsPerInch = 96;
    bool phone = false;  // the scene was laid out in the phone's layout
    float textScale = 1; // the player's text size: 1 to 1.5

    [[nodiscard]] float millimetres(float pixels) const { return pixels / pixelsPerInch * 25.4f; }
    [[nodiscard]] float pixels(float millimetres) const { return millimetres * pixelsPerInch / 25.4f; }
    /// The smallest em, in whole pixels, that reaches kMinTextMm.
    [[nodiscard]] int minTextPixels() const { return static_cast<int>(std::ceil(pixels(kMinTextMm) - 1e-3f)); }
    /// The text scale of a stored text size (out-of-range values are brought into range).
    static float textScaleOf(int percent) { return static_cast<float>(std::clamp(percent, kSmallestTextSize, kLargestTextSize)) / 100.f; }
};

/// The largest rectangle of an aspect (width / height) between `minAspect` and `maxAspect`
/// that fits a window, centred: bars above and below a narrower window, at the sides of a wider one.
struct ViewRect {
    int x = 0, y = 0, w = 1, h = 1;
};
inline ViewRect viewInWindow(int w, int h, float minAspect, float maxAspect) {
    ViewRect v;
    w = std::max(1, w);
    h = std::max(1, h);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (aspect > maxAspect) {
        v.h = h;
        v.w = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * maxAspect)), 1, w);
    } else if (aspect < minAspect) {
        v.w = w;
        v.h = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / minAspect)), 1, h);
    } else {
        v.w = w;
        v.h = h;
    }
    v.x = (w - v.w) / 2;
    v.y = (h - v.h) / 2;
    return v;
}

} // namespace gh
