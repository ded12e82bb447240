#pragma once
// The mark on a language control: while its language is the one in use, its mark shows (a bar
// under the name) and the name takes the active colour, so the player sees which is on.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class LanguageButtonScr : public Component {
public:
    int language = 0;     // the language number this control switches to (0 English, 1 Russian)
    Ref<GameObject> mark; // shown while the language is in use
    Ref<Label> label;     // the language's name
    Color activeTextColor{1, 0.82f, 0.3f, 1};

    [[nodiscard]] bool isActive() const;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<LanguageButtonScr>& t);

private:
    Color restingTextColor_{1, 1, 1, 1};
    int shown_ = -1; // the state last shown: -1 none yet, 0 resting, 1 active
};

} // namespace gh
