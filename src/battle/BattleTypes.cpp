#include "battle/BattleTypes.h"

#include "battle/GameManagerScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerBattleTypes(TypeRegistry& registry) {
    auto b = registry.add<GameManagerScr>("GameManagerScr");
    GameManagerScr::describe(b);
}

} // namespace gh
