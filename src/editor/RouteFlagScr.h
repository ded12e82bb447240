#pragma once
// The look of a placed waypoint or spawn point: the picture of its route (colour and number),
// kept upright whatever turn the flag itself was given. The route is read where the editor put
// the flag: under "WayPoints0".."WayPoints2", or from the digit a spawn point's name ends in.

#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <vector>

namespace gh {

class SpriteRenderer;
template <class T> class TypeBuilder;

class RouteFlagScr : public Component {
public:
    std::vector<SpriteRef> RouteSprites; // the pictures of routes 1, 2, 3
    Ref<SpriteRenderer> Picture;         // on a child, so that it can stand upright
    bool KeepUpright = true;

    /// The route (1..3) of this flag where the editor placed it; 0 when it cannot be told.
    [[nodiscard]] int route() const;

    void start() override;
    static void describe(TypeBuilder<RouteFlagScr>& t);
};

} // namespace gh
