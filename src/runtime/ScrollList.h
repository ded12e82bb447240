#pragma once
// A list that shows a window of its rows and scrolls by whole rows: the mouse wheel over it, a
// drag on it (a finger or the mouse), or a press and drag on its scroll bar. Its owner builds
// the rows from `firstRow` to `firstRow + visibleRows` and rebuilds them when `firstRow`
// changes; the bar's thumb shows which part of the rows is in view and hides while they all
// fit. Rows are rebuilt rather than moved, so a press that turned into a drag never clicks a
// row that slid under the pointer.

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/GameObject.h"
#include "runtime/Ref.h"

namespace gh {

class ScrollList : public Component {
public:
    int visibleRows = 9;       // rows the list's rectangle has room for
    int rowCount = 0;          // rows in all (set by the owner)
    int firstRow = 0;          // the topmost row in view, 0..rowCount - visibleRows
    Ref<GameObject> scrollBar; // the bar's track: a press on it scrolls to that place
    Ref<GameObject> thumb;     // child of the track: its anchors show the rows in view

    [[nodiscard]] int lastFirstRow() const { return rowCount > visibleRows ? rowCount - visibleRows : 0; }
    void setRowCount(int rows);
    void ScrollBy(int rows);
    void ScrollTo(int row);
    /// Scrolls as little as needed for the row to be in view.
    void ScrollIntoView(int row);

    void start() override;
    void update() override;
    static void describe(TypeBuilder<ScrollList>& t);

private:
    enum class Drag { None, List, Bar };
    [[nodiscard]] bool isPointerOver(const GameObject* area) const;
    void scrollToBarPoint(float screenY);
    void showPosition();

    Drag drag_ = Drag::None;
    float dragFromY_ = 0;
    int dragFromRow_ = 0;
    float wheelRest_ = 0; // parts of a notch (touchpads) carried to the next frame
};

} // namespace gh
