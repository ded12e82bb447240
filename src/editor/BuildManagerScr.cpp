#include "editor/BuildManagerScr.h"

#include "battlefield/CameraZoomScr.h"
#include "editor/CellLevelEditorScr.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gh {

namespace {

/// Without a zoom component in the scene, the share a battle's zoom uses by default.
constexpr float kDefaultTapTravel = 0.02f;

} // namespace

bool* BuildManagerScr::spawnMark(int route) {
    switch (route) {
    case 1:
        return &FirstSpawnPointSpawned;
    case 2:
        return &SecondSpawnPointSpawned;
    case 3:
        return &ThirdSpawnPointSpawned;
    default:
        return nullptr;
    }
}

// Registered at creation, before any component of the scene starts and looks it up. A second
// build state leaves the first in place.
void BuildManagerScr::awake() {
    if (!Instance) Instance = gameObject().refTo(this);
}

// =============================================================================================
// [SECTION] a press on a board cell, followed to its release
// =============================================================================================

void BuildManagerScr::awaitTap(CellLevelEditorScr& cell) {
    // A release and the next press can reach one frame (two quick taps): the earlier press
    // stayed put up to the last frame, and the pointer now stands where the new one began.
    if (CellLevelEditorScr* earlier = tapCell_.get(); earlier && input().pointerUp()) {
        tapCell_.reset();
        earlier->tapped();
    }
    tapCell_ = cell.gameObject().refTo(&cell);
    tapAt_ = input().pointerPosition();
    tapBegan_ = true;
}

void BuildManagerScr::update() {
    if (tapCell_) followTap();
}

void BuildManagerScr::followTap() {
    const Input& in = input();
    const bool began = std::exchange(tapBegan_, false);
    const Vec2 d = in.pointerPosition() - tapAt_;
    // Checked every frame the press lasts, so a drag that comes back is no tap either.
    if (in.pinch().active || std::hypot(d.x, d.y) > tapTravel() * engine().screenSize().y) {
        tapCell_.reset();
        return;
    }
    // The frame a press begins in may also hold the release of the one before it.
    if (began || (in.pointerHeld() && !in.pointerUp())) return;
    CellLevelEditorScr* cell = tapCell_.get();
    tapCell_.reset();
    if (cell) cell->tapped();
}

float BuildManagerScr::tapTravel() const {
    const CameraZoomScr* zoom = scene().findFirst<CameraZoomScr>();
    return zoom ? std::max(0.f, zoom->PanThreshold) : kDefaultTapTravel;
}

void BuildManagerScr::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void BuildManagerScr::describe(TypeBuilder<BuildManagerScr>& t) {
    t.staticField("Instance", &BuildManagerScr::Instance)
        .field("_buildingToBuild", &BuildManagerScr::_buildingToBuild)
        .field("_wayPointType", &BuildManagerScr::_wayPointType)
        .field("TowerPlacementPrefab", &BuildManagerScr::TowerPlacementPrefab)
        .field("FirstRoadLinePrefab", &BuildManagerScr::FirstRoadLinePrefab)
        .field("SecondRoadLinePrefab", &BuildManagerScr::SecondRoadLinePrefab)
        .field("RotatedRoadPrefab", &BuildManagerScr::RotatedRoadPrefab)
        .field("TRoadPrefab", &BuildManagerScr::TRoadPrefab)
        .field("XRoadPrefab", &BuildManagerScr::XRoadPrefab)
        .field("SpawnPointPrefab", &BuildManagerScr::SpawnPointPrefab)
        .field("WayPointPrefab", &BuildManagerScr::WayPointPrefab)
        .field("FirstSpawnPointSpawned", &BuildManagerScr::FirstSpawnPointSpawned)
        .field("SecondSpawnPointSpawned", &BuildManagerScr::SecondSpawnPointSpawned)
        .field("ThirdSpawnPointSpawned", &BuildManagerScr::ThirdSpawnPointSpawned)
        .method("GetWayPointType", &BuildManagerScr::GetWayPointType)
        .method("SetWayPointType", &BuildManagerScr::SetWayPointType);
}

} // namespace gh
