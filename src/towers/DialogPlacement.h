#pragma once
// Where the shop and the tower panel open: on the half of the field away from the cell they
// serve, so the cell (and the tower with its range) stays in sight.

#include "battlefield/CameraZoomScr.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "towers/CellScr.h"

namespace gh {

/// Puts a dialog anchored at its own pivot on the half of the screen that the cell is not on,
/// centred over the field (the counter column on the right is left clear).
inline void placeClearOfCell(GameObject& dialog, const CellScr& cell) {
    auto* rt = dialog.getComponent<RectTransform>();
    Camera* camera = cell.engine().mainCamera();
    if (!rt || !camera) return;
    // The field's part of the screen ends where the counter column begins.
    const CameraZoomScr* zoom = cell.scene().findFirst<CameraZoomScr>();
    const float fieldCentre = (1 - (zoom ? zoom->CoveredShare() : 160.f / 1920.f)) / 2;
    constexpr float kMargin = 24; // canvas units from the screen's edge
    const float screenY = camera->worldToScreen(cell.centre()).y;
    const bool cellInUpperHalf = screenY > cell.engine().screenSize().y / 2;
    const float edge = cellInUpperHalf ? 0.f : 1.f;
    rt->anchorMin = rt->anchorMax = {fieldCentre, edge};
    rt->pivot = {0.5f, edge};
    rt->anchoredPosition = {0, cellInUpperHalf ? kMargin : -kMargin};
}

} // namespace gh
