#pragma once
// A horizontal slider between minValue and maxValue; dragging it sets the value, and its
// bindings get the new value as the float argument.

#include "runtime/Component.h"
#include "runtime/Describe.h"

#include <vector>

namespace gh {

class Slider : public Component {
public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<MethodBinding> onValueChanged;

    [[nodiscard]] float value() const { return value_; }
    /// Clamped to the range; fires the bindings when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// Position of the handle, 0..1 along the slider.
    [[nodiscard]] float normalizedValue() const;

    [[nodiscard]] bool handlesClick() const override { return true; }
    [[nodiscard]] bool isInteractable() const override { return interactable; }
    /// Left and right move the value by a tenth of the range (a whole number at least, for a
    /// slider of whole numbers).
    bool onNavigate(int dx, int dy) override;
    void onSubmit() override {}
    void onPointerDown() override;
    void onPointerUp() override { dragging_ = false; }
    void update() override;

    static void describe(TypeBuilder<Slider>& t);

private:
    void setFromPointer();
    float value_ = 0;
    bool dragging_ = false;
};

} // namespace gh
