#include "localisation/LocalisationTypes.h"

#include "platform/TypeRegistry.h"

namespace gh {

void registerLocalisationTypes(TypeRegistry& registry) { (void)registry; }

} // namespace gh
