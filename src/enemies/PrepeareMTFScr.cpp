/*
 * Accepts a unit name through the registered method WriteMTF and does nothing with it.
 */
#include "enemies/PrepeareMTFScr.h"

#include "runtime/TypeRegistry.h"

namespace gh {

void PrepeareMTFScr::WriteMTF(const std::string& mtfUnit) { (void)mtfUnit; }

void PrepeareMTFScr::describe(TypeBuilder<PrepeareMTFScr>& t) { t.method("WriteMTF", &PrepeareMTFScr::WriteMTF); }

} // namespace gh
