#pragma once
// The styled text label: a plain label with an outline or a drop shadow.

#include "runtime/Label.h"

namespace gh {

template <class T> class TypeBuilder;

class StyledText : public Label {
public:
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0; // canvas units; 0: no outline
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.6f};
    Vec2 shadowOffset{3, -3};

    static void describe(TypeBuilder<StyledText>& t);
};

} // namespace gh
