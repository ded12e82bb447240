#pragma once
// The language switch: applies the stored language when the scene starts (on the very first
// run the system language decides) and switches on a press of a language control.

#include "runtime/Component.h"

namespace gh {

template <class T> class TypeBuilder;

class ChangeLanguageScr : public Component {
public:
    /// Switches to language `idOfLangue` (0 English, 1 Russian) and stores its name.
    void ChangeLanguage(int idOfLangue);

    void start() override;

    static void describe(TypeBuilder<ChangeLanguageScr>& t);
};

} // namespace gh
