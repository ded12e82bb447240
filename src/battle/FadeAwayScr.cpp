/*
 * Scales an object and fades its sprite over a lifetime, then destroys the object. start() records
 * the sprite's own alpha, and update() derives scale and alpha from the accumulated age.
 */
#include "battle/FadeAwayScr.h"

#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

void FadeAwayScr::start() {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) startAlpha_ = sr->color.a;
    transform().setLocalScale({startScale, startScale, 1});
}

void FadeAwayScr::update() {
    age_ += time().deltaTime();
    // A lifetime of 0 or less counts as already over, which also avoids dividing by it.
    const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.f, 1.f) : 1.f;
    const float s = startScale + (endScale - startScale) * t;
    transform().setLocalScale({s, s, 1});
    // With the defaults, t = 0.5 gives scale 1.05 and half the starting alpha.
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color.a = startAlpha_ * (1 - t);
    if (t >= 1 && !gameObject().isDestroying()) scene().destroy(gameObject());
}

void FadeAwayScr::describe(TypeBuilder<FadeAwayScr>& t) {
    t.field("lifetime", &FadeAwayScr::lifetime).field("startScale", &FadeAwayScr::startScale).field("endScale", &FadeAwayScr::endScale);
}

} // namespace gh
