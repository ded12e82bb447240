/*
 * Turns the palette's button presses into a pending choice on the shared build state. Each
 * Purchase operation stores a template in _buildingToBuild, and those for waypoints and spawn
 * points also store a route in _wayPointType; nothing is placed here. All of them reach the build
 * state through buildState(), which depends on start() having filled _buildManager.
 * RemoveAllBuildings works on the scene itself and then resets the spawn-point marks, so that the
 * routes can be chosen again.
 */
#include "editor/InventoryLevelEditorScr.h"

#include "editor/BuildManagerScr.h"
#include "editor/CellLevelEditorScr.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// Taken once the scene starts: every build state has registered itself by then.
void InventoryLevelEditorScr::start() { _buildManager = BuildManagerScr::Instance; }

// Callers must test the result: on nullptr the error is already logged and the operation simply
// does nothing more with the build state.
BuildManagerScr* InventoryLevelEditorScr::buildState(const char* operation) {
    BuildManagerScr* bm = _buildManager.get();
    if (!bm) log().error("EDITOR: " + logBracket() + " " + operation + ": no BuildManagerScr in the scene");
    return bm;
}

// =============================================================================================
// [SECTION] choosing
// =============================================================================================

void InventoryLevelEditorScr::choose(const char* operation, TemplateRef BuildManagerScr::*which) {
    // The pointer to member names which template field to read, so the field is looked up at the
    // moment of the press and a template replaced in the build state is picked up.
    if (BuildManagerScr* bm = buildState(operation)) bm->_buildingToBuild = bm->*which;
}

void InventoryLevelEditorScr::PurchaseNull() {
    // An empty template stands for no choice. _wayPointType keeps its last value.
    if (BuildManagerScr* bm = buildState("PurchaseNull")) bm->_buildingToBuild = {};
}

// The string passed along serves only the error line; the member pointer decides what is chosen.
void InventoryLevelEditorScr::PurchaseTowerPlacement() { choose("PurchaseTowerPlacement", &BuildManagerScr::TowerPlacementPrefab); }
void InventoryLevelEditorScr::PurchaseFirstLineRoad() { choose("PurchaseFirstLineRoad", &BuildManagerScr::SecondRoadLinePrefab); }
void InventoryLevelEditorScr::PurchaseSecondLineRoad() { choose("PurchaseSecondLineRoad", &BuildManagerScr::FirstRoadLinePrefab); }
void InventoryLevelEditorScr::PurchaseRotatedRoad() { choose("PurchaseRotatedRoad", &BuildManagerScr::RotatedRoadPrefab); }
void InventoryLevelEditorScr::PurchaseTRoad() { choose("PurchaseTRoad", &BuildManagerScr::TRoadPrefab); }
void InventoryLevelEditorScr::PurchaseXRoad() { choose("PurchaseXRoad", &BuildManagerScr::XRoadPrefab); }

// Unlike the spawn points, waypoints have no mark to test, so a route can be chosen again and
// again. The number is stored as given, without a range check.
void InventoryLevelEditorScr::PurchaseWayPointsForEnemy(int type) {
    if (BuildManagerScr* bm = buildState("PurchaseWayPointsForEnemy")) {
        bm->_buildingToBuild = bm->WayPointPrefab;
        bm->_wayPointType = type;
    }
}

// Each spawn-point button tests the mark of its own route, whatever route number it passes.
void InventoryLevelEditorScr::chooseSpawnPoint(const char* operation, int ownRoute, int type) {
    BuildManagerScr* bm = buildState(operation);
    // A route that already has its spawn point leaves the previous choice untouched instead of
    // clearing it, so the next press on a cell still places whatever was chosen before.
    if (!bm || bm->hasSpawnPoint(ownRoute)) return;
    bm->_buildingToBuild = bm->SpawnPointPrefab;
    bm->_wayPointType = type;
}

void InventoryLevelEditorScr::PurchaseFirstSpawnPointsForEnemy(int type) { chooseSpawnPoint("PurchaseFirstSpawnPointsForEnemy", 1, type); }
void InventoryLevelEditorScr::PurchaseSecondSpawnPointsForEnemy(int type) {
    chooseSpawnPoint("PurchaseSecondSpawnPointsForEnemy", 2, type);
}
void InventoryLevelEditorScr::PurchaseThirdSpawnPointsForEnemy(int type) { chooseSpawnPoint("PurchaseThirdSpawnPointsForEnemy", 3, type); }

// =============================================================================================
// [SECTION] clearing the board
// =============================================================================================

void InventoryLevelEditorScr::RemoveAllBuildings() {
    // Goes through the cells for their buildings, since waypoints and spawn points hang under
    // their own parents and are cleared separately below.
    for (CellLevelEditorScr* cell : scene().findAll<CellLevelEditorScr>(true))
        if (GameObject* building = cell->SelfBuilding.get()) scene().destroy(*building);
    // Destroyed children stay in place until the end of the frame, so each index is visited
    // exactly once.
    for (const Ref<GameObject>* parent : {&FirstWayPointParent, &SecondWayPointParent, &ThirdWayPointParent, &SpawnPointParent})
        if (GameObject* p = parent->get())
            for (size_t i = 0; i < p->childCount(); ++i)
                scene().destroy(*p->child(i));
    // Without this reset chooseSpawnPoint() would go on refusing the routes whose spawn points
    // have just been destroyed. If the build state is missing, the board is still cleared and only
    // the marks are left out.
    if (BuildManagerScr* bm = buildState("RemoveAllBuildings"))
        bm->FirstSpawnPointSpawned = bm->SecondSpawnPointSpawned = bm->ThirdSpawnPointSpawned = false;
}

// Registers the fields and the button operations by name. The private helpers are left out, so
// they cannot be reached through these names.
void InventoryLevelEditorScr::describe(TypeBuilder<InventoryLevelEditorScr>& t) {
    t.field("_buildManager", &InventoryLevelEditorScr::_buildManager)
        .field("FirstWayPointParent", &InventoryLevelEditorScr::FirstWayPointParent)
        .field("SecondWayPointParent", &InventoryLevelEditorScr::SecondWayPointParent)
        .field("ThirdWayPointParent", &InventoryLevelEditorScr::ThirdWayPointParent)
        .field("SpawnPointParent", &InventoryLevelEditorScr::SpawnPointParent)
        .method("PurchaseNull", &InventoryLevelEditorScr::PurchaseNull)
        .method("PurchaseTowerPlacement", &InventoryLevelEditorScr::PurchaseTowerPlacement)
        .method("PurchaseFirstLineRoad", &InventoryLevelEditorScr::PurchaseFirstLineRoad)
        .method("PurchaseSecondLineRoad", &InventoryLevelEditorScr::PurchaseSecondLineRoad)
        .method("PurchaseRotatedRoad", &InventoryLevelEditorScr::PurchaseRotatedRoad)
        .method("PurchaseTRoad", &InventoryLevelEditorScr::PurchaseTRoad)
        .method("PurchaseXRoad", &InventoryLevelEditorScr::PurchaseXRoad)
        .method("PurchaseWayPointsForEnemy", &InventoryLevelEditorScr::PurchaseWayPointsForEnemy)
        .method("PurchaseFirstSpawnPointsForEnemy", &InventoryLevelEditorScr::PurchaseFirstSpawnPointsForEnemy)
        .method("PurchaseSecondSpawnPointsForEnemy", &InventoryLevelEditorScr::PurchaseSecondSpawnPointsForEnemy)
        .method("PurchaseThirdSpawnPointsForEnemy", &InventoryLevelEditorScr::PurchaseThirdSpawnPointsForEnemy)
        .method("RemoveAllBuildings", &InventoryLevelEditorScr::RemoveAllBuildings);
}

} // namespace gh
