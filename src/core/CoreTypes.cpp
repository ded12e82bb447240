#include "core/CoreTypes.h"

#include "core/GameControllerScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

void registerCoreTypes(TypeRegistry& registry) {
    auto b = registry.add<GameControllerScr>("GameControllerScr");
    GameControllerScr::describe(b);
}

} // namespace gh
