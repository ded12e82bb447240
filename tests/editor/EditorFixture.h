/*
 * Builds a working level editor in code, so that a test can drive it through the same pointer
 * input a player would use. A test chooses an entry on the palette, which records the template and
 * the route in the build state; a tap then turns a cell's position into a screen point, plays a
 * press there and runs frames until the result stands in the scene. The constructor works in
 * dependency order: route and spawn parents come before the palette and wave panel that refer to
 * them, and the wave panel before the settings that point to it. Scene objects are reached through
 * plain pointers, while the templates live outside the scene and are held by the fixture.
 */
#pragma once
// A small editor scene built in code: a camera and "Canvas", a grid of editor cells under an
// object at the world origin, the route parents and the spawn-point parent, the build state
// with templates made here, the palette, a catalogue, a spawner with empty wave records, the
// battle manager, and the wave and level-settings panels with three group panels.

#include "support/HeadlessFixture.h"

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "editor/BuildManagerScr.h"
#include "editor/CellLevelEditorScr.h"
#include "editor/DropDownMenuScr.h"
#include "editor/GameStatsLevelEditorScr.h"
#include "editor/InventoryLevelEditorScr.h"
#include "editor/RotateOrRemoveBuildingScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/Image.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"
#include "towers/CellScr.h"

#include <memory>
#include <string>
#include <vector>

namespace gh::test {

// The three tints differ from each other, so a colour check tells which state a cell shows and not
// just that it changed.
inline const Color kBase{1, 1, 1, 1};
inline const Color kCurr{0.5f, 1, 0.5f, 1};
inline const Color kDestroy{1, 0.4f, 0.4f, 1};

class EditorFixture : public HeadlessFixture {
protected:
    // Cells are numbered row by row: column 3 of row 1 is 1 * 6 + 3 = 9, which is both its index
    // in the list and the number in its name.
    static constexpr int kCols = 6, kRows = 3;
    // Used as the grid step and as the collider size alike, so neighbouring cells touch without a
    // gap or an overlap and a press at a cell's centre belongs to one grid cell.
    static constexpr float kCell = 0.8f;

    EditorFixture() {
        Scene& s = scene();
        GameObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();
        canvas = &s.createObject("Canvas");
        canvas->addComponent<Canvas>();

        // This is the first build state in the scene, and it is the one the shared instance must
        // keep pointing to when a second is added.
        GameObject& manager = s.createObject("BuildManager");
        bm = &manager.addComponent<BuildManagerScr>();
        bm->TowerPlacementPrefab = makeTemplate("TowerPlace", true);
        bm->FirstRoadLinePrefab = makeTemplate("RoadFirst");
        bm->SecondRoadLinePrefab = makeTemplate("RoadSecond");
        bm->RotatedRoadPrefab = makeTemplate("RoadCorner");
        bm->TRoadPrefab = makeTemplate("RoadT");
        bm->XRoadPrefab = makeTemplate("RoadX");
        bm->WayPointPrefab = makeTemplate("WayPoint");
        bm->SpawnPointPrefab = makeTemplate("SpawnPoint");
        // A turned template shows which flags keep their template's rotation.
        std::const_pointer_cast<GameObject>(bm->WayPointPrefab.root)->transform().setLocalRotation(10);
        std::const_pointer_cast<GameObject>(bm->SpawnPointPrefab.root)->transform().setLocalRotation(10);

        routes[0] = &s.createObject("WayPoints0");
        routes[1] = &s.createObject("WayPoints1");
        routes[2] = &s.createObject("WayPoints2");
        spawnParent = &s.createObject("SpawnPointParent");

        GameObject& palette = s.createObject("Palette");
        inventory = &palette.addComponent<InventoryLevelEditorScr>();
        inventory->FirstWayPointParent = routes[0]->ref();
        inventory->SecondWayPointParent = routes[1]->ref();
        inventory->ThirdWayPointParent = routes[2]->ref();
        inventory->SpawnPointParent = spawnParent->ref();

        // Inactive while the flags are set: the catalogue fills its lists when it wakes.
        GameObject& cat = s.createObject("GameController");
        cat.setActive(false);
        cat.addComponent<GameControllerScr>();
        cat.setActive(true);

        GameObject& spawnerObject = s.createObject("Spawner");
        spawner = &spawnerObject.addComponent<EnemySpawnScr>();
        // Four default records give the wave panel something to edit; only the third gets a value
        // of its own.
        spawner->waves.resize(4);
        spawner->waves[2].firstCountDown = 3; // a delay given by the scene, never touched

        GameObject& gmObject = s.createObject("GameManager");
        gm = &gmObject.addComponent<GameManagerScr>();
        gm->HowMuchMoney = 300;
        gm->HowMuchLives = 7;
        // The battle interface starts hidden and the editor's starts shown, the state a level
        // editor opens in. Both must exist before the wave panel is made, since it takes
        // references to them.
        battleUi = &s.createObject("BattleUI", canvas);
        battleUi->setActive(false);
        editorUi = &s.createObject("EditorUI", canvas);

        GameObject& grid = s.createObject("Grid");
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kCols; ++col)
                cells.push_back(&makeCell(grid, col, row));

        // Must come before the level settings, which take a reference to the wave panel a few
        // lines below.
        makeWavePanel();
        GameObject& stats = s.createObject("LevelSettings", editorUi);
        settings = &stats.addComponent<GameStatsLevelEditorScr>();
        settings->EnergyCountText = label(stats, "Energy");
        settings->WaveCountText = label(stats, "Waves");
        settings->LiveCountText = label(stats, "Lives");
        settings->_wsps = wave->gameObject().refTo(wave);
        // One frame passes here, so a test body begins with a scene that has already been updated
        // once.
        frames(1);
    }

    // [SECTION] building the scene
    TemplateRef makeTemplate(const std::string& name, bool towerPlace = false) {
        // The root is made outside the scene, so it is never counted or found as a scene object;
        // the shared pointer stored below keeps it alive.
        auto root = std::make_shared<GameObject>(name);
        root->addComponent<SpriteRenderer>();
        // A tower place has a cell and a collider of its own, as large as the grid cell beneath
        // it, so a press on a built tower place meets that inner cell first. Roads and flags get
        // no collider, and the pointer goes through them to the grid cell.
        if (towerPlace) {
            root->addComponent<BoxCollider>().size = {kCell, kCell};
            auto& cell = root->addComponent<CellScr>();
            cell.IsLevelEditor = true;
        }
        templates.push_back(root);
        return TemplateRef{root, "Test/" + name};
    }

    CellLevelEditorScr& makeCell(GameObject& grid, int col, int row) {
        GameObject& o = scene().createObject("Cell" + std::to_string(row * kCols + col), &grid);
        // Columns run right from x = -2 and rows run down from y = 1, so column 3 of row 1 lies at
        // (0.4, 0.2). The grid object stays at the origin, which makes these local positions world
        // positions too.
        o.transform().setLocalPosition({-2 + kCell * static_cast<float>(col), 1 - kCell * static_cast<float>(row), 0});
        o.addComponent<SpriteRenderer>();
        o.addComponent<BoxCollider>().size = {kCell, kCell};
        auto& c = o.addComponent<CellLevelEditorScr>();
        c.BaseColor = kBase;
        c.CurrColor = kCurr;
        c.DestroyColor = kDestroy;
        // Slot 0 holds the spawn point and slots 1 to 3 the waypoints of routes 1 to 3, so the
        // slots must exist before a flag is placed.
        c.SelfFlag.resize(CellLevelEditorScr::kFlagSlots);
        c.RotateOrDestroyBuildingPref = panelTemplate();
        return c;
    }

    TemplateRef panelTemplate() {
        // Built by the first cell and shared by the rest, so all cells open the same panel
        // template.
        if (panelTemplate_) return panelTemplate_;
        auto root = std::make_shared<GameObject>("RotateOrRemovePanel");
        auto& panel = root->addComponent<RotateOrRemoveBuildingScr>();
        auto flagButton = std::make_unique<GameObject>("RemoveFlag");
        flagButton->addComponent<Image>();
        auto& button = flagButton->addComponent<Button>();
        // Ownership of the button's object moves to the panel root here. The object itself does
        // not move in memory, so the button reference taken above stays valid for the next line.
        GameObject* child = &root->addChild(std::move(flagButton));
        panel.RemoveFlagBtn = child->refTo(&button);
        templates.push_back(root);
        panelTemplate_ = TemplateRef{root, "Test/RotateOrRemovePanel"};
        return panelTemplate_;
    }

    Ref<Label> label(GameObject& parent, const std::string& name) {
        GameObject& o = scene().createObject(name, &parent);
        // The panels hold their texts through the base type, hence the cast from the concrete text
        // component.
        return o.refTo(static_cast<Label*>(&o.addComponent<Text>()));
    }

    void makeWavePanel() {
        GameObject& o = scene().createObject("WavePanel", editorUi);
        // Switched off before the component is added, so the panel does not wake while its fields
        // are still empty. This method does not switch it on again.
        o.setActive(false);
        wave = &o.addComponent<WaveStatsPanelScr>();
        wave->EnemyCountTextFirst = label(o, "Count1");
        wave->EnemyCountTextSecond = label(o, "Count2");
        wave->EnemyCountTextThird = label(o, "Count3");
        wave->SpawnRateTextFirst = label(o, "Rate1");
        wave->SpawnRateTextSecond = label(o, "Rate2");
        wave->SpawnRateTextThird = label(o, "Rate3");
        wave->WaveCountText = label(o, "Wave");
        wave->NoSpawnPointText = label(o, "NoSpawn");
        wave->NoWayPointsText = label(o, "NoWayPoints");
        wave->NoWayPointsText->text = "Routes without waypoints:";
        wave->SpawnPointParent = spawnParent->ref();
        wave->FirstWP = routes[0]->ref();
        wave->SecondWP = routes[1]->ref();
        wave->ThirdWP = routes[2]->ref();
        wave->_uiParent = battleUi->ref();
        wave->_uiOfLevelEditor = editorUi->ref();
        for (int g = 0; g < 3; ++g) {
            GameObject& p = scene().createObject("Group" + std::to_string(g), &o);
            auto& panel = p.addComponent<DropDownMenuScr>();
            // The loop number doubles as the enemy group, so the position in the panel lists and
            // the group value agree.
            panel.Group = static_cast<GroupType>(g);
            panel.Enemy = makeTemplate("Enemy" + std::to_string(g));
            GameObject& imageObject = scene().createObject("Picture", &p);
            panel._enemyImage = imageObject.refTo(&imageObject.addComponent<Image>());
            // The first picture differs from the other eleven, so a test can see whether the
            // chosen entry is the first one or a later one.
            for (int v = 0; v < 12; ++v)
                panel._imagesOfEnemies.push_back(engine.resources().loadSprite(v == 0 ? "Tiles/Build" : "Tiles/Road"));
            GameObject& dd = scene().createObject("Enemies", &p);
            auto& dropDown = dd.addComponent<Dropdown>();
            // As many options as there are pictures above, so each dropdown index has a picture to
            // show.
            dropDown.options.assign(12, "enemy");
            // The handler is given by class and method name as text, so renaming either one means
            // changing these strings as well.
            dropDown.onValueChanged.push_back({p.ref(), "DropDownMenuScr", "InputData", nullptr});
            panel._dropDown = dd.ref();
            panels.push_back(&panel);
            wave->_panels.push_back(p.refTo(&panel));
        }
    }

    // [SECTION] playing
    CellLevelEditorScr& cell(int col, int row) { return *cells[static_cast<size_t>(row * kCols + col)]; }
    // Drops the depth, as the pointer works in two dimensions.
    Vec2 screenOf(Vec3 world) {
        Vec3 p = camera->worldToScreen(world);
        return {p.x, p.y};
    }
    void hover(CellLevelEditorScr& c) {
        engine.input().movePointer(screenOf(c.transform().position()));
        frames(1);
    }
    void hoverAway() {
        // A point near the corner of the screen, which the hover tests count on being outside the
        // cells they tint.
        engine.input().movePointer({1, 1});
        frames(1);
    }
    /// Press and release on the cell; what the tap placed has started when this returns.
    void tap(CellLevelEditorScr& c) {
        engine.input().movePointer(screenOf(c.transform().position()));
        // Press and release are both given before any frame runs, so they count as one short tap
        // without pointer movement between them.
        engine.input().pressPointer();
        engine.input().releasePointer();
        frames(3);
    }
    // The object must have a sprite renderer, as the result is used without a null test.
    static Color tintOf(const Component& c) { return c.gameObject().getComponent<SpriteRenderer>()->color; }

    // Gives the open rotate-or-remove panel, or null when there is none. A closed panel can still
    // be found until its destruction is carried out, so those already marked are passed over.
    RotateOrRemoveBuildingScr* openPanel() {
        for (auto* p : scene().findAll<RotateOrRemoveBuildingScr>())
            if (!p->gameObject().isDestroying()) return p;
        return nullptr;
    }
    /// Places a building on each of these cells with the chosen palette entry.
    void placeAll(void (InventoryLevelEditorScr::*choose)(), std::initializer_list<std::pair<int, int>> at) {
        (inventory->*choose)();
        // The choice is made once, before the loop, and holds for every tap because placing a
        // building does not clear it.
        for (auto [col, row] : at)
            tap(cell(col, row));
    }

    // The scene owns the objects behind these pointers; they must not be deleted here or used
    // after the scene is gone.
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    BuildManagerScr* bm = nullptr;
    InventoryLevelEditorScr* inventory = nullptr;
    GameObject* routes[3]{};
    GameObject* spawnParent = nullptr;
    EnemySpawnScr* spawner = nullptr;
    GameManagerScr* gm = nullptr;
    GameObject* battleUi = nullptr;
    GameObject* editorUi = nullptr;
    WaveStatsPanelScr* wave = nullptr;
    GameStatsLevelEditorScr* settings = nullptr;
    std::vector<DropDownMenuScr*> panels;
    // Filled row by row by the constructor; the lookup by column and row depends on that order.
    std::vector<CellLevelEditorScr*> cells;
    /// Templates made in code, kept alive for the scene's life.
    std::vector<std::shared_ptr<GameObject>> templates;

private:
    // Empty until the first cell asks for it.
    TemplateRef panelTemplate_;
};

} // namespace gh::test
