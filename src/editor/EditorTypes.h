#pragma once
// Registration of the level editor's components.

namespace gh {

class TypeRegistry;
void registerEditorTypes(TypeRegistry& registry);

} // namespace gh
