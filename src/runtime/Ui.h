#pragma once
// The UI layout pass and hit testing. Layout computes every RectTransform's rectangle in
// canvas units and in screen pixels; the draw list holds the UI elements in drawing order
// (world-space canvases first, then screen-space canvases by sorting order; within a canvas,
// scene order), which is also the reverse of the hit-test order.

#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace gh {

class Canvas;
class GameObject;

struct UiElement {
    GameObject* object;
    Canvas* canvas;
};

/// What the last layout of a screen-space canvas came from, node by node in layout order, and
/// the elements it gave: a canvas whose inputs are all the same is not laid out again.
struct UiNodeMemo {
    const GameObject* object = nullptr;
    // Held, so that an object made where a removed one stood, at its address, is told apart.
    std::shared_ptr<ObjectLife> life;
    bool active = false;
    std::size_t components = 0, children = 0;
    std::array<std::uint64_t, 5> rect{};  // anchors, pivot, position, size (bits)
    std::array<std::uint32_t, 3> scale{}; // local scale (bits)
    std::array<std::uint32_t, 8> grid{};  // a grid's cell size, spacing, padding, columns, centring
};
struct UiCanvasMemo {
    Ref<GameObject> canvasObject;          // by reference: a memo of a removed canvas is never read
    std::uint64_t pass = 0;                // the layout pass that last laid the canvas out
    std::array<std::uint32_t, 7> inputs{}; // screen size, reference resolution, width-or-height, unit size, density
    std::vector<UiNodeMemo> nodes;
    std::vector<UiElement> elements;
};

class Engine;
class GameObject;
class Label;
class Scene;
struct Display;

namespace Ui {

using Element = UiElement;

/// Lays out every active canvas of the scene.
void layout(Engine& engine, Scene& scene);
/// UI objects of the last layout in drawing order.
const std::vector<Element>& drawList(const Scene& scene);
/// The topmost UI element that takes the pointer at this screen point, or null.
GameObject* hitTest(Scene& scene, Vec2 screen);
/// True when the object carries a graphic that takes the pointer (image or label).
bool isRaycastTarget(const GameObject& o);

/// The em of a label in pixels: its own (its font size on its canvas, and on a screen canvas
/// at least Display::kMinTextMm), and the one the player's text size asks for. The text is
/// drawn at the second where its box has room (TextLayout.h).
struct LabelSize {
    int own = 0, wanted = 0;
};
LabelSize labelPixelSize(const Label& label, const Canvas& canvas, const Display& display);

} // namespace Ui
} // namespace gh
