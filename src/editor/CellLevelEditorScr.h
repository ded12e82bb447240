#pragma once
// A square of the editor grid. A press places what the palette has chosen: a building becomes
// the cell's child, a waypoint or spawn point goes to the cell's position under its route's
// parent. A press on a cell that holds a building opens the rotate-or-remove panel instead.
// A press of the pointer acts at its release, and only if it was a tap (the build state
// follows it): a drag that pans the view or a pinch that zooms it places nothing.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <vector>

namespace gh {

class BuildManagerScr;
template <class T> class TypeBuilder;

class CellLevelEditorScr : public Component {
public:
    /// Slot 0 of SelfFlag: the spawn point placed last on this cell; slots 1..3: its waypoints.
    static constexpr size_t kSpawnSlot = 0;
    static constexpr size_t kFlagSlots = 4;

    Color BaseColor{1, 1, 1, 1};          // not under the pointer
    Color CurrColor{0.75f, 1, 0.75f, 1};  // under the pointer, empty, something chosen
    Color DestroyColor{1, 0.7f, 0.7f, 1}; // under the pointer, holding a building or locked
    Ref<GameObject> SelfBuilding;
    std::vector<Ref<GameObject>> SelfFlag; // the scene gives four empty slots
    TemplateRef RotateOrDestroyBuildingPref;
    Ref<BuildManagerScr> _buildManager;
    bool GameIsStarted = false; // locks the cell
    bool CanSpawnSpawnPoint = false;
    bool CanSpawnWayPoint = false;
    Ref<GameObject> FirstTypeOfWayPoint, SecondTypeOfWayPoint, ThirdTypeOfWayPoint;
    Ref<GameObject> SpawnPointParent;

    /// A press on the cell. One made by the pointer this frame waits to be a tap; a call from
    /// code acts at once.
    void CustomOnMouseDown();
    /// The pointer's press on this cell was a tap: the press's rules run now.
    void tapped();
    /// A press from the keyboard or a pad (Enter on the highlighted cell): the press's rules,
    /// wherever the pointer rests.
    void KeyPress();
    /// The press's placing rules after its first (the pointer over UI, an open panel, a locked
    /// cell): a level read from a document is laid out through this, piece by piece.
    void placeChosen();
    void ShowRotateOrDestroyBuildingPanel();
    void RotateBuilding();
    void DestroyBuilding();
    void DestroyFlag();

    /// A building stands on the cell (and is not on its way out).
    [[nodiscard]] bool hasBuilding() const;
    /// The route parent of route 1, 2 or 3, or nullptr.
    [[nodiscard]] GameObject* routeParent(int route) const;

    void start() override;
    void onPointerEnter() override;
    void onPointerExit() override;
    void onPointerDown() override { CustomOnMouseDown(); }
    static void describe(TypeBuilder<CellLevelEditorScr>& t);

private:
    void tint(Color c);
    /// Where placed things stand: the cell's position relative to its parent, at z 0.
    [[nodiscard]] Vec3 placement() const;
    void placeBuilding(const TemplateRef& building);
    void placeWayPoint(BuildManagerScr& bm, int route);
    void placeSpawnPoint(BuildManagerScr& bm, int route);
    [[nodiscard]] bool slotEmpty(size_t slot) const;
};

/// Routes 1 and 3 turn their flags to these world angles; route 2 keeps its template's turn.
inline constexpr float kRoute1FlagDegrees = 25;
inline constexpr float kRoute3FlagDegrees = 60;

/// The route (1, 2 or 3) of a placed spawn point, read from the digit its name ends in; 0 when
/// the name ends in none of "0", "1", "2".
int spawnPointRoute(const GameObject& spawnPoint);

} // namespace gh
