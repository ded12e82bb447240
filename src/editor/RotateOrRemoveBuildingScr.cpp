#include "editor/RotateOrRemoveBuildingScr.h"

#include "editor/CellLevelEditorScr.h"
#include "runtime/Image.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void RotateOrRemoveBuildingScr::start() {
    CellLevelEditorScr* cell = SelfCellLE.get();
    if (!cell) {
        // Nothing to act on: close at once, or every editor cell would stay blocked.
        log().error("EDITOR: " + logBracket() + " the rotate-or-remove panel has no cell; closing it");
        close();
        return;
    }
    // The cell the buttons act on, marked where the player can see it under the bar.
    if (CellMarkPrefab) mark_ = scene().instantiate(*CellMarkPrefab.root, &cell->gameObject(), false).ref();
    if (cell->SelfFlag.empty())
        if (Button* button = RemoveFlagBtn.get()) {
            if (auto* image = button->gameObject().getComponent<Image>()) image->color = kNoFlagsTint;
            button->interactable = false;
        }
}

// Turning keeps the panel open, so the building can be turned again.
void RotateOrRemoveBuildingScr::RotateBuilding() {
    if (CellLevelEditorScr* cell = SelfCellLE.get(); cell && !gameObject().isDestroying()) cell->RotateBuilding();
}

void RotateOrRemoveBuildingScr::RemoveBuilding() {
    // Keeps a press on a panel already being destroyed from reaching the cell.
    if (gameObject().isDestroying()) return;
    // A cell that is gone is skipped, but the panel closes either way.
    if (CellLevelEditorScr* cell = SelfCellLE.get()) cell->DestroyBuilding();
    close();
}

void RotateOrRemoveBuildingScr::RemoveFlag() {
    if (gameObject().isDestroying()) return;
    if (CellLevelEditorScr* cell = SelfCellLE.get()) cell->DestroyFlag();
    close();
}

void RotateOrRemoveBuildingScr::Cancel() { close(); }

void RotateOrRemoveBuildingScr::close() { scene().destroy(gameObject()); }

void RotateOrRemoveBuildingScr::onDestroy() {
    if (GameObject* m = mark_.get()) scene().destroy(*m);
}

void RotateOrRemoveBuildingScr::describe(TypeBuilder<RotateOrRemoveBuildingScr>& t) {
    t.field("SelfCellLE", &RotateOrRemoveBuildingScr::SelfCellLE)
        .field("RemoveFlagBtn", &RotateOrRemoveBuildingScr::RemoveFlagBtn)
        .field("CellMarkPrefab", &RotateOrRemoveBuildingScr::CellMarkPrefab)
        .method("RotateBuilding", &RotateOrRemoveBuildingScr::RotateBuilding)
        .method("RemoveBuilding", &RotateOrRemoveBuildingScr::RemoveBuilding)
        .method("RemoveFlag", &RotateOrRemoveBuildingScr::RemoveFlag)
        .method("Cancel", &RotateOrRemoveBuildingScr::Cancel);
}

} // namespace gh
