/*
 * Makes the catalogue component known to the type registry by name.
 */
#include "core/CoreTypes.h"

#include "core/GameControllerScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void registerCoreTypes(TypeRegistry& registry) { registerType<GameControllerScr>(registry, "GameControllerScr"); }

} // namespace gh
