/*
 * Collects the tagged enemies in range first, then damages them in a second pass.
 */
#include "enemies/AreaDamage.h"

#include "enemies/EnemyScr.h"
#include "runtime/Scene.h"

#include <vector>

namespace gh {

void damageTaggedInRange(Scene& scene, Vec3 centre, const std::string& tag, float range, float damage) {
    std::vector<Ref<EnemyScr>> victims;
    for (GameObject* o : scene.findWithTag(tag)) {
        if (planarDistance(centre, o->transform().position()) > range) continue;
        if (auto* enemy = o->getComponent<EnemyScr>()) victims.push_back(o->refTo(enemy));
    }
    // An earlier hit can remove a later victim, so each ref is tested again before use.
    for (auto& victim : victims)
        if (victim) victim->TakeDamage(damage);
}

} // namespace gh
