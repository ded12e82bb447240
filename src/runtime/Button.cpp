/*
 * Turns a button's state into a tint and a click into calls of its bound methods. The pointer
 * callbacks set the flags that stateTint() reads.
 */
#include "runtime/Button.h"

#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/TypeRegistry.h"

namespace gh {

Color Button::stateTint() const {
    // The first match wins, so a pressed button that is also hovered shows pressedColor.
    if (!interactable) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::onPointerClick() {
    // The inherited onSubmit() also arrives here, so this check covers it too.
    if (!interactable || !isActiveAndEnabled()) return;
    invokeBindings(onClick, nullptr, log());
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .method("Click", &Button::onPointerClick);
}

} // namespace gh
