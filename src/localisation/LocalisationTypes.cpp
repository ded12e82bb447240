/*
 * Enters the five localisation components in the type registry, each under its own class name.
 */
#include "localisation/LocalisationTypes.h"

#include "localisation/ChangeLanguageScr.h"
#include "localisation/LangsList.h"
#include "localisation/LanguageButtonScr.h"
#include "localisation/TextTranslator.h"
#include "localisation/TutorTranslatorTextScr.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void registerLocalisationTypes(TypeRegistry& registry) {
    // The string is the registered name, kept apart from the C++ type: renaming a class does not
    // change it, and a new component needs its own line.
    registerType<LangsList>(registry, "LangsList");
    registerType<TextTranslator>(registry, "TextTranslator");
    registerType<ChangeLanguageScr>(registry, "ChangeLanguageScr");
    registerType<LanguageButtonScr>(registry, "LanguageButtonScr");
    registerType<TutorTranslatorTextScr>(registry, "TutorTranslatorTextScr");
}

} // namespace gh
