#pragma once
// The keys of the battle, listed on a desktop's pause panel: the pad's while a pad is the
// input in use, else the keyboard's (the mouse's player finds them there); a phone shows none.

#include "runtime/Component.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class KeysHelpScr : public Component {
public:
    Ref<GameObject> keyboard; // the keyboard's list
    Ref<GameObject> pad;      // the pad's list

    void update() override;
    static void describe(TypeBuilder<KeysHelpScr>& t);
};

} // namespace gh
