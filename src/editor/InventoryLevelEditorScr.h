#pragma once
// The editor's palette: the operations its buttons call to choose what to place next, and
// RemoveAllBuildings, which clears the board.

#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class BuildManagerScr;

template <class T> class TypeBuilder;

class InventoryLevelEditorScr : public Component {
public:
    Ref<BuildManagerScr> _buildManager;
    Ref<GameObject> FirstWayPointParent;  // "WayPoints0"
    Ref<GameObject> SecondWayPointParent; // "WayPoints1"
    Ref<GameObject> ThirdWayPointParent;  // "WayPoints2"
    Ref<GameObject> SpawnPointParent;     // "SpawnPointParent"

    void PurchaseNull();
    void PurchaseTowerPlacement();
    /// Chooses the piece set as SecondRoadLinePrefab (the two straight-road buttons are crossed).
    void PurchaseFirstLineRoad();
    /// Chooses the piece set as FirstRoadLinePrefab.
    void PurchaseSecondLineRoad();
    void PurchaseRotatedRoad();
    void PurchaseTRoad();
    void PurchaseXRoad();
    void PurchaseWayPointsForEnemy(int type);
    void PurchaseFirstSpawnPointsForEnemy(int type);
    void PurchaseSecondSpawnPointsForEnemy(int type);
    void PurchaseThirdSpawnPointsForEnemy(int type);
    void RemoveAllBuildings();

    void start() override;
    static void describe(TypeBuilder<InventoryLevelEditorScr>& t);

private:
    /// The build state, or nullptr with one log line naming the operation.
    BuildManagerScr* buildState(const char* operation);
    void choose(const char* operation, TemplateRef BuildManagerScr::*which);
    void chooseSpawnPoint(const char* operation, int ownRoute, int type);
};

} // namespace gh
