#include "core/CoreTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerCoreTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
