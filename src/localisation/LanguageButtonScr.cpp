#include "localisation/LanguageButtonScr.h"

#include "localisation/LangsList.h"
#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

namespace gh {

bool LanguageButtonScr::isActive() const { return LangsList::currLang == language; }

void LanguageButtonScr::start() {
    if (Label* l = label.get()) restingTextColor_ = l->color;
    update();
}

void LanguageButtonScr::update() {
    // The language changes on a press anywhere in the menu; the looks follow only on a change.
    const int active = isActive() ? 1 : 0;
    if (active == shown_) return;
    shown_ = active;
    if (GameObject* m = mark.get()) m->setActive(active == 1);
    if (Label* l = label.get()) l->color = active ? activeTextColor : restingTextColor_;
}

void LanguageButtonScr::describe(TypeBuilder<LanguageButtonScr>& t) {
    t.field("language", &LanguageButtonScr::language)
        .field("mark", &LanguageButtonScr::mark)
        .field("label", &LanguageButtonScr::label)
        .field("activeTextColor", &LanguageButtonScr::activeTextColor);
}

} // namespace gh
