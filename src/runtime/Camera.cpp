/*
 * Converts points between screen pixels and world units. Both directions measure from the screen's
 * centre, which stands for the camera's position, and share one scale, so x and y survive a round
 * trip while z becomes 0.
 */
#include "runtime/Camera.h"

#include "runtime/Engine.h"
#include "runtime/TypeRegistry.h"

namespace gh {

float Camera::pixelsPerUnit() const {
    Vec2 screen = engine().screenSize();
    // A screen 1080 high with size 5.4 gives 1080 / 10.8 = 100.
    return orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 1.f;
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    Vec2 screen = engine().screenSize();
    float ppu = pixelsPerUnit();
    Vec3 c = transform().position();
    return {c.x + (s.x - screen.x / 2) / ppu, c.y + (s.y - screen.y / 2) / ppu, 0};
}

Vec3 Camera::worldToScreen(Vec3 w) const {
    Vec2 screen = engine().screenSize();
    float ppu = pixelsPerUnit();
    Vec3 c = transform().position();
    return {screen.x / 2 + (w.x - c.x) * ppu, screen.y / 2 + (w.y - c.y) * ppu, 0};
}

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize).field("backgroundColor", &Camera::backgroundColor);
}

} // namespace gh
