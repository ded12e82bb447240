/*
 * Copies an enemy template into each group panel every frame, chosen by the route of the spawn
 * point with the panel's index, so a changed spawn point shows up on the next update.
 */
#include "editor/GroupRouteScr.h"

#include "editor/CellLevelEditorScr.h"
#include "editor/DropDownMenuScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void GroupRouteScr::update() {
    GameObject* parent = SpawnPointParent.get();
    if (!parent) return;
    for (size_t i = 0; i < _panels.size(); ++i) {
        DropDownMenuScr* panel = _panels[i].get();
        GameObject* spawnPoint = parent->child(i);
        if (!panel || !spawnPoint) continue;
        const int route = spawnPointRoute(*spawnPoint);
        // Routes count from 1 and the list from 0; without a matching template the panel keeps its
        // present one.
        if (route >= 1 && static_cast<size_t>(route) <= RouteEnemies.size() && RouteEnemies[static_cast<size_t>(route - 1)])
            panel->Enemy = RouteEnemies[static_cast<size_t>(route - 1)];
    }
}

void GroupRouteScr::describe(TypeBuilder<GroupRouteScr>& t) {
    t.field("_panels", &GroupRouteScr::_panels)
        .field("SpawnPointParent", &GroupRouteScr::SpawnPointParent)
        .field("RouteEnemies", &GroupRouteScr::RouteEnemies);
}

} // namespace gh
