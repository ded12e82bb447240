#include "towers/TowersTypes.h"

#include "platform/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerScr.h"

namespace gh {

namespace {
template <class T>
void add(TypeRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    T::describe(b);
}
} // namespace

void registerTowersTypes(TypeRegistry& registry) {
    add<CellScr>(registry, "CellScr");
    add<TowerScr>(registry, "TowerScr");
    add<ShopScr>(registry, "ShopScr");
}

} // namespace gh
