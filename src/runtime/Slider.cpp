/*
 * Keeps a slider's value inside its range and moves it by pointer or by navigation steps. A press
 * starts a drag and update() follows the pointer until it is released. Both, like onNavigate(),
 * end in setValue(), which clamps through setValueWithoutNotify() and fires the bindings only when
 * the value differs.
 */
#include "runtime/Slider.h"

#include "runtime/Engine.h"
#include "runtime/RectTransform.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace gh {

void Slider::setValueWithoutNotify(float v) {
    // minValue may be the larger of the two, so the limits are sorted before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::setValue(float v) {
    float before = value_;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding, so a drag that stays on the same whole number fires
    // nothing.
    if (value_ != before && sceneOrNull()) invokeBindings(onValueChanged, value_, log());
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::setFromPointer() {
    auto* rt = gameObject().getComponent<RectTransform>();
    // Without a laid-out rectangle of some width there is nothing to divide by, and the value
    // stays.
    if (!rt || !rt->laidOut || rt->screenRect.w <= 0) return;
    float t = (input().pointerPosition().x - rt->screenRect.x) / rt->screenRect.w;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onPointerDown() {
    if (!interactable) return;
    dragging_ = true;
    setFromPointer();
}

void Slider::update() {
    if (!dragging_) return;
    if (!input().pointerHeld()) {
        dragging_ = false;
        return;
    }
    setFromPointer();
}

bool Slider::onNavigate(int dx, int) {
    if (dx == 0 || !interactable) return false;
    float step = (maxValue - minValue) / 10;
    // A range of 0 to 3 gives a step of 0.3, which rounds to 0 and is raised to 1; copysign keeps
    // the direction when the range runs backwards.
    if (wholeNumbers) step = std::copysign(std::max(1.f, std::round(std::fabs(step))), step);
    setValue(value_ + static_cast<float>(dx) * step);
    return true;
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field("interactable", &Slider::interactable)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("onValueChanged", &Slider::onValueChanged)
        // As for the drop-down: a value from a scene file fires no bindings while the scene loads.
        .property<float>(
            "value", [](const Slider& s) { return s.value_; },
            [](Slider& s, const float& v) { s.isAwake() ? s.setValue(v) : s.setValueWithoutNotify(v); });
}

} // namespace gh
