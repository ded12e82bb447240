/*
 * Exposes the two monologue texts to the type builder under their member names.
 */
#include "localisation/TutorTranslatorTextScr.h"

#include "runtime/TypeRegistry.h"

namespace gh {

void TutorTranslatorTextScr::describe(TypeBuilder<TutorTranslatorTextScr>& t) {
    t.field("EngLang", &TutorTranslatorTextScr::EngLang).field("RusLang", &TutorTranslatorTextScr::RusLang);
}

} // namespace gh
