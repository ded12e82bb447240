/*
 * Turns a control's key and pad button names into the labels shown on it, and reports names that
 * match nothing when the component awakes. Both look the names up afresh through boundKey() and
 * boundPad(), so a name changed later shows in the next label.
 */
#include "runtime/Shortcut.h"

#include "runtime/Log.h"
#include "runtime/TypeRegistry.h"

namespace gh {

std::string Shortcut::labelFor(InputDevice device) const {
    if (device == InputDevice::Keyboard) {
        if (!keyLabel.empty()) return keyLabel;
        std::optional<Key> k = boundKey();
        return k ? std::string(keyCap(*k)) : std::string();
    }
    if (device == InputDevice::Pad) {
        if (!padLabel.empty()) return padLabel;
        std::optional<PadButton> b = boundPad();
        return b ? std::string(padButtonCap(*b)) : std::string();
    }
    return {};
}

void Shortcut::awake() {
    // An empty name means the control has no key, so only a name that was given and not recognised
    // is logged.
    if (!key.empty() && !boundKey())
        log().error("INPUT: " + logBracket() + " Shortcut.key \"" + key + "\" names no key; the control has no key");
    if (!pad.empty() && !boundPad())
        log().error("INPUT: " + logBracket() + " Shortcut.pad \"" + pad + "\" names no pad button; the control has no pad button");
}

void Shortcut::describe(TypeBuilder<Shortcut>& t) {
    t.field("key", &Shortcut::key)
        .field("pad", &Shortcut::pad)
        .field("keyLabel", &Shortcut::keyLabel)
        .field("padLabel", &Shortcut::padLabel)
        .field("focusFirst", &Shortcut::focusFirst);
}

} // namespace gh
