#pragma once
// The unit catalogue of a battle scene: every tower, projectile and enemy record, filled once
// when the component is created, before any other component of the scene starts, from the
// catalogue file (assets/Resources/Catalogue.json), the one place the records are written.

#include "core/Enemy.h"
#include "core/Tower.h"
#include "core/TowerProjectile.h"
#include "runtime/Component.h"

#include <vector>

namespace gh {

class GameControllerScr : public Component {
public:
    /// The resource path of the catalogue file.
    static constexpr const char* kCatalogue = "Catalogue";

    bool MTF = false;   // the catalogue includes the response-unit tower
    bool Tesla = false; // the catalogue includes the Tesla tower
    std::vector<Tower> AllTowers;
    std::vector<TowerProjectile> AllProjectiles;
    std::vector<Enemy> AllEnemies;

    void awake() override;
    /// Fills the three lists (once; a second call changes nothing).
    void Fill();

    /// The tower record at this index, or null (a scene without the record logs one line).
    [[nodiscard]] const Tower* findTower(int index) const;
    [[nodiscard]] const TowerProjectile* findProjectile(int index) const;
    [[nodiscard]] const Enemy* findEnemy(int index) const;

    static void describe(TypeBuilder<GameControllerScr>& t);

private:
    bool filled_ = false;
};

} // namespace gh
