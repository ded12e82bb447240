#include "enemies/MTFbtnScr.h"

#include "platform/TypeRegistry.h"

namespace gh {

void MTFbtnScr::start() {}
void MTFbtnScr::GoMTF() {}

void MTFbtnScr::describe(TypeBuilder<MTFbtnScr>& t) { t.field("MTFUnit", &MTFbtnScr::MTFUnit).method("GoMTF", &MTFbtnScr::GoMTF); }

} // namespace gh
