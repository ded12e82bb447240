#pragma once
// Text shared by the two label kinds, `Text` and `StyledText` (UTF-8).

#include "runtime/Component.h"
#include "runtime/Math.h"

#include <string>

namespace gh {

class Label : public Component {
public:
    // Alignment as a 3x3 grid: 0 upper-left ... 4 middle-centre ... 8 lower-right.
    enum Align { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    float fontSize = 36; // canvas units
    Color color{1, 1, 1, 1};
    int alignment = MiddleCenter;
    bool wrap = true;
    bool bold = false;
    bool raycastTarget = true;
};

} // namespace gh
