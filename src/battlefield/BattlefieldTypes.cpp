#include "battlefield/BattlefieldTypes.h"

#include "battlefield/LevelManager.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerBattlefieldTypes(TypeRegistry& registry) { registerType<LevelManager>(registry, "LevelManager"); }

} // namespace gh
