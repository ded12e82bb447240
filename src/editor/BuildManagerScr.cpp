#include "editor/BuildManagerScr.h"

#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace gh {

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
