#include "enemies/MTFbtnScr.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
Ref<MTFScr> firstMember(Scene& scene) {
    auto* member = scene.findFirst<MTFScr>();
    return member ? member->gameObject().refTo(member) : Ref<MTFScr>{};
}
} // namespace

void MTFbtnScr::start() { MTFUnit = firstMember(scene()); }

void MTFbtnScr::GoMTF() {
    // The panel may start before the squad's members are set up, and the member found then may
    // have been sold since: look again rather than leave the button dead.
    if (!MTFUnit || MTFUnit->gameObject().isDestroying()) MTFUnit = firstMember(scene());
    if (MTFUnit) MTFUnit->GetStartPos = false;
}

void MTFbtnScr::describe(TypeBuilder<MTFbtnScr>& t) { t.field("MTFUnit", &MTFbtnScr::MTFUnit).method("GoMTF", &MTFbtnScr::GoMTF); }

} // namespace gh
