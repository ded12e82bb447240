#pragma once
// A panel along the top edge of the screen that moves to the bottom edge while what it shows
// covers one of the watched objects (the wave panel and the spawn points it edits) and covers
// fewer of them there, and back to the top once it covers no more at the top than below.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

namespace gh {

template <class T> class TypeBuilder;

class KeepClearScr : public Component {
public:
    Ref<GameObject> Watched;    // its children are the objects to keep clear of
    Vec2 TopPosition{0, 0};     // the panel's anchored position at the top edge (canvas units)
    Vec2 BottomPosition{0, 40}; // at the bottom edge: where its lowest shown part stands (above the caption strip)
    float Margin = 40;          // canvas units around a watched object that count as covering it
    bool _atBottom = false;

    void update() override;
    static void describe(TypeBuilder<KeepClearScr>& t);

private:
    void place(bool bottom, Vec2 bottomAt);
};

} // namespace gh
