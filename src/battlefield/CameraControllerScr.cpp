/*
 * Drags the camera so that the world point grabbed at the press stays under the pointer. The press
 * stores that point, and each held frame moves the camera back by however far the pointer's world
 * point has strayed from it, within the limits.
 */
#include "battlefield/CameraControllerScr.h"

#include "battle/GameManagerScr.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

bool battlePaused() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    return gm && gm->gameIsPaused;
}

/// Below the minimum: the minimum; otherwise above the maximum: the maximum.
float limited(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

} // namespace

void CameraControllerScr::start() {
    if (auto* cam = gameObject().getComponent<Camera>())
        _cam = gameObject().refTo(cam);
    else
        log().error("CAMERA: " + logBracket() + " no Camera on this object; it cannot be dragged");
}

void CameraControllerScr::update() {
    if (battlePaused() || !_cam) return;
    const Input& in = input();
    Vec2 p = in.pointerPosition();
    if (in.pointerDown()) {
        // Both anchors get the same point, but dragging reads only the x of _startPosX and the y
        // of _startPosY.
        Vec3 w = _cam->screenToWorld({p.x, p.y, 0});
        _startPosX = {w.x, w.y};
        w = _cam->screenToWorld({p.x, p.y, 0});
        _startPosY = {w.x, w.y};
    } else if (in.pointerHeld()) {
        Vec3 w = _cam->screenToWorld({p.x, p.y, 0});
        // Grabbed at x 3 with the pointer now over 5, dx is 2; a camera at 0 moves to -2, which
        // brings 3 back under the pointer.
        float dx = w.x - _startPosX.x, dy = w.y - _startPosY.y;
        Vec3 c = transform().position();
        // The anchor stays put while a limit holds the camera, so dragging resumes only when the
        // pointer comes back far enough.
        transform().setPosition({limited(c.x - dx, MinX, MaxX), limited(c.y - dy, MinY, MaxY), c.z});
    }
}

// Takes a new anchor without moving the camera. It is needed when the view changes during a drag
// by other means, or the next held frame would jump to restore the old point.
void CameraControllerScr::Regrab() {
    if (!_cam) return;
    Vec2 p = input().pointerPosition();
    Vec3 w = _cam->screenToWorld({p.x, p.y, 0});
    _startPosX = _startPosY = {w.x, w.y};
}

void CameraControllerScr::describe(TypeBuilder<CameraControllerScr>& t) {
    t.field("_startPosX", &CameraControllerScr::_startPosX)
        .field("_startPosY", &CameraControllerScr::_startPosY)
        .field("_cam", &CameraControllerScr::_cam)
        .field("MaxX", &CameraControllerScr::MaxX)
        .field("MinX", &CameraControllerScr::MinX)
        .field("MaxY", &CameraControllerScr::MaxY)
        .field("MinY", &CameraControllerScr::MinY)
        .method("Regrab", &CameraControllerScr::Regrab);
}

} // namespace gh
