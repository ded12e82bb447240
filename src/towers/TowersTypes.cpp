#include "towers/TowersTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerTowersTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
