#include "battle/KeysHelpScr.h"

#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void KeysHelpScr::update() {
    // A desktop lists the keyboard's keys to the mouse's player too, to be found; a phone's
    // pause panel has no room for them, and its player has no keyboard.
    const bool pad = input().device() == InputDevice::Pad;
    const bool desktop = !engine().isPhoneLayout();
    for (auto [list, shown] : {std::pair{keyboard.get(), desktop && !pad}, std::pair{this->pad.get(), desktop && pad}})
        if (list && list->activeSelf() != shown) list->setActive(shown);
}

void KeysHelpScr::describe(TypeBuilder<KeysHelpScr>& t) { t.field("keyboard", &KeysHelpScr::keyboard).field("pad", &KeysHelpScr::pad); }

} // namespace gh
