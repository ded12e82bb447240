#pragma once
// Zoom for a battle camera, with the mouse wheel and a two-finger pinch, around the point
// under the pointer (or between the fingers), and with the + and - keys around the keyboard's
// highlighted cell. The camera's size at scene start shows the
// whole field; the closest zoom shows about MinViewWidth x MinViewHeight world units. Every
// frame it gives the camera controller the four limits of the current zoom, so that the
// view stays on the field: at the whole-field zoom they hold the camera where it started.
// Stands still while the battle is paused, like the drag.
//
// A view wider than the scene's design shape (a phone's, whose letterbox bars hold the UI)
// keeps the field's left edge where the design put it: the room it gains is on the right,
// under the counter column.
//
// Zoomed in, a press on a build cell both opens its shop (or a tower's panel) and starts a
// drag. Once that press moves the view (or a second finger starts a pinch) it was a pan, not
// a tap, and the panel it opened closes again: a player can look around without closing a
// shop after every drag.

#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

class Camera;
class CameraControllerScr;
template <class T> class TypeBuilder;

class CameraZoomScr : public Component {
public:
    // The field in world units; the view never shows beyond it, nor beyond the view at the
    // start. An axis whose max is not above its min is not limited beyond that view.
    float FieldMinX = 0, FieldMaxX = 0;
    float FieldMinY = 0, FieldMaxY = 0;
    float MinViewWidth = 6.4f;  // world units across at the closest zoom (8 cells of 0.8)
    float MinViewHeight = 4.0f; // world units up at the closest zoom (5 cells)
    float WheelStep = 1.15f;    // zoom factor per wheel notch, above 1
    // Share of the screen's width (0..1) that the UI covers at the right: the view may reach
    // that far past the field's right edge, so that no column of cells hides under the UI.
    float CoveredRight = 0;
    // The UI column at the right, where there is one: it covers the screen from its left edge
    // on, in place of CoveredRight.
    Ref<GameObject> CoveringColumn;
    // The zoom a battle opens at on a phone, where the whole field would make cells too small
    // to hit with a finger; 1 or less: the whole field there too.
    float PhoneZoom = 1;
    // Share of the screen's height (0..1) a press must travel before it counts as a pan.
    float PanThreshold = 0.02f;

    float _wholeSize = 0; // the camera's orthographic size at the start: the whole field
    Vec2 _home{};         // the camera's position at the start
    Ref<Camera> _cam;
    Ref<CameraControllerScr> _controller;
    bool _opened = false; // the opening zoom has been set

    void start() override;
    void update() override;
    /// Zoom factor: 1 shows the whole field, larger values are closer.
    [[nodiscard]] float Zoom() const;
    /// Sets the zoom factor about the view's centre, within the allowed range.
    void SetZoom(float zoom);
    /// Sets the controller's limits for the current zoom and keeps the camera within them.
    void UpdateLimits();
    /// Share of the screen's width (0..1) that the UI covers at the right.
    [[nodiscard]] float CoveredShare() const;

    static void describe(TypeBuilder<CameraZoomScr>& t);

private:
    /// Scales the view by `factor` (above 1: closer) so that the world point that was under
    /// screen point `before` comes under `after`.
    void zoomAround(Vec2 before, Vec2 after, float factor);
    [[nodiscard]] float closestSize() const;
    [[nodiscard]] float aspect() const;
    /// Where the camera stands at the whole-field zoom: the scene's place, moved right on a
    /// view wider than the design.
    [[nodiscard]] Vec2 home() const;
    /// Closes the shop or tower panel that the current press opened once the press pans.
    void closePanelOfAPan(bool pinching);

    bool panelWasOpen_ = false; // a shop or tower panel was open at the end of the last frame
    bool pressOpenedPanel_ = false;
    Vec2 pressAt_{};
};

} // namespace gh
