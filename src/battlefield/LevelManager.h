#pragma once
// Builds the battlefield of a battle scene from its level file: one cell per digit, road cells
// where the digit's tile sprite is a road sprite, build cells elsewhere. The grid is laid from
// the screen's top-left corner, each cell offset by its own sprite's size.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class LevelManager : public Component {
public:
    /// Size of the cell table; a level file larger than this is cut to it.
    static constexpr int kMaxWidth = 22;
    static constexpr int kMaxHeight = 13;

    int whichLevel = 1;   // names the level file "Level<n>Ground"
    int fieldWidth = 22;  // columns built, 0..22
    int fieldHeight = 13; // rows built, 0..13
    TemplateRef cellPref; // a SpriteRenderer and a CellScr whose isGround is false
    Ref<GameObject> cellParent;
    /// Tile sprites by digit; entries 1..5 are the road sprites.
    std::vector<SpriteRef> tileSpr = std::vector<SpriteRef>(5);
    /// The cell of row y and column x is allCells[y][x]; empty until built.
    std::vector<std::vector<Ref<GameObject>>> allCells =
        std::vector<std::vector<Ref<GameObject>>>(kMaxHeight, std::vector<Ref<GameObject>>(kMaxWidth));

    void start() override;

    /// Builds the grid of `whichLevel` over whatever cells exist already.
    void CreateLevel();
    /// Moves on to the next level number; builds nothing.
    void IncrementLevel();
    /// The rows of the level file of level `i`: line breaks removed, split at "!". Empty when
    /// there is no such file.
    std::vector<std::string> LoadLevelText(int i);
    /// Makes the cell of column x and row y with this sprite; false (with a log line) when the
    /// cell template cannot make one.
    bool CreateCell(bool isGround, const SpriteRef& spr, int x, int y, Vec3 corner);

    static void describe(TypeBuilder<LevelManager>& t);

private:
};

} // namespace gh
