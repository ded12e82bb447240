#pragma once
// Area damage shared by the humanoid and bug add-ons.

#include "runtime/Math.h"

#include <string>

namespace gh {

class Scene;

/// Damages every enemy tagged `tag` within `range` (in the plane, bound included) of `centre`.
/// The victims are chosen before the first hit, so the set stays fixed while some of them die.
void damageTaggedInRange(Scene& scene, Vec3 centre, const std::string& tag, float range, float damage);

} // namespace gh
