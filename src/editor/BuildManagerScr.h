#pragma once
// The editor's build state: what the palette has chosen to place next, the route that goes
// with a chosen waypoint or spawn point, the templates of everything that can be placed, and
// the marks that allow one spawn point per route. One per editor scene, reached through
// Instance; a scene that holds one is the editor scene.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

namespace gh {

template <class T> class TypeBuilder;

class BuildManagerScr : public Component {
public:
    /// The registered build state of the scene; set when the first one is created.
    static inline Ref<BuildManagerScr> Instance;

    TemplateRef _buildingToBuild; // the chosen thing, or none
    int _wayPointType = 0;        // route of the chosen waypoint or spawn point: 1, 2 or 3 (0: none yet)

    // Buildings: the tower place and five road pieces.
    TemplateRef TowerPlacementPrefab;
    TemplateRef FirstRoadLinePrefab;
    TemplateRef SecondRoadLinePrefab;
    TemplateRef RotatedRoadPrefab;
    TemplateRef TRoadPrefab;
    TemplateRef XRoadPrefab;
    // Flags: placed under their route's parent, never under a cell.
    TemplateRef SpawnPointPrefab;
    TemplateRef WayPointPrefab;

    bool FirstSpawnPointSpawned = false;
    bool SecondSpawnPointSpawned = false;
    bool ThirdSpawnPointSpawned = false;

    [[nodiscard]] TemplateRef GetBuildingToBuild() const { return _buildingToBuild; }
    void SetBuildingToBuild(TemplateRef building) { _buildingToBuild = std::move(building); }
    [[nodiscard]] int GetWayPointType() const { return _wayPointType; }
    void SetWayPointType(int type) { _wayPointType = type; }

    /// The spawn mark of route 1, 2 or 3; nullptr for any other number.
    [[nodiscard]] bool* spawnMark(int route);
    [[nodiscard]] bool hasSpawnPoint(int route) {
        const bool* mark = spawnMark(route);
        return mark && *mark;
    }
    /// The chosen template is a flag (waypoint or spawn point) rather than a building.
    [[nodiscard]] bool isWayPointChosen() const { return _buildingToBuild && _buildingToBuild == WayPointPrefab; }
    [[nodiscard]] bool isSpawnPointChosen() const { return _buildingToBuild && _buildingToBuild == SpawnPointPrefab; }

    void awake() override;
    void onDestroy() override;
    static void describe(TypeBuilder<BuildManagerScr>& t);
};

} // namespace gh
