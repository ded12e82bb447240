#pragma once
// A small battle scene built in code for the tower tests: a camera, the "Canvas", the unit
// catalogue (with the response unit and the Tesla tower), the battle manager, build cells made
// with the shipped shop, tower and panel templates, and enemies standing where they are put.

#include "support/HeadlessFixture.h"

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "core/UnitTypes.h"
#include "enemies/EnemyScr.h"
#include "runtime/BoxCollider.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/RectTransform.h"
#include "runtime/SpriteRenderer.h"
#include "towers/CellScr.h"
#include "towers/ShopItemScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerProjectileScr.h"
#include "towers/TowerScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <string>
#include <vector>

namespace gh::test {

inline const Color kBase{1, 1, 1, 1};
inline const Color kCurr{0.5f, 1, 0.5f, 1};
inline const Color kDestroy{1, 0.4f, 0.4f, 1};

class TowersFixture : public HeadlessFixture {
protected:
    TowersFixture() { setUpScene(); }

    /// A fresh scene, for tables of cases that each need one.
    void resetScene() {
        engine.newEmptyScene();
        cellCount = enemyCount = 0;
        setUpScene();
    }

    void setUpScene() {
        Scene& s = scene();
        GameObject& cam = s.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();

        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();

        // Inactive while the flags are set: the catalogue fills its lists when it wakes.
        GameObject& cat = s.createObject("GameController");
        cat.setActive(false);
        catalogue = &cat.addComponent<GameControllerScr>();
        catalogue->MTF = true;
        catalogue->Tesla = true;
        cat.setActive(true);

        GameObject& manager = s.createObject("GameManager");
        gm = &manager.addComponent<GameManagerScr>();
        if (!GameManagerScr::Instance) GameManagerScr::Instance = manager.refTo(gm);
    }

    /// Runs the first frame and sets the battle counters.
    void begin(int energy = 1000, int tokens = 1) {
        frames(1);
        gm->GameMoney = energy;
        gm->vrk489Token = tokens;
        gm->CanSpawnMTF = true;
        gm->gameIsPaused = false;
    }

    /// A build (or road) cell whose square is centred on `at`.
    CellScr& makeCell(Vec3 at, bool road = false) {
        GameObject& o = scene().createObject("Cell" + std::to_string(cellCount++));
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.sprite = engine.resources().loadSprite("Tiles/Build");
        // The battle tile's pivot is its top-left corner, so the origin is put where the
        // square then centres on `at` (the object stands at the origin here).
        const Vec2 middle = sprite.bounds().center();
        o.transform().setPosition({at.x - middle.x, at.y - middle.y, at.z});
        o.addComponent<BoxCollider>();
        auto& c = o.addComponent<CellScr>();
        c.isGround = road;
        c.BaseColor = kBase;
        c.CurrColor = kCurr;
        c.DestroyColor = kDestroy;
        c.ShopPref = engine.resources().loadTemplate("Prefabs/Shop");
        c.TowerPref = engine.resources().loadTemplate("Prefabs/Tower");
        c.UpgradeOrDestroyTower = engine.resources().loadTemplate("Prefabs/TowerPanel");
        return c;
    }

    /// A catalogue enemy standing still at `at` (no route); it starts on the next frame.
    EnemyScr& makeEnemy(int index, Vec3 at, float health = 0) {
        GameObject& o = scene().createObject("Enemy" + std::to_string(enemyCount++));
        o.transform().setPosition(at);
        o.addComponent<SpriteRenderer>();
        auto& e = o.addComponent<EnemyScr>();
        e.selfEnemy = catalogue->AllEnemies[static_cast<size_t>(index)];
        if (health > 0) e.selfEnemy.Health = e.selfEnemy.MaxHealth = health;
        return e;
    }

    /// A tower placed by the cell's build (a shop purchase without the shop).
    TowerScr& build(CellScr& cell, int type) {
        cell.BuildTower(catalogue->AllTowers[static_cast<size_t>(type)]);
        frames(1); // the tower starts
        return *cell.SelfTower->getComponent<TowerScr>();
    }

    // [SECTION] pointer
    Vec2 screenOf(Vec3 world) {
        Vec3 p = camera->worldToScreen(world);
        return {p.x, p.y};
    }
    void hover(Vec3 world) {
        engine.input().movePointer(screenOf(world));
        frames(1);
    }
    void tap(Vec3 world) {
        engine.input().movePointer(screenOf(world));
        engine.input().pressPointer();
        engine.input().releasePointer();
        frames(2);
    }
    void hoverAway() {
        engine.input().movePointer({1, 1});
        frames(1);
    }
    void tap(CellScr& cell) { tap(cell.centre()); }
    void hover(CellScr& cell) { hover(cell.centre()); }

    // [SECTION] lookups
    template <class T> std::vector<T*> live() {
        std::vector<T*> out;
        for (T* c : scene().findAll<T>())
            if (!c->gameObject().isDestroying()) out.push_back(c);
        return out;
    }
    ShopScr* openShop() {
        auto shops = live<ShopScr>();
        return shops.empty() ? nullptr : shops.front();
    }
    UpgradeOrDestroyTowerScr* openPanel() {
        auto panels = live<UpgradeOrDestroyTowerScr>();
        return panels.empty() ? nullptr : panels.front();
    }
    /// The shop item that sells this tower type, or null.
    ShopItemScr* item(int type) {
        for (ShopItemScr* i : live<ShopItemScr>())
            if (i->soldTower().type == type) return i;
        return nullptr;
    }
    void click(Component& c) { engine.pointer().simulateClick(c.gameObject()); }
    static Color tintOf(const Component& c) { return c.gameObject().getComponent<SpriteRenderer>()->color; }

    Camera* camera = nullptr;
    GameControllerScr* catalogue = nullptr;
    GameManagerScr* gm = nullptr;
    int cellCount = 0;
    int enemyCount = 0;
};

} // namespace gh::test
