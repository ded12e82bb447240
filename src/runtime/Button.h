#pragma once
// A UI button: when interactable, a click calls its bound methods. Its look follows its state
// (normal, hover, pressed, disabled) as a tint over the Image on the same object.

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/Math.h"

#include <vector>

namespace gh {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

    /// Tint for the current state, applied over the image's own colour when drawn.
    [[nodiscard]] Color stateTint() const;
    /// The pointer is over the button (desktop hover).
    [[nodiscard]] bool isHovered() const { return hovered_; }
    [[nodiscard]] bool handlesClick() const override { return true; }
    [[nodiscard]] bool isInteractable() const override { return interactable; }
    void onPointerEnter() override { hovered_ = true; }
    void onPointerExit() override {
        hovered_ = false;
        pressed_ = false;
    }
    void onPointerDown() override { pressed_ = true; }
    void onPointerUp() override { pressed_ = false; }
    void onPointerClick() override;

    static void describe(TypeBuilder<Button>& t);

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace gh
