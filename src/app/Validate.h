#pragma once
// `gridhold --validate`: loads every shipped template and scene (and runs each scene's first
// frame) and reports every error line: unknown fields, unresolved references, missing resources.

#include <iosfwd>

namespace gh {
class Engine;
/// Returns the number of error lines found.
int validateAll(Engine& engine, std::ostream& out);
} // namespace gh
