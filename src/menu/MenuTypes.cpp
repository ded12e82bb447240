#include "menu/MenuTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerMenuTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
