#pragma once
// Registers the runtime's own components (Transform is built in) for scene files.

namespace gh {
class TypeRegistry;
void registerPlatformTypes(TypeRegistry& registry);
} // namespace gh
