#include "enemies/EnemiesTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerEnemiesTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
