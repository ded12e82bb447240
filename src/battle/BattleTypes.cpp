#include "battle/BattleTypes.h"

#include "battle/AdsCore.h"
#include "battle/GameManagerScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerBattleTypes(TypeRegistry& registry) {
    {
        auto b = registry.add<GameManagerScr>("GameManagerScr");
        GameManagerScr::describe(b);
    }
    {
        auto b = registry.add<AdsCore>("AdsCore");
        AdsCore::describe(b);
    }
}

} // namespace gh
