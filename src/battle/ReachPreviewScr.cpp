/*
 * Makes a hidden circle from a template with create(), then places, sizes and reveals it with
 * Show() as often as needed until Hide() switches its object off.
 */
#include "battle/ReachPreviewScr.h"

#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
// The range circle picture is drawn so that a scale of 4 x r shows the reach r, as on towers.
constexpr float kScalePerReach = 4;
} // namespace

// Place and size are set before the object is switched on, so it does not appear with its former
// ones. A reach of 2.5 gives a scale of 10 in x and y.
void ReachPreviewScr::Show(Vec3 centre, float reach) {
    transform().setPosition({centre.x, centre.y, centre.z});
    transform().setLocalScale({kScalePerReach * reach, kScalePerReach * reach, 0});
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void ReachPreviewScr::Hide() {
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

ReachPreviewScr* ReachPreviewScr::create(Scene& scene, const TemplateRef& circle, const GameObject& owner) {
    // The template is tested before its root is used.
    if (!circle || !circle.root->getComponent<ReachPreviewScr>()) {
        scene.engine().log().error("TOWERS: " + owner.logBracket() +
                                   " the reach circle template is missing or has no ReachPreviewScr; no reach is shown");
        return nullptr;
    }
    GameObject& made = scene.instantiate(*circle.root, nullptr, false);
    made.setActive(false);
    return made.getComponent<ReachPreviewScr>();
}

void ReachPreviewScr::describe(TypeBuilder<ReachPreviewScr>& t) { t.method("Hide", &ReachPreviewScr::Hide); }

} // namespace gh
