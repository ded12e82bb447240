#include "localisation/LocalisationTypes.h"

#include "localisation/ChangeLanguageScr.h"
#include "localisation/LangsList.h"
#include "localisation/TextTranslator.h"
#include "localisation/TutorTranslatorTextScr.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
template <class T> void add(TypeRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    T::describe(b);
}
} // namespace

void registerLocalisationTypes(TypeRegistry& registry) {
    add<LangsList>(registry, "LangsList");
    add<TextTranslator>(registry, "TextTranslator");
    add<ChangeLanguageScr>(registry, "ChangeLanguageScr");
    add<TutorTranslatorTextScr>(registry, "TutorTranslatorTextScr");
}

} // namespace gh
