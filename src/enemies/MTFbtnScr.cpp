#include "enemies/MTFbtnScr.h"

#include "core/PrefKeys.h"
#include "enemies/EnemyScr.h"
#include "enemies/UndyingDroid.h"
#include "runtime/GameObject.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
Ref<MTFScr> firstMember(Scene& scene) {
    auto* member = scene.findFirst<MTFScr>();
    return member ? member->gameObject().refTo(member) : Ref<MTFScr>{};
}
} // namespace

void MTFbtnScr::start() {
    MTFUnit = firstMember(scene());
    language_ = prefs().getString(PrefKeys::Language);
}

void MTFbtnScr::update() {
    // The unit can act on a droid that is down; the monitor says so, and the button lights up.
    bool ready = false;
    for (UndyingDroid* droid : scene().findAll<UndyingDroid>())
        if (auto* enemy = droid->gameObject().getComponent<EnemyScr>(); enemy && enemy->Speed <= 0 && !droid->gameObject().isDestroying())
            ready = true;
    const bool russian = language_ == "Russian";
    if (statusText) {
        statusText->text = ready ? (russian ? "ДРОИД ПОВЕРЖЕН!" : "DROID DOWN!") : (russian ? "ЖДЁТ ДРОИДА" : "STANDING BY");
        statusText->color = ready ? readyColor : idleColor;
    }
    if (buttonImage) buttonImage->color = ready ? readyColor : idleColor;
}

void MTFbtnScr::GoMTF() {
    // The panel may start before the squad's members are set up, and the member found then may
    // have been sold since: look again rather than leave the button dead.
    if (!MTFUnit || MTFUnit->gameObject().isDestroying()) MTFUnit = firstMember(scene());
    if (MTFUnit) MTFUnit->GetStartPos = false;
}

void MTFbtnScr::describe(TypeBuilder<MTFbtnScr>& t) {
    t.field("MTFUnit", &MTFbtnScr::MTFUnit)
        .field("statusText", &MTFbtnScr::statusText)
        .field("buttonImage", &MTFbtnScr::buttonImage)
        .field("readyColor", &MTFbtnScr::readyColor)
        .field("idleColor", &MTFbtnScr::idleColor)
        .method("GoMTF", &MTFbtnScr::GoMTF);
}

} // namespace gh
