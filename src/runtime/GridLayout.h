#pragma once
// Lays out the active children of its object in a grid of equal cells, left to right and top
// to bottom, starting at the upper-left corner.

#include "runtime/Component.h"
#include "runtime/Math.h"

namespace gh {

template <class T> class TypeBuilder;

class GridLayout : public Component {
public:
    Vec2 cellSize{100, 100}; // canvas units
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0};      // left, top
    int constraintCount = 0; // columns; 0: as many as fit
    bool centerHorizontally = false;

    static void describe(TypeBuilder<GridLayout>& t);
};

} // namespace gh
