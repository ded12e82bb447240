#include "battlefield/CameraZoomScr.h"

#include "battle/GameManagerScr.h"
#include "battlefield/CameraControllerScr.h"
#include "runtime/Backend.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Navigation.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"
#include "towers/ShopScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

struct Range {
    float lo, hi;
};

/// Camera positions along one axis for a view of half-extent `half`, when the whole view (half
/// `wholeHalf` about `home`) and the field bound what may be shown; `coveredHi` is the share
/// of the view that UI covers at the axis's high end. Where the view is wider than the field
/// part of the whole view, the camera glides from home (whole zoom: it stands still) to that
/// part's centre, so that the limits change smoothly with the zoom.
Range axisLimits(float home, float wholeHalf, float fieldMin, float fieldMax, float half, float coveredHi = 0) {
    float areaMin = home - wholeHalf, areaMax = home + wholeHalf;
    if (fieldMax > fieldMin && fieldMin < areaMax && fieldMax > areaMin) {
        areaMin = std::max(areaMin, fieldMin);
        areaMax = std::min(areaMax, fieldMax);
    }
    float lo = areaMin + half, hi = areaMax - half + 2 * half * coveredHi;
    if (lo <= hi + 1e-5f) return {lo, std::max(lo, hi)};
    float areaHalf = (areaMax - areaMin) / 2, centre = (areaMin + areaMax) / 2;
    float t = wholeHalf - areaHalf > 1e-6f ? std::clamp((wholeHalf - half) / (wholeHalf - areaHalf), 0.f, 1.f) : 1.f;
    float at = home + (centre - home) * t;
    return {at, at};
}

bool battlePaused() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    return gm && gm->gameIsPaused;
}

template <class Panel> bool anyOpen(Scene& scene) {
    for (Panel* p : scene.findAll<Panel>())
        if (!p->gameObject().isDestroying()) return true;
    return false;
}

bool panelOpen(Scene& scene) { return anyOpen<ShopScr>(scene) || anyOpen<UpgradeOrDestroyTowerScr>(scene); }

} // namespace

void CameraZoomScr::start() {
    auto* cam = gameObject().getComponent<Camera>();
    if (!cam) {
        log().error("CAMERA: " + logBracket() + " no Camera on this object; no zoom");
        return;
    }
    _cam = gameObject().refTo(cam);
    if (auto* controller = gameObject().getComponent<CameraControllerScr>()) _controller = gameObject().refTo(controller);
    _wholeSize = cam->orthographicSize;
    Vec3 p = transform().position();
    _home = {p.x, p.y};
    // The limits (and with them the camera's move to its home on a wide view) wait for the
    // first update: the grid is laid out at its start from where the scene put the camera.
}

float CameraZoomScr::aspect() const {
    Vec2 screen = engine().screenSize();
    return screen.y > 0 ? screen.x / screen.y : 16.f / 9.f;
}

Vec2 CameraZoomScr::home() const { return {_home.x + _wholeSize * std::max(0.f, aspect() - scene().designAspect), _home.y}; }

float CameraZoomScr::CoveredShare() const {
    const Vec2 screen = engine().screenSize();
    if (const GameObject* column = CoveringColumn.get(); column && column->activeInHierarchy() && screen.x > 0)
        if (const auto* rt = column->getComponent<RectTransform>(); rt && rt->laidOut)
            return std::clamp(1 - rt->screenRect.x / screen.x, 0.f, 1.f);
    return std::clamp(CoveredRight, 0.f, 1.f);
}

float CameraZoomScr::closestSize() const {
    float size = std::max(MinViewHeight / 2, MinViewWidth / (2 * aspect()));
    return std::clamp(size, 0.01f, std::max(0.01f, _wholeSize));
}

float CameraZoomScr::Zoom() const { return _cam && _cam->orthographicSize > 0 ? _wholeSize / _cam->orthographicSize : 1.f; }

void CameraZoomScr::update() {
    if (!_cam) return;
    if (!_opened) {
        // After every start of the scene: the grid was laid out from the whole-field view.
        _opened = true;
        UpdateLimits();
        if (PhoneZoom > 1 && engine().backend().isPhone()) SetZoom(PhoneZoom);
    }
    const Input& in = input();
    if (battlePaused()) {
        pressOpenedPanel_ = false;
        panelWasOpen_ = panelOpen(scene());
        return;
    }
    closePanelOfAPan(in.pinch().active);
    float factor = 1;
    Vec2 before = in.pointerPosition(), after = before;
    // A wheel over a panel is the panel's own (a list scrolls with it); the map zooms under the open field.
    if (in.wheelDelta() != 0 && WheelStep > 1 && !engine().isPointerOverUI()) factor *= std::pow(WheelStep, in.wheelDelta());
    // + and - zoom a notch as the wheel does, about the highlighted cell while the keyboard's
    // or a pad's highlight shows, else about the middle of the field's part of the screen.
    if (const int notches = (in.keyDown(Key::ZoomIn) ? 1 : 0) - (in.keyDown(Key::ZoomOut) ? 1 : 0); notches != 0 && WheelStep > 1) {
        factor *= std::pow(WheelStep, static_cast<float>(notches));
        const NavigationSystem::Frame highlight = engine().navigation().frame();
        const Vec2 screen = engine().screenSize();
        before = after = highlight.shown && engine().navigation().isOnField() ? highlight.rect.center()
                                                                              : Vec2{screen.x * (1 - CoveredShare()) / 2, screen.y / 2};
    }
    if (const Input::Pinch& pinch = in.pinch(); pinch.active) {
        factor *= pinch.scale;
        before = pinch.centreBefore;
        after = pinch.centreNow;
    }
    if (factor != 1 || before.x != after.x || before.y != after.y) {
        zoomAround(before, after, factor);
        // The drag goes on from the new view, not from a point the zoom has moved away.
        if (_controller && in.pointerHeld()) _controller->Regrab();
    }
    UpdateLimits();
}

void CameraZoomScr::closePanelOfAPan(bool pinching) {
    const Input& in = input();
    // The cells open their panels in the pointer events, before any update of the frame: a
    // panel open now that was not open at the end of the last frame came with this press.
    if (in.pointerDown()) {
        pressOpenedPanel_ = !panelWasOpen_ && panelOpen(scene());
        pressAt_ = in.pointerPosition();
    }
    if (!in.pointerHeld()) pressOpenedPanel_ = false;
    if (pressOpenedPanel_ && Zoom() > 1.001f) {
        Vec2 d = in.pointerPosition() - pressAt_;
        float travel = std::sqrt(d.x * d.x + d.y * d.y);
        if (pinching || travel > std::max(0.f, PanThreshold) * engine().screenSize().y) {
            pressOpenedPanel_ = false;
            for (ShopScr* shop : scene().findAll<ShopScr>())
                shop->CloseShop();
            for (UpgradeOrDestroyTowerScr* panel : scene().findAll<UpgradeOrDestroyTowerScr>())
                panel->Cancel();
        }
    }
    panelWasOpen_ = panelOpen(scene());
}

void CameraZoomScr::zoomAround(Vec2 before, Vec2 after, float factor) {
    if (!std::isfinite(factor) || factor <= 0) return;
    Vec3 grabbed = _cam->screenToWorld({before.x, before.y, 0});
    _cam->orthographicSize = std::clamp(_cam->orthographicSize / factor, closestSize(), _wholeSize);
    Vec3 c = transform().position();
    Vec3 under = _cam->screenToWorld({after.x, after.y, 0}); // with the new size, same position
    transform().setPosition({c.x + grabbed.x - under.x, c.y + grabbed.y - under.y, c.z});
}

void CameraZoomScr::SetZoom(float zoom) {
    if (!_cam || !(zoom > 0)) return;
    Vec2 centre = engine().screenSize() * 0.5f;
    zoomAround(centre, centre, zoom / Zoom());
    UpdateLimits();
}

void CameraZoomScr::UpdateLimits() {
    if (!_cam) return;
    // Keeps the size in range also when the screen's shape changed since the last frame.
    _cam->orthographicSize = std::clamp(_cam->orthographicSize, closestSize(), _wholeSize);
    float size = _cam->orthographicSize, a = aspect();
    const Vec2 at = home();
    Range x = axisLimits(at.x, _wholeSize * a, FieldMinX, FieldMaxX, size * a, CoveredShare());
    Range y = axisLimits(at.y, _wholeSize, FieldMinY, FieldMaxY, size);
    if (_controller) {
        _controller->MinX = x.lo;
        _controller->MaxX = x.hi;
        _controller->MinY = y.lo;
        _controller->MaxY = y.hi;
    }
    Vec3 c = transform().position();
    transform().setPosition({std::clamp(c.x, x.lo, x.hi), std::clamp(c.y, y.lo, y.hi), c.z});
}

void CameraZoomScr::describe(TypeBuilder<CameraZoomScr>& t) {
    t.field("FieldMinX", &CameraZoomScr::FieldMinX)
        .field("FieldMaxX", &CameraZoomScr::FieldMaxX)
        .field("FieldMinY", &CameraZoomScr::FieldMinY)
        .field("FieldMaxY", &CameraZoomScr::FieldMaxY)
        .field("MinViewWidth", &CameraZoomScr::MinViewWidth)
        .field("MinViewHeight", &CameraZoomScr::MinViewHeight)
        .field("WheelStep", &CameraZoomScr::WheelStep)
        .field("CoveredRight", &CameraZoomScr::CoveredRight)
        .field("CoveringColumn", &CameraZoomScr::CoveringColumn)
        .field("PhoneZoom", &CameraZoomScr::PhoneZoom)
        .field("_opened", &CameraZoomScr::_opened)
        .field("PanThreshold", &CameraZoomScr::PanThreshold)
        .field("_wholeSize", &CameraZoomScr::_wholeSize)
        .field("_home", &CameraZoomScr::_home)
        .field("_cam", &CameraZoomScr::_cam)
        .field("_controller", &CameraZoomScr::_controller)
        .property<float>(
            "zoom", [](const CameraZoomScr& z) { return z.Zoom(); }, [](CameraZoomScr& z, const float& v) { z.SetZoom(v); })
        .method("SetZoom", &CameraZoomScr::SetZoom)
        .method("UpdateLimits", &CameraZoomScr::UpdateLimits)
        .method("CoveredShare", &CameraZoomScr::CoveredShare);
}

} // namespace gh
