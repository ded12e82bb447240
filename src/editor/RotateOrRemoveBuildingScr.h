#pragma once
// The rotate-or-remove panel, opened on the canvas by a press on an editor cell that holds a
// building: turn the building, remove it with the cell's flags, remove only the flags, or
// close. While it is open every editor cell ignores presses, and the cell it acts on is marked
// on the board.

#include "runtime/Button.h"
#include "runtime/Component.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

namespace gh {

class CellLevelEditorScr;
template <class T> class TypeBuilder;

class RotateOrRemoveBuildingScr : public Component {
public:
    /// A cell without flag slots greys its remove-flag button with this tint (on the 0..1
    /// scale, as the panel has always written it; the renderer clamps it to opaque red).
    static constexpr Color kNoFlagsTint{255, 0, 0, 128};

    Ref<CellLevelEditorScr> SelfCellLE; // set by the cell right after cloning
    Ref<Button> RemoveFlagBtn;
    TemplateRef CellMarkPrefab; // laid on the cell while the panel is open

    void RotateBuilding();
    void RemoveBuilding();
    void RemoveFlag();
    void Cancel();

    void start() override;
    void onDestroy() override;
    static void describe(TypeBuilder<RotateOrRemoveBuildingScr>& t);

private:
    void close();
    Ref<GameObject> mark_;
};

} // namespace gh
