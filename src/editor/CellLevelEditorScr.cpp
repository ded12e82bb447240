#include "editor/CellLevelEditorScr.h"

#include "editor/BuildManagerScr.h"
#include "editor/RotateOrRemoveBuildingScr.h"
#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

#include <cmath>
#include <string>

namespace gh {

int spawnPointRoute(const GameObject& spawnPoint) {
    const std::string& name = spawnPoint.name();
    if (name.empty()) return 0;
    const char digit = name.back();
    return digit >= '0' && digit <= '2' ? digit - '0' + 1 : 0;
}

namespace {

bool isLive(const Ref<GameObject>& r) { return r && !r->isDestroying(); }

/// World rotation of a flag of route 1 or 3; route 2 keeps its template's turn.
void turnFlag(GameObject& flag, int route) {
    if (route == 1) flag.transform().setRotation(kRoute1FlagDegrees);
    if (route == 3) flag.transform().setRotation(kRoute3FlagDegrees);
}

} // namespace

// =============================================================================================
// [SECTION] start and queries
// =============================================================================================

// Runs once the scene starts: the build state registered itself at its creation.
void CellLevelEditorScr::start() {
    CanSpawnSpawnPoint = false;
    CanSpawnWayPoint = false;
    _buildManager = BuildManagerScr::Instance;
    auto findRef = [this](const char* name) {
        GameObject* o = scene().find(name);
        return o ? o->ref() : Ref<GameObject>{};
    };
    FirstTypeOfWayPoint = findRef("WayPoints0");
    SecondTypeOfWayPoint = findRef("WayPoints1");
    ThirdTypeOfWayPoint = findRef("WayPoints2");
    SpawnPointParent = findRef("SpawnPointParent");
}

bool CellLevelEditorScr::hasBuilding() const { return isLive(SelfBuilding); }

GameObject* CellLevelEditorScr::routeParent(int route) const {
    switch (route) {
    case 1:
        return FirstTypeOfWayPoint.get();
    case 2:
        return SecondTypeOfWayPoint.get();
    case 3:
        return ThirdTypeOfWayPoint.get();
    default:
        return nullptr;
    }
}

bool CellLevelEditorScr::slotEmpty(size_t slot) const { return slot < SelfFlag.size() && !isLive(SelfFlag[slot]); }

Vec3 CellLevelEditorScr::placement() const {
    const Vec3 local = transform().localPosition();
    return {local.x, local.y, 0};
}

void CellLevelEditorScr::tint(Color c) {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color = c;
}

// =============================================================================================
// [SECTION] pointer
// =============================================================================================

void CellLevelEditorScr::onPointerEnter() {
    BuildManagerScr* bm = _buildManager.get();
    if (!bm || !bm->_buildingToBuild) return;
    tint(hasBuilding() || GameIsStarted ? DestroyColor : CurrColor);
}

void CellLevelEditorScr::onPointerExit() { tint(BaseColor); }

namespace {

/// The press's first rule: the pointer over UI (for the pointer's presses), an open
/// rotate-or-remove panel or a locked cell lets no press act.
bool pressIgnored(const CellLevelEditorScr& cell, bool byPointer = true) {
    if ((byPointer && cell.engine().isPointerOverUI()) || cell.GameIsStarted) return true;
    for (RotateOrRemoveBuildingScr* panel : cell.scene().findAll<RotateOrRemoveBuildingScr>(true))
        if (!panel->gameObject().isDestroying()) return true;
    return false;
}

} // namespace

// The first rule holds at the press and again at the release: a press on the palette that
// slides onto the board is no press on a cell, nor is one released over a panel.
void CellLevelEditorScr::CustomOnMouseDown() {
    if (pressIgnored(*this)) return;
    if (BuildManagerScr* bm = _buildManager.get(); bm && input().pointerDown()) {
        bm->awaitTap(*this);
        return;
    }
    placeChosen();
}

void CellLevelEditorScr::KeyPress() {
    // The pointer may rest anywhere (over the palette): only the panel and the lock hold.
    if (!pressIgnored(*this, false)) placeChosen();
}

void CellLevelEditorScr::tapped() {
    if (!pressIgnored(*this)) placeChosen();
}

void CellLevelEditorScr::placeChosen() {
    BuildManagerScr* bm = _buildManager.get();
    if (!bm) {
        log().error("EDITOR: " + logBracket() + " no BuildManagerScr in the scene; the press places nothing");
        return;
    }
    const int route = bm->_wayPointType;
    const bool routeKnown = route >= 1 && route <= 3;
    const bool wayPoint = bm->isWayPointChosen();
    const bool spawnPoint = bm->isSpawnPointChosen();

    if (hasBuilding() && !wayPoint && !spawnPoint) {
        ShowRotateOrDestroyBuildingPanel();
        return;
    }
    if (wayPoint && CanSpawnWayPoint) {
        log().info("WATPOINT");
        if (routeKnown && slotEmpty(static_cast<size_t>(route))) placeWayPoint(*bm, route);
        return;
    }
    if (spawnPoint && CanSpawnSpawnPoint) {
        if (routeKnown && !bm->hasSpawnPoint(route)) placeSpawnPoint(*bm, route);
        return;
    }
    if (bm->_buildingToBuild && !wayPoint && !spawnPoint) placeBuilding(bm->_buildingToBuild);
}

// =============================================================================================
// [SECTION] placing
// =============================================================================================

void CellLevelEditorScr::placeBuilding(const TemplateRef& building) {
    const Vec3 at = placement();
    // The template's own local placement applies under the cell; then it stands on the cell.
    GameObject& clone = scene().instantiate(*building.root, &gameObject(), false);
    clone.transform().setPosition(at);
    SelfBuilding = clone.ref();
    CanSpawnSpawnPoint = true;
    CanSpawnWayPoint = true;
}

void CellLevelEditorScr::placeWayPoint(BuildManagerScr& bm, int route) {
    GameObject* parent = routeParent(route);
    if (!parent || !bm.WayPointPrefab) {
        log().error(
            "EDITOR: " + logBracket() + " " +
            (parent ? "BuildManagerScr.WayPointPrefab is not set" : "no route parent \"WayPoints" + std::to_string(route - 1) + "\"") +
            "; no waypoint placed");
        return;
    }
    // The newest waypoint is the route's last child: enemies walk them in the order placed.
    GameObject& clone = scene().instantiate(*bm.WayPointPrefab.root, parent, false);
    turnFlag(clone, route);
    SelfFlag[static_cast<size_t>(route)] = clone.ref();
    clone.transform().setPosition(placement());
}

void CellLevelEditorScr::placeSpawnPoint(BuildManagerScr& bm, int route) {
    GameObject* parent = SpawnPointParent.get();
    if (!parent || !bm.SpawnPointPrefab || SelfFlag.size() <= kSpawnSlot) {
        log().error("EDITOR: " + logBracket() + " " +
                    (!parent                ? "no object \"SpawnPointParent\""
                     : !bm.SpawnPointPrefab ? "BuildManagerScr.SpawnPointPrefab is not set"
                                            : "SelfFlag has no slots") +
                    "; no spawn point placed");
        return;
    }
    log().info("SPAWNPOINT");
    // Spawn points stand in the order of placement, whatever their routes: the wave panel
    // pairs its groups with them in that order.
    GameObject& clone = scene().instantiate(*bm.SpawnPointPrefab.root, parent, false);
    *bm.spawnMark(route) = true;
    log().info(std::to_string(route));
    clone.transform().setPosition(placement());
    turnFlag(clone, route);
    clone.setName(clone.name() + std::to_string(route - 1));
    // An earlier spawn point of another route on this cell stays on the board, unreferenced.
    SelfFlag[kSpawnSlot] = clone.ref();
}

// =============================================================================================
// [SECTION] the rotate-or-remove panel's operations
// =============================================================================================

void CellLevelEditorScr::ShowRotateOrDestroyBuildingPanel() {
    if (!RotateOrDestroyBuildingPref) {
        log().error("EDITOR: " + logBracket() + " CellLevelEditorScr.RotateOrDestroyBuildingPref is not set");
        return;
    }
    GameObject* canvas = scene().find("Canvas");
    if (!canvas) {
        log().error("EDITOR: " + logBracket() + " no active object \"Canvas\" to open the rotate-or-remove panel under");
        return;
    }
    GameObject& panel = scene().instantiate(*RotateOrDestroyBuildingPref.root, canvas, false);
    auto* p = panel.getComponent<RotateOrRemoveBuildingScr>();
    if (!p) {
        // A panel that cannot act would block every cell for good.
        log().error("EDITOR: " + logBracket() + " the rotate-or-remove panel template has no RotateOrRemoveBuildingScr");
        scene().destroy(panel);
        return;
    }
    p->SelfCellLE = gameObject().refTo(this);
}

void CellLevelEditorScr::RotateBuilding() {
    GameObject* building = SelfBuilding.get();
    if (!building) return;
    // Kept within 0..360, so four turns bring the piece back to where it was.
    const float turned = std::fmod(building->transform().localRotation() + 90.f, 360.f);
    building->transform().setLocalRotation(turned < 0 ? turned + 360.f : turned);
}

void CellLevelEditorScr::DestroyFlag() {
    BuildManagerScr* bm = _buildManager.get();
    for (size_t slot = 0; slot < SelfFlag.size(); ++slot) {
        GameObject* flag = SelfFlag[slot].get();
        if (!flag || flag->isDestroying()) continue;
        // The route whose spawn point goes is free again; its name says which one it is.
        if (slot == kSpawnSlot && bm)
            if (bool* mark = bm->spawnMark(spawnPointRoute(*flag))) *mark = false;
        scene().destroy(*flag);
    }
}

void CellLevelEditorScr::DestroyBuilding() {
    if (!SelfFlag.empty()) DestroyFlag();
    if (GameObject* building = SelfBuilding.get()) scene().destroy(*building);
    // Both marks stay set: flags can still be placed on the now empty cell.
}

void CellLevelEditorScr::describe(TypeBuilder<CellLevelEditorScr>& t) {
    t.field("BaseColor", &CellLevelEditorScr::BaseColor)
        .field("CurrColor", &CellLevelEditorScr::CurrColor)
        .field("DestroyColor", &CellLevelEditorScr::DestroyColor)
        .field("SelfBuilding", &CellLevelEditorScr::SelfBuilding)
        .field("SelfFlag", &CellLevelEditorScr::SelfFlag)
        .field("RotateOrDestroyBuildingPref", &CellLevelEditorScr::RotateOrDestroyBuildingPref)
        .field("_buildManager", &CellLevelEditorScr::_buildManager)
        .field("GameIsStarted", &CellLevelEditorScr::GameIsStarted)
        .field("CanSpawnSpawnPoint", &CellLevelEditorScr::CanSpawnSpawnPoint)
        .field("CanSpawnWayPoint", &CellLevelEditorScr::CanSpawnWayPoint)
        .field("FirstTypeOfWayPoint", &CellLevelEditorScr::FirstTypeOfWayPoint)
        .field("SecondTypeOfWayPoint", &CellLevelEditorScr::SecondTypeOfWayPoint)
        .field("ThirdTypeOfWayPoint", &CellLevelEditorScr::ThirdTypeOfWayPoint)
        .field("SpawnPointParent", &CellLevelEditorScr::SpawnPointParent)
        .method("CustomOnMouseDown", &CellLevelEditorScr::CustomOnMouseDown)
        .method("KeyPress", &CellLevelEditorScr::KeyPress)
        .method("ShowRotateOrDestroyBuildingPanel", &CellLevelEditorScr::ShowRotateOrDestroyBuildingPanel)
        .method("RotateBuilding", &CellLevelEditorScr::RotateBuilding)
        .method("DestroyBuilding", &CellLevelEditorScr::DestroyBuilding)
        .method("DestroyFlag", &CellLevelEditorScr::DestroyFlag);
}

} // namespace gh
