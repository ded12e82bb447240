// The towers' names on a shipped level, in both languages: the shop and the tower panel call
// each tower by one name of one style, the one the lobby's cards use for its kind.

#include "battlefield/LevelManager.h"
#include "core/GameControllerScr.h"
#include "core/UnitTypes.h"
#include "localisation/LangsList.h"
#include "runtime/Camera.h"
#include "runtime/GameObject.h"
#include "runtime/Label.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace gh {
namespace {

struct Names {
    const char* language;
    std::array<const char*, 5> byType; // SMG, GL, VRK-489, response unit, Tesla
};

class TowerNamesTest : public test::HeadlessFixture, public ::testing::WithParamInterface<Names> {
protected:
    void TearDown() override { LangsList::currLang = Language::English; }
    void tapCell(int col, int row) {
        GameObject* cell = scene().findFirst<LevelManager>()->allCells[static_cast<size_t>(row)][static_cast<size_t>(col)].get();
        ASSERT_TRUE(cell && !cell->getComponent<CellScr>()->isGround);
        const Vec3 s = engine.mainCamera()->worldToScreen(cell->getComponent<CellScr>()->centre());
        engine.input().movePointer({s.x, s.y});
        engine.input().pressPointer();
        engine.input().releasePointer();
        frames(2);
    }
};

void PrintTo(const Names& n, std::ostream* os) { *os << n.language; }

TEST_P(TowerNamesTest, TheShopAndThePanelNameEachTowerAlike) {
    const Names& names = GetParam();
    prefs.setString("Language", names.language);
    ASSERT_TRUE(engine.loadSceneNow("level4")); // every tower kind is sold here
    frames(1);
    tapCell(6, 5);
    std::vector<ShopItemScr*> items = scene().findAll<ShopItemScr>();
    ASSERT_EQ(items.size(), 5u);
    for (ShopItemScr* item : items)
        EXPECT_EQ(item->TowerName->text, names.byType[static_cast<size_t>(item->soldTower().type)]);

    // The Tesla tower, bought, and its panel.
    for (ShopItemScr* item : items)
        if (item->soldTower().type == TowerType::TESLA_TOWER) engine.pointer().simulateClick(item->gameObject());
    frames(2);
    tapCell(6, 5);
    std::vector<UpgradeOrDestroyTowerScr*> panels = scene().findAll<UpgradeOrDestroyTowerScr>();
    ASSERT_EQ(panels.size(), 1u) << "the Tesla tower was not built";
    EXPECT_EQ(panels[0]->towerName->text, names.byType[TowerType::TESLA_TOWER]);
}

INSTANTIATE_TEST_SUITE_P(Languages, TowerNamesTest,
                         ::testing::Values(Names{"English", {"AI Turret", "AT Turret", "VRK-489", "Response Unit", "Tesla Turret"}},
                                           Names{"Russian", {"Турель AI", "Турель AT", "VRK-489", "Отряд", "Турель Tesla"}}),
                         [](const auto& info) { return std::string(info.param.language); });

} // namespace
} // namespace gh
