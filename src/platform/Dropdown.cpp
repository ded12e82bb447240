/*
 * Keeps the chosen index inside the option list and copies the matching text to the caption.
 * Clicks and outside callers both change it through setValue, which leaves the clamping to
 * setValueWithoutNotify and adds the bindings. The click test takes its entry areas from
 * optionRect, so an entry reacts exactly where optionRect places it.
 */
#include "platform/Dropdown.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace gh {

void Dropdown::start() { refreshCaption(); }

void Dropdown::setValueWithoutNotify(int v) {
    // An empty list gives 0, not -1; with three options 7 becomes 2 and -4 becomes 0.
    int maxIndex = options.empty() ? 0 : static_cast<int>(options.size()) - 1;
    value_ = v < 0 ? 0 : (v > maxIndex ? maxIndex : v);
    refreshCaption();
}

void Dropdown::setValue(int v) {
    int before = value_;
    setValueWithoutNotify(v);
    // Compares after clamping: with three options and value 2, setValue(9) fires nothing.
    if (value_ != before && sceneOrNull()) invokeBindings(onValueChanged, value_, log());
}

void Dropdown::refreshCaption() {
    if (captionText && value_ >= 0 && static_cast<size_t>(value_) < options.size())
        captionText->text = options[static_cast<size_t>(value_)];
}

bool Dropdown::optionRect(size_t i, float& x, float& y, float& w, float& h) const {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt || !rt->laidOut) return false;
    const Rect& r = rt->screenRect;
    x = r.x;
    w = r.w;
    h = r.h;
    // y is the lower edge: a control at y 100 with height 30 puts option 0 at 70 and option 1 at
    // 40.
    y = r.y - h * static_cast<float>(i + 1);
    return true;
}

void Dropdown::onPointerClick() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (!expanded_) {
        expanded_ = true;
        return;
    }
    Vec2 p = input().pointerPosition();
    for (size_t i = 0; i < options.size(); ++i) {
        float x, y, w, h;
        if (optionRect(i, x, y, w, h) && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h) {
            // Closed before setValue, so bindings already see the list shut.
            expanded_ = false;
            setValue(static_cast<int>(i));
            return;
        }
    }
    expanded_ = false;
}

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    t.field("interactable", &Dropdown::interactable)
        .field("options", &Dropdown::options)
        .field("optionSprites", &Dropdown::optionSprites)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("captionText", &Dropdown::captionText)
        // A value given by a scene file is the starting value, not a change: bindings fire only
        // once the control is live (awake).
        .property<int>(
            "value", [](const Dropdown& d) { return d.value_; },
            [](Dropdown& d, const int& v) { d.isAwake() ? d.setValue(v) : d.setValueWithoutNotify(v); });
}

} // namespace gh
