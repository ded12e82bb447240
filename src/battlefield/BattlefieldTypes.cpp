#include "battlefield/BattlefieldTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerBattlefieldTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
