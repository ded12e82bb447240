#pragma once
// The look of one palette button: a marker while its choice is the current one, and for a
// spawn-point button a mark (and a disabled button) while its route's spawn point stands on
// the board. It only reads the build state; the button's click does the choosing.

#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

template <class T> class TypeBuilder;

class PaletteButtonScr : public Component {
public:
    TemplateRef Choice;           // the template the button chooses; none for "nothing"
    int Route = 0;                // 1..3 for waypoint and spawn-point buttons; 0 otherwise
    bool SpawnRoute = false;      // a spawn-point button
    Ref<GameObject> ActiveMarker; // shown while the button's choice is the current one
    Ref<GameObject> PlacedMarker; // shown while the route's spawn point stands on the board

    void update() override;
    static void describe(TypeBuilder<PaletteButtonScr>& t);
};

} // namespace gh
