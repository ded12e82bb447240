#pragma once
// Registers every component type of the runtime and the game (once per process).

namespace gh {
void registerAllTypes();
} // namespace gh
