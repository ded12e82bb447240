#pragma once
// Root of a UI tree. A screen-space canvas covers the game view, scaled from its reference
// resolution; a world-space canvas is placed by its object's transform (canvas units times the
// transform's scale are world units) and is drawn upright.
// A screen canvas with `unitMillimetres` set keeps that physical size of a unit on a screen
// larger than its reference resolution needs (a larger phone shows more, not larger), and
// scales down to keep the whole reference resolution on a smaller one (a narrower phone too),
// so its layout always has the room it was made for.

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace gh {

template <class T> class TypeBuilder;

class Canvas : public Component {
public:
    enum RenderMode { ScreenSpace = 0, WorldSpace = 1 };
    int renderMode = ScreenSpace;
    int sortingOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0: scale with the width, 1: with the height
    float unitMillimetres = 0;       // mm on the glass per canvas unit at most; 0: none

    // Written by the layout pass: screen pixel = origin + canvas unit * scale.
    Vec2 screenOrigin{};
    float screenScale = 1;

    static void describe(TypeBuilder<Canvas>& t);
};

} // namespace gh
