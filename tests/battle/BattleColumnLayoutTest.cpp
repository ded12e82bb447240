// The column right of the field on a real level at its fullest: the pause control, the four
// counters, the speed button, the next wave, the early call and the response unit's monitor
// all show at once, and no two of them overlap, nor does any reach into the field. Each
// counter's text keeps clear of its card's edges and of its icon.

#include "battle/GameManagerScr.h"
#include "battlefield/LevelManager.h"
#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "runtime/GameObject.h"
#include "runtime/RectTransform.h"
#include "support/HeadlessFixture.h"
#include "towers/CellScr.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace gh {
namespace {

struct Screen {
    float width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class BattleColumnLayoutTest : public test::HeadlessFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(BattleColumnLayoutTest, EveryControlOfTheColumnShowsClearOfTheOthersAndOfTheField) {
    const Screen screen = GetParam();
    backend.setScreenSize({screen.width, screen.height});
    prefs.setInt(PrefKeys::CountOfBarrels, 9);
    prefs.setString(PrefKeys::MtfUnit, PrefKeys::UnitNu7);
    prefs.setInt(PrefKeys::UnitNu7, 1);
    ASSERT_TRUE(engine.loadSceneNow("level6"));
    frames(1);
    GameObject* skip = scene().findByPath("TutorialUI/Bubble/Skip");
    ASSERT_TRUE(skip);
    engine.pointer().simulateClick(*skip);
    frames(1);

    // The response unit on a build cell during the first countdown: its monitor comes while
    // the next wave and the early call still show.
    GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
    LevelManager* grid = scene().findFirst<LevelManager>();
    ASSERT_TRUE(catalogue && grid && catalogue->AllTowers.size() > TowerType::MTF_UNIT);
    GameObject* cell = grid->allCells[5][6].get();
    ASSERT_TRUE(cell && !cell->getComponent<CellScr>()->isGround);
    cell->getComponent<CellScr>()->BuildTower(catalogue->AllTowers[TowerType::MTF_UNIT]);
    frames(3);

    std::vector<std::pair<std::string, GameObject*>> shown;
    for (const char* path :
         {"Canvas/PauseButton", "Canvas/CounterBar/MoneyCard", "Canvas/CounterBar/LivesCard", "Canvas/CounterBar/WaveCard",
          "Canvas/CounterBar/vrkTokenCard", "Canvas/SpeedButton", "Canvas/NextWave/Panel", "Canvas/EarlyWave/Button"})
        shown.emplace_back(path, scene().findByPath(path));
    GameObject* canvas = scene().find("Canvas");
    ASSERT_TRUE(canvas);
    for (size_t i = 0; i < canvas->childCount(); ++i)
        if (canvas->child(i)->name().rfind("monitorMTF", 0) == 0) shown.emplace_back("the unit's monitor", canvas->child(i));
    ASSERT_EQ(shown.size(), 9u) << "the response unit's monitor is missing";

    // The field: 22 x 13 cells of 80 canvas units from the top-left corner.
    const float unit = screen.height / 1080.f;
    const Rect field{0, screen.height - 1040 * unit, 1760 * unit, 1040 * unit};
    std::vector<Rect> rects;
    for (const auto& [what, object] : shown) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(object && object->activeInHierarchy());
        const Rect r = object->getComponent<RectTransform>()->screenRect;
        EXPECT_GE(r.x, field.w - 0.5f) << "reaches into the field";
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.x + r.w, screen.width + 0.5f);
        EXPECT_LE(r.y + r.h, screen.height + 0.5f);
        for (size_t k = 0; k < rects.size(); ++k) {
            const Rect& o = rects[k];
            const bool overlap = r.x < o.x + o.w - 0.5f && o.x < r.x + r.w - 0.5f && r.y < o.y + o.h - 0.5f && o.y < r.y + r.h - 0.5f;
            EXPECT_FALSE(overlap) << "overlaps " << shown[k].first;
        }
        rects.push_back(r);
    }
}

// The text box is where the renderer fits the text (smaller, when it is long): kept off the
// card's rim and the icon, a counter never touches either, on a small screen too.
class BattleCounterCards : public test::HeadlessFixture {};

TEST_F(BattleCounterCards, EachCounterTextStaysInsideItsCardClearOfItsIcon) {
    constexpr float kMargin = 6; // canvas units between the text box and the card's edges or the icon
    struct Ui {
        const char* scene;
        const char* column; // path of the counter column
        const char* hidden; // a parent hidden until the battle starts, or nullptr
    };
    for (const Ui& ui : {Ui{"level1", "Canvas/CounterBar", nullptr}, Ui{"LevelEditor", "Canvas/Hud/CounterBar", "Canvas/Hud"}}) {
        ASSERT_TRUE(engine.loadSceneNow(ui.scene));
        if (ui.hidden) scene().findByPath(ui.hidden)->setActive(true);
        frames(1);
        for (const char* counter : {"Money", "Lives", "Wave", "vrkToken"}) {
            SCOPED_TRACE(std::string(ui.scene) + ": " + counter);
            auto rectOf = [&](const char* part) {
                GameObject* o = scene().findByPath(std::string(ui.column) + "/" + counter + part);
                EXPECT_TRUE(o) << part;
                return o ? o->getComponent<RectTransform>()->rect : Rect{};
            };
            const Rect card = rectOf("Card"), icon = rectOf("Icon"), text = rectOf("Text");
            EXPECT_GE(text.x - card.x, kMargin);
            EXPECT_GE(card.x + card.w - (text.x + text.w), kMargin);
            EXPECT_GE(text.y - card.y, kMargin);
            EXPECT_GE(card.y + card.h - (text.y + text.h), kMargin);
            EXPECT_GE(text.x - (icon.x + icon.w), kMargin) << "the text box reaches over the icon";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleColumnLayoutTest, ::testing::Values(Screen{1920, 1080}, Screen{1280, 720}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.width)); });

} // namespace
} // namespace gh
