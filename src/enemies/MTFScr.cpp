#include "enemies/MTFScr.h"

#include "enemies/UndyingDroid.h"
#include "platform/TypeRegistry.h"

namespace gh {

void MTFScr::start() {}
void MTFScr::fixedUpdate() {}
void MTFScr::SetTarget() {}
void MTFScr::GoToUDBtn() {}
void MTFScr::LookAt(Vec3) {}

void MTFScr::describe(TypeBuilder<MTFScr>& t) {
    t.field("PreTarget", &MTFScr::PreTarget)
        .field("Target", &MTFScr::Target)
        .field("Speed", &MTFScr::Speed)
        .field("_startPos", &MTFScr::_startPos)
        .field("GetStartPos", &MTFScr::GetStartPos)
        .field("StopRotateAtStartPos", &MTFScr::StopRotateAtStartPos)
        .method("SetTarget", &MTFScr::SetTarget)
        .method("GoToUDBtn", &MTFScr::GoToUDBtn);
}

} // namespace gh
