// The road of every shipped level: a level file names at most five road pictures, so the
// bends and junctions beyond them are laid over their cells as separate pieces. Each such
// piece must lie exactly on a road cell that shows the plain road surface, or the road's
// kerbs would be drawn twice or off the grid.

#include "battlefield/LevelManager.h"
#include "runtime/GameObject.h"
#include "runtime/SpriteRenderer.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

namespace gh {
namespace {

class ShippedRoadTest : public test::HeadlessFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedRoadTest, EveryLaidPieceCoversOnePlainRoadCellExactly) {
    const std::string level = "level" + std::to_string(GetParam());
    ASSERT_TRUE(engine.loadSceneNow(level));
    frames(1);
    LevelManager* grid = scene().findFirst<LevelManager>();
    GameObject* pieces = scene().find("RoadPieces");
    ASSERT_TRUE(grid && pieces);
    std::set<std::pair<int, int>> covered;
    for (size_t i = 0; i < pieces->childCount(); ++i) {
        GameObject& piece = *pieces->child(i);
        SCOPED_TRACE(piece.name());
        auto* art = piece.getComponent<SpriteRenderer>();
        ASSERT_TRUE(art && art->sprite);
        EXPECT_EQ(art->sprite->path.rfind("Tiles/Road", 0), 0u) << art->sprite->path;
        bool found = false;
        for (int row = 0; row < 13 && !found; ++row)
            for (int col = 0; col < 22 && !found; ++col) {
                GameObject* cell = grid->allCells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
                if (!cell) continue;
                const Vec3 a = cell->transform().position(), b = piece.transform().position();
                if (std::fabs(a.x - b.x) > 1e-3f || std::fabs(a.y - b.y) > 1e-3f) continue;
                found = true;
                EXPECT_TRUE(cell->getComponent<CellScr>()->isGround) << "on a build cell";
                auto* under = cell->getComponent<SpriteRenderer>();
                EXPECT_EQ(under->sprite ? under->sprite->path : "", "Tiles/Road") << "over a road piece of its own";
                EXPECT_EQ(under->sprite ? under->sprite->pivot.x : -1, art->sprite->pivot.x);
                EXPECT_EQ(under->sprite ? under->sprite->pivot.y : -1, art->sprite->pivot.y);
                EXPECT_TRUE(covered.emplace(row, col).second) << "a second piece on one cell";
                // Drawn above the cell it covers, below everything that stands on the road.
                EXPECT_EQ(art->sortingOrder, under->sortingOrder);
            }
        EXPECT_TRUE(found) << "lies on no cell of the grid";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedRoadTest, ::testing::Range(1, 13));

} // namespace
} // namespace gh
