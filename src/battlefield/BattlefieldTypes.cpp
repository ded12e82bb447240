#include "battlefield/BattlefieldTypes.h"

#include "battlefield/LevelManager.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerBattlefieldTypes(TypeRegistry& registry) {
    auto b = registry.add<LevelManager>("LevelManager");
    LevelManager::describe(b);
}

} // namespace gh
