#include "runtime/Dropdown.h"

#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/RectTransform.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

void Dropdown::start() { refreshCaption(); }

void Dropdown::setValueWithoutNotify(int v) {
    int maxIndex = options.empty() ? 0 : static_cast<int>(options.size()) - 1;
    value_ = v < 0 ? 0 : (v > maxIndex ? maxIndex : v);
    refreshCaption();
}

void Dropdown::setValue(int v) {
    int before = value_;
    setValueWithoutNotify(v);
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
    w = listWidth > 0 && rt->rect.w > 0 ? listWidth * r.w / rt->rect.w : r.w;
    h = r.h;
    if (h <= 0) return false;
    // Below the control while the entries fit there, else above it; a list longer than either
    // side (entries of a finger's size on a phone) goes on in columns beside the first, on the
    // side of the control with the more room.
    const Vec2 screen = engine().screenSize();
    const int n = static_cast<int>(options.size());
    const int below = static_cast<int>(r.y / h), above = static_cast<int>((screen.y - (r.y + r.h)) / h);
    const bool down = n <= below || (n > above && below >= above);
    const int rows = std::max(1, n <= below ? n : (n <= above ? n : std::max(below, above)));
    const int row = static_cast<int>(i) % rows, column = static_cast<int>(i) / rows;
    const bool rightward = r.x + r.w / 2 <= screen.x / 2;
    // A list wider than its control stays on the screen: it opens from the control's right
    // edge leftward where it would go out at the right.
    if (w > r.w && !rightward) x = r.x + r.w - w;
    x += static_cast<float>(column) * (rightward ? w : -w);
    // Either way the list reads from the top: above the control its first entry is the highest.
    y = down ? r.y - h * static_cast<float>(row + 1) : r.y + r.h + h * static_cast<float>(rows - 1 - row);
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
            expanded_ = false;
            setValue(static_cast<int>(i));
            return;
        }
    }
    expanded_ = false;
}

bool Dropdown::onNavigate(int, int dy) {
    if (!expanded_ || dy == 0 || !interactable) return false;
    setValue(value_ - dy);
    return true;
}

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    t.field("interactable", &Dropdown::interactable)
        .field("options", &Dropdown::options)
        .field("optionSprites", &Dropdown::optionSprites)
        .field("optionDetails", &Dropdown::optionDetails)
        .field("listWidth", &Dropdown::listWidth)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("captionText", &Dropdown::captionText)
        // A value given by a scene file is the starting value, not a change: bindings fire only
        // once the control is live (awake).
        .property<int>(
            "value", [](const Dropdown& d) { return d.value_; },
            [](Dropdown& d, const int& v) { d.isAwake() ? d.setValue(v) : d.setValueWithoutNotify(v); });
}

} // namespace gh
