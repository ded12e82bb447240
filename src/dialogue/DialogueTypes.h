#pragma once
// Registers the components of this subsystem for scene files, the dump and the runner.

namespace gh {
class TypeRegistry;
void registerDialogueTypes(TypeRegistry& registry);
} // namespace gh
