#pragma once
// The UI layout pass and hit testing. Layout computes every RectTransform's rectangle in
// canvas units and in screen pixels; the draw list holds the UI elements in drawing order
// (world-space canvases first, then screen-space canvases by sorting order; within a canvas,
// scene order), which is also the reverse of the hit-test order.

#include "platform/Math.h"

#include <vector>

namespace gh {

class Canvas;
class GameObject;

struct UiElement {
    GameObject* object;
    Canvas* canvas;
};

class Engine;
class GameObject;
class Scene;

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

} // namespace Ui
} // namespace gh
