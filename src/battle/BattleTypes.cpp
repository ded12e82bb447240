#include "battle/BattleTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerBattleTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
