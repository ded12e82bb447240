/*
 * Builds the unit catalogue in code and hands its records out by list index. Awake calls Fill,
 * which reads the two option flags, loads sprites and sounds through the resources, and builds the
 * towers, projectiles and enemies. The lookups then return pointers into those lists, so a pointer
 * holds only while its list is left unchanged. A tower's place in the list can differ from its
 * type, because optional towers are appended only when their flag is set, whereas projectiles keep
 * fixed places.
 */
#include "core/GameControllerScr.h"

#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace gh {

namespace {

Tower makeTower(Resources& res, const char* name, const char* dmgKey, const char* rangeKey, int type, float range, float cd, int price,
                const char* path, int tokenPrice, bool isVRK, const char* tag, bool rotate, const char* sound) {
    Tower t;
    t.Name = name;
    t.paramNameDmg = dmgKey;
    t.paramNameRange = rangeKey;
    t.type = type;
    t.range = range;
    t.cooldown = cd;
    t.Price = price;
    t.spr = res.loadSprite(path);
    t.vrkTokenPrice = tokenPrice;
    t.isVRK = isVRK;
    t.whichTag = tag;
    t.needToRotate = rotate;
    t.fireSound = res.loadClip(sound);
    // Zero means no wait is left, so a copy of the record starts ready for its first shot.
    t.currcooldown = 0;
    return t;
}

// The braces fill the fields in declaration order, so swapping speed and damage in the struct
// would silently swap the values here.
TowerProjectile makeProjectile(Resources& res, float speed, float damage) {
    return {speed, damage, res.loadSprite("ProjectilesSprite/emptyProjectile")};
}

Enemy makeEnemy(Resources& res, int type, float health, float speed, int bounty, const char* path, bool isVRKbug, const char* tag,
                const char* anim) {
    Enemy e;
    e.type = type;
    // Health and MaxHealth start equal, so a copied record begins at full health.
    e.Health = e.MaxHealth = health;
    e.Speed = e.startSpeed = speed;
    e.bounty = bounty;
    e.spr = res.loadSprite(path);
    e.isVRKbug = isVRKbug;
    e.whichTag = tag;
    e.animString = anim;
    return e;
}

} // namespace

void GameControllerScr::awake() { Fill(); }

void GameControllerScr::Fill() {
    // Towers are appended, so without this guard a second call would list each of them twice. The
    // flags count only on the first call; changing them later adds or removes nothing.
    if (filled_) return;
    filled_ = true;
    Resources& res = resources();
    using namespace PrefKeys;
    AllTowers.push_back(makeTower(res, "AI Turret", DamageOfSMG, RangeOfSMG, TowerType::SMG_TOWER, 2.25f, 0.15f, 100,
                                  "TowerSprites/SMG-Tower", 0, false, "Tower", true, "SFX/Shoot/Ar01Fire"));
    AllTowers.push_back(makeTower(res, "AT Turret", DamageOfGL, RangeOfGL, TowerType::GL_TOWER, 2.0f, 2.0f, 200, "TowerSprites/GL-Tower", 0,
                                  false, "Tower", true, "SFX/Shoot/Ar02Fire"));
    // Costs no energy but one token, and both upgrade keys are the placeholder for towers without
    // a lobby upgrade.
    AllTowers.push_back(makeTower(res, "VRK-489", EmptyUpgrade, EmptyUpgrade, TowerType::VRK_489, 2.0f, 1.5f, 0, "TowerSprites/VRK-489", 1,
                                  true, "TowerVRK", false, "SFX/Shoot/Ar01Fire"));
    if (MTF)
        AllTowers.push_back(makeTower(res, "MTF", EmptyUpgrade, EmptyUpgrade, TowerType::MTF_UNIT, 1.5f, 0.2f, 50, "TowerSprites/Nu-7", 0,
                                      false, "Tower", true, "SFX/Shoot/Smg01Fire"));
    // With Tesla set and MTF not, this record lands at index 3 although its type is 4. Its
    // projectile must therefore be looked up by type, which gives speed 9 and damage 60, and not
    // by list index.
    if (Tesla)
        AllTowers.push_back(makeTower(res, "TESLA-turret", DamageOfTESLA, RangeOfGL, TowerType::TESLA_TOWER, 3.5f, 4.5f, 400,
                                      "TowerSprites/TeslaTower", 0, false, "Tower", false, "SFX/Shoot/TeslaFire"));

    // The order follows the TowerType values: type 1 finds speed 15 and damage 50. All five
    // entries exist whatever the flags say, so the places never shift.
    AllProjectiles = {makeProjectile(res, 20, 3), makeProjectile(res, 15, 50), makeProjectile(res, 20, 100), makeProjectile(res, 9, 1),
                      makeProjectile(res, 9, 60)};

    // Enemies are found by their place in this list, not by type: several share the humanoid type,
    // and the vrk058 record stands at index 7. A record inserted in the middle would shift the
    // index of those after it.
    AllEnemies = {
        makeEnemy(res, EnemyType::humanoid, 6, 1.5f, 3, "EnemySprites/VRK-019-2/Run_000", false, "Enemy", "vrk019-2run"),
        makeEnemy(res, EnemyType::bug, 1, 1.6f, 5, "EnemySprites/VRK-831/Run_000", true, "BugEnemy", "vrk-831run"),
        makeEnemy(res, EnemyType::humanoid, 35, 2.0f, 5, "EnemySprites/VRK-1637/VRK-1637-1/Run_000", false, "Enemy", "vrk-1637-1run"),
        makeEnemy(res, EnemyType::humanoid, 48, 1.5f, 7, "EnemySprites/VRK-1637/VRK-1637-2/Run_000", false, "Enemy", "vrk-1637-2run"),
        makeEnemy(res, EnemyType::humanoid, 110, 1.3f, 10, "EnemySprites/VRK-1637/VRK-1637-3A/Run_000", false, "Enemy", ""),
        makeEnemy(res, EnemyType::humanoid, 130, 1.5f, 15, "EnemySprites/VRK-1637/VRK-1637-3B/Run_000", false, "Enemy", ""),
        makeEnemy(res, EnemyType::humanoid, 230, 1.3f, 20, "EnemySprites/VRK-1637/VRK-1637-3C/Run_000", false, "Enemy", ""),
        makeEnemy(res, EnemyType::vrk058, 550, 1.3f, 20, "EnemySprites/VRK-059/Run_000", true, "BugEnemy", "vrk-059-run"),
        makeEnemy(res, EnemyType::humanoid, 300, 1.6f, 25, "EnemySprites/BRDM/BRDM", false, "Enemy", ""),
        makeEnemy(res, EnemyType::humanoid, 350, 1.3f, 25, "EnemySprites/Boomerang/Boomerang", false, "Enemy", ""),
        makeEnemy(res, EnemyType::UndyingDroid, 250, 1.2f, 25, "EnemySprites/UndyingDroid/Run_000", false, "Enemy", "UndyingDroid_run"),
    };
}

// The size is cast to int so that a negative index compares as negative. The scene is tested
// before logging because the message needs its name; without a scene the result is a silent null.
const Tower* GameControllerScr::findTower(int index) const {
    if (index >= 0 && index < static_cast<int>(AllTowers.size())) return &AllTowers[static_cast<size_t>(index)];
    if (sceneOrNull()) log().error("CATALOGUE: [" + scene().name() + "] no tower record at index " + std::to_string(index));
    return nullptr;
}

const TowerProjectile* GameControllerScr::findProjectile(int index) const {
    if (index >= 0 && index < static_cast<int>(AllProjectiles.size())) return &AllProjectiles[static_cast<size_t>(index)];
    if (sceneOrNull()) log().error("CATALOGUE: [" + scene().name() + "] no projectile record at index " + std::to_string(index));
    return nullptr;
}

// Unlike the other two lookups, a bad index gives null without a log line, so reporting it is left
// to the caller.
const Enemy* GameControllerScr::findEnemy(int index) const {
    if (index >= 0 && index < static_cast<int>(AllEnemies.size())) return &AllEnemies[static_cast<size_t>(index)];
    return nullptr;
}

void GameControllerScr::describe(TypeBuilder<GameControllerScr>& t) {
    t.field("MTF", &GameControllerScr::MTF)
        .field("Tesla", &GameControllerScr::Tesla)
        .field("AllTowers", &GameControllerScr::AllTowers)
        .field("AllProjectiles", &GameControllerScr::AllProjectiles)
        .field("AllEnemies", &GameControllerScr::AllEnemies);
}

} // namespace gh
