#pragma once
// The highlighted cell of a battlefield, for the keyboard and the pads: the arrows (W A S D,
// the d-pad, the stick) move it one cell at a time over the whole grid, Enter, Space or A
// presses it as a tap would (the shop of an empty build cell, the panel of a tower; in the
// level editor, what the palette has chosen). It stays on the field; zoomed in, the camera
// follows it so that it stays in view, clear of the UI column. The runtime draws its frame
// (Navigation.h), only while the keyboard or a pad is in use.
//
// Every battle scene and the editor's get one from the battle manager; the editor's board is
// its field while there is one, else the battle grid.

#include "runtime/Component.h"
#include "runtime/Navigation.h"
#include "runtime/Ref.h"
#include "runtime/SpriteRenderer.h"

#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class CellCursorScr : public Component, public FieldNavigator {
public:
    // The highlighted cell, counted from the top-left corner of the field from 0 (as `tap cell`
    // counts); -1 until the first move or press shows where it is.
    int _column = -1, _row = -1;
    float Margin = 0.3f; // cells kept between the highlighted cell and the view's edge as the camera follows

    /// The cursor of the scene, made where there is none yet.
    static CellCursorScr& ensureIn(Scene& scene);

    /// Moves the highlight to a cell (scripts); false where there is none.
    bool MoveTo(int column, int row);
    /// Moves the highlight to this cell of the field (the one a tutorial lights); false for none.
    bool Highlight(const GameObject& cell);
    /// Where the highlight is to show and is nowhere yet: on the cell nearest the view's middle.
    void showHighlight() override { place(); }

    void start() override;
    void update() override;
    void onDestroy() override;

    bool moveHighlight(int dx, int dy) override;
    void pressHighlight() override;
    [[nodiscard]] bool highlightRect(Rect& screen) const override;
    [[nodiscard]] bool isHighlightUsable() const override;

    static void describe(TypeBuilder<CellCursorScr>& t);

private:
    struct Cell {
        Ref<GameObject> object;
        int column = 0, row = 0;
        Bounds bounds;
    };
    /// The cells as they stand; gathered again when their number changes.
    void collect();
    [[nodiscard]] const Cell* at(int column, int row) const;
    [[nodiscard]] const Cell* current() const { return at(_column, _row); }
    /// Puts the highlight on the usable cell nearest the middle of the view, where none is yet.
    bool place();
    /// Moves the camera as little as it takes for the highlighted cell to be in view.
    void follow();

    std::vector<Cell> cells_;
    std::vector<int> index_; // cells_ by row * columns_ + column, -1 for none
    int columns_ = 0, rows_ = 0;
    size_t counted_ = 0; // how many cell components there were when gathered
    float followedSize_ = 0;
};

} // namespace gh
