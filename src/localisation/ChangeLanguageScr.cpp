#include "localisation/ChangeLanguageScr.h"

#include "core/PrefKeys.h"
#include "localisation/LangsList.h"
#include "runtime/Engine.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
bool isRussianLocale(const std::string& id) { return id.rfind("ru", 0) == 0; }
} // namespace

void ChangeLanguageScr::start() {
    // First run: the system language decides and is stored; later runs restore the choice.
    // Any other stored name leaves the language as it is.
    if (prefs().getString(PrefKeys::Language).empty())
        ChangeLanguage(isRussianLocale(engine().systemLanguage()) ? Language::Russian : Language::English);
    if (prefs().getString(PrefKeys::Language) == "English") ChangeLanguage(Language::English);
    if (prefs().getString(PrefKeys::Language) == "Russian") ChangeLanguage(Language::Russian);
}

void ChangeLanguageScr::ChangeLanguage(int idOfLangue) {
    LangsList::SetLanguage(idOfLangue, false);
    const char* name = idOfLangue == Language::English ? "English" : idOfLangue == Language::Russian ? "Russian" : "WhatIsTis???";
    prefs().setString(PrefKeys::Language, name);
    prefs().flush(); // saved at once; the same language again writes nothing
}

void ChangeLanguageScr::describe(TypeBuilder<ChangeLanguageScr>& t) { t.method("ChangeLanguage", &ChangeLanguageScr::ChangeLanguage); }

} // namespace gh
