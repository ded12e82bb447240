#pragma once
// Orthographic camera: `orthographicSize` is half the view height in world units; the view is
// centred on the camera's position.

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace gh {

template <class T> class TypeBuilder;

class Camera : public Component {
public:
    float orthographicSize = 5.4f; // world units, half the view height
    Color backgroundColor{0.08f, 0.09f, 0.1f, 1};

    /// Screen pixels (origin bottom-left, y up) to a world point at the camera's plane (z = 0).
    [[nodiscard]] Vec3 screenToWorld(Vec3 screen) const;
    [[nodiscard]] Vec3 worldToScreen(Vec3 world) const;
    /// Screen pixels per world unit.
    [[nodiscard]] float pixelsPerUnit() const;
    static void describe(TypeBuilder<Camera>& t);
};

} // namespace gh
