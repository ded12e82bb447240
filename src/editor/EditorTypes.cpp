/*
 * Enters the level editor's components into the type registry, each under a string equal to its
 * class name. Nothing is created here; the function only passes class and name pairs to
 * registerType.
 */
#include "editor/EditorTypes.h"

#include "editor/BuildManagerScr.h"
#include "editor/CellLevelEditorScr.h"
#include "editor/DropDownMenuScr.h"
#include "editor/GameStatsLevelEditorScr.h"
#include "editor/GroupRouteScr.h"
#include "editor/InventoryLevelEditorScr.h"
#include "editor/KeepClearScr.h"
#include "editor/LevelDraftScr.h"
#include "editor/PaletteButtonScr.h"
#include "editor/PlayerLevelsScr.h"
#include "editor/RotateOrRemoveBuildingScr.h"
#include "editor/RouteCheckScr.h"
#include "editor/RouteFlagScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

// The names are plain literals, so renaming a class doesn't rename its entry, and whatever looks a
// component up by the old string depends on it staying the same. A new editor component needs its
// header included above and a line of its own here.
void registerEditorTypes(TypeRegistry& registry) {
    registerType<BuildManagerScr>(registry, "BuildManagerScr");
    registerType<PlayerLevelsScr>(registry, "PlayerLevelsScr");
    registerType<InventoryLevelEditorScr>(registry, "InventoryLevelEditorScr");
    registerType<CellLevelEditorScr>(registry, "CellLevelEditorScr");
    registerType<RotateOrRemoveBuildingScr>(registry, "RotateOrRemoveBuildingScr");
    registerType<WaveStatsPanelScr>(registry, "WaveStatsPanelScr");
    registerType<DropDownMenuScr>(registry, "DropDownMenuScr");
    registerType<GameStatsLevelEditorScr>(registry, "GameStatsLevelEditorScr");
    registerType<PaletteButtonScr>(registry, "PaletteButtonScr");
    registerType<GroupRouteScr>(registry, "GroupRouteScr");
    registerType<RouteFlagScr>(registry, "RouteFlagScr");
    registerType<LevelDraftScr>(registry, "LevelDraftScr");
    registerType<RouteCheckScr>(registry, "RouteCheckScr");
    registerType<KeepClearScr>(registry, "KeepClearScr");
}

} // namespace gh
