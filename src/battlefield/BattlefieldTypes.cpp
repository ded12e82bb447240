/*
 * Enters the battlefield's components in the type registry, each under its class name; a new
 * component needs its header and a line of its own here.
 */
#include "battlefield/BattlefieldTypes.h"

#include "battlefield/CameraControllerScr.h"
#include "battlefield/CameraZoomScr.h"
#include "battlefield/CellCursorScr.h"
#include "battlefield/LevelManager.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void registerBattlefieldTypes(TypeRegistry& registry) {
    registerType<LevelManager>(registry, "LevelManager");
    registerType<CameraControllerScr>(registry, "CameraControllerScr");
    registerType<CameraZoomScr>(registry, "CameraZoomScr");
    registerType<CellCursorScr>(registry, "CellCursorScr");
}

} // namespace gh
