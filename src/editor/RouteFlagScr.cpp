/*
 * Shows the picture of the route that a placed flag belongs to. At start the route is worked out
 * from the parent's name or else from the flag's own object, and picks the sprite.
 */
#include "editor/RouteFlagScr.h"

#include "editor/CellLevelEditorScr.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"

#include <string_view>

namespace gh {

int RouteFlagScr::route() const {
    if (const GameObject* parent = gameObject().parent()) {
        constexpr std::string_view kRouteParent = "WayPoints";
        const std::string& name = parent->name();
        // The length test allows exactly one character after the prefix: "WayPoints2" gives route
        // 3 and "WayPoints7" gives 0, while "WayPoints12" falls through to the spawn point rule.
        if (name.size() == kRouteParent.size() + 1 && name.starts_with(kRouteParent)) {
            const char digit = name.back();
            return digit >= '0' && digit <= '2' ? digit - '0' + 1 : 0;
        }
    }
    return spawnPointRoute(gameObject());
}

// The flag is placed, named and turned before its first frame, so its start sees it in place.
void RouteFlagScr::start() {
    SpriteRenderer* picture = Picture.get();
    if (!picture) return;
    const int r = route();
    // Route 0, a list that is too short or an empty entry leaves the picture with the sprite it
    // already has.
    if (r >= 1 && static_cast<size_t>(r) <= RouteSprites.size() && RouteSprites[static_cast<size_t>(r - 1)])
        picture->sprite = RouteSprites[static_cast<size_t>(r - 1)];
    // Turns the picture only; the flag's own rotation stays as placed.
    if (KeepUpright) picture->transform().setRotation(0);
}

void RouteFlagScr::describe(TypeBuilder<RouteFlagScr>& t) {
    t.field("RouteSprites", &RouteFlagScr::RouteSprites)
        .field("Picture", &RouteFlagScr::Picture)
        .field("KeepUpright", &RouteFlagScr::KeepUpright);
}

} // namespace gh
