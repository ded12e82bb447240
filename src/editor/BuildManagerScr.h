#pragma once
// The editor's build state: what the palette has chosen to place next, the route that goes
// with a chosen waypoint or spawn point, the templates of everything that can be placed, and
// the marks that allow one spawn point per route. One per editor scene, reached through
// Instance; a scene that holds one is the editor scene.
//
// It also follows a pointer press on a board cell until its release: the cell acts only on a
// tap. A press that moves further than the camera's pan threshold, or becomes a pinch, moved
// or zoomed the view and places nothing, so that looking around the board leaves no stray
// piece behind.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class CellLevelEditorScr;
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

    /// A press of the pointer went down on this cell this frame: the cell's press runs at the
    /// release if the press was a tap. A press still waiting at a new one is settled first.
    void awaitTap(CellLevelEditorScr& cell);
    /// The cell whose press waits for its release, or nullptr.
    [[nodiscard]] CellLevelEditorScr* waitingCell() const { return tapCell_.get(); }

    void awake() override;
    void update() override;
    void onDestroy() override;
    static void describe(TypeBuilder<BuildManagerScr>& t);

private:
    /// Share of the screen's height a press may travel and still be a tap: the camera zoom's
    /// pan threshold where the scene has one.
    [[nodiscard]] float tapTravel() const;
    /// Follows the waiting press through this frame's input; acts or drops it at the release.
    void followTap();

    Ref<CellLevelEditorScr> tapCell_;
    Vec2 tapAt_{};
    bool tapBegan_ = false; // the waiting press went down this frame
};

} // namespace gh
