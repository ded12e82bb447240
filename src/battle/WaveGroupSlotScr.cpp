/*
 * Passes pointer events on one slot to the preview above it, naming the slot by the number that
 * the preview wrote into it.
 */
#include "battle/WaveGroupSlotScr.h"

#include "battle/NextWavePreviewScr.h"
#include "runtime/GameObject.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
// Looked up at each event; without a preview among the parents the handlers do nothing.
NextWavePreviewScr* previewOf(GameObject& slot) { return slot.getComponentInParent<NextWavePreviewScr>(); }
} // namespace

void WaveGroupSlotScr::onPointerEnter() {
    if (auto* p = previewOf(gameObject())) p->ShowEnemyInfo(slot);
}

void WaveGroupSlotScr::onPointerExit() {
    if (auto* p = previewOf(gameObject())) p->HideEnemyInfo();
}

// A repeated tap does not toggle: the card stays up until the pointer leaves or the preview hides
// it.
void WaveGroupSlotScr::onPointerClick() {
    if (auto* p = previewOf(gameObject())) p->ShowEnemyInfo(slot);
}

void WaveGroupSlotScr::describe(TypeBuilder<WaveGroupSlotScr>& t) {
    t.field("icon", &WaveGroupSlotScr::icon)
        .field("countText", &WaveGroupSlotScr::countText)
        .field("nameText", &WaveGroupSlotScr::nameText)
        .field("slot", &WaveGroupSlotScr::slot);
}

} // namespace gh
