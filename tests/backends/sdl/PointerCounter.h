#pragma once
// A test component that counts the pointer events its object receives.

#include "runtime/Component.h"

namespace gh::test {

class PointerCounter : public Component {
public:
    int enters = 0, exits = 0, downs = 0, ups = 0, clicks = 0;
    [[nodiscard]] bool handlesClick() const override { return true; }
    void onPointerEnter() override { ++enters; }
    void onPointerExit() override { ++exits; }
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
    void onPointerClick() override { ++clicks; }
};

} // namespace gh::test
