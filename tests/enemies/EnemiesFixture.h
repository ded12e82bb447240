#pragma once
// A small battle built in code: catalogue, battle manager with a money label, a spawner, routes
// and enemies cloned from the shipped enemy templates.

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Scene.h"
#include "runtime/Text.h"
#include "support/HeadlessFixture.h"

#include <string>
#include <vector>

namespace gh::test {

class EnemiesFixture : public HeadlessFixture {
protected:
    EnemiesFixture() {
        auto& controller = scene().createObject("GameController");
        catalogue = &controller.addComponent<GameControllerScr>();
        auto& spawnerObject = scene().createObject("EnemySpawner");
        spawner = &spawnerObject.addComponent<EnemySpawnScr>();
        auto& canvas = scene().createObject("Canvas");
        moneyText = &scene().createObject("MoneyText", &canvas).addComponent<Text>();
        auto& manager = scene().createObject("GameManager");
        gm = &manager.addComponent<GameManagerScr>();
        gm->MoneyText = moneyText->gameObject().refTo<Label>(moneyText);
        gm->GameMoney = 100;
        gm->LivesCount = 10;
        gm->WaveCountToWin = 10;
        frames(1); // everything above starts
    }

    /// A route parent "WayPoints<n>" with its points.
    GameObject& route(int n, const std::vector<Vec3>& points) {
        auto& parent = scene().createObject("WayPoints" + std::to_string(n));
        for (size_t i = 0; i < points.size(); ++i) {
            auto& p = scene().createObject("Point" + std::to_string(i), &parent);
            p.transform().setPosition(points[i]);
        }
        return parent;
    }

    TemplateRef enemyTemplate(int routeNumber = 0) {
        return engine.resources().loadTemplate("Prefabs/Enemies/Enemy_Route" + std::to_string(routeNumber));
    }

    /// Clones an enemy as the spawner does, with catalogue record `index`; it starts next frame.
    EnemyScr& spawnEnemy(int index, Vec3 at, int routeNumber = 0) {
        TemplateRef t = enemyTemplate(routeNumber);
        GameObject& clone = scene().instantiate(*t.root, &spawner->gameObject(), false);
        auto* enemy = clone.getComponent<EnemyScr>();
        enemy->selfEnemy = catalogue->AllEnemies.at(index);
        clone.transform().setPosition(at);
        return *enemy;
    }

    /// Like spawnEnemy, and runs the frame in which it starts.
    EnemyScr& startedEnemy(int index, Vec3 at, int routeNumber = 0) {
        EnemyScr& e = spawnEnemy(index, at, routeNumber);
        frames(1);
        return e;
    }

    [[nodiscard]] Ref<EnemyScr> refOf(EnemyScr& e) { return e.gameObject().refTo(&e); }

    GameControllerScr* catalogue = nullptr;
    EnemySpawnScr* spawner = nullptr;
    GameManagerScr* gm = nullptr;
    Text* moneyText = nullptr;
};

} // namespace gh::test
