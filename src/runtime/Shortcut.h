#pragma once
// The keys of a control: the keyboard key and the pad button that press it as Enter would,
// while it is in the panel on top (NavigationSystem), and the small labels that show them on
// the control while the keyboard or a pad is in use. A control whose keys the game reads
// itself (the battle's speed: F, 1 to 3 and the shoulder buttons) gives only the labels.
//
// A control bound to the pad's B closes its panel: the panel that holds one is the panel on
// top, whose controls alone take the focus and the shortcuts.

#include "runtime/Component.h"
#include "runtime/Input.h"

#include <optional>
#include <string>

namespace gh {

template <class T> class TypeBuilder;

class Shortcut : public Component {
public:
    std::string key;         // the name of the key that presses the control ("u", "1"); "" for none
    std::string pad;         // the name of the pad button that presses it ("y", "b"); "" for none
    std::string keyLabel;    // shown instead of the key's cap; "" shows the key's cap
    std::string padLabel;    // shown instead of the pad button's cap
    bool focusFirst = false; // takes the focus when its screen or panel comes up

    [[nodiscard]] std::optional<Key> boundKey() const { return key.empty() ? std::nullopt : keyNamed(key); }
    [[nodiscard]] std::optional<PadButton> boundPad() const { return pad.empty() ? std::nullopt : padButtonNamed(pad); }
    /// The label shown while this kind of input is in use ("" for none).
    [[nodiscard]] std::string labelFor(InputDevice device) const;
    /// True when the pad's B presses the control: it closes its panel.
    [[nodiscard]] bool closesPanel() const { return boundPad() == PadButton::B; }

    void awake() override;
    static void describe(TypeBuilder<Shortcut>& t);
};

} // namespace gh
