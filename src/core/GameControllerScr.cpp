/*
 * Loads the unit catalogue from one JSON resource on awake and hands out its records by index.
 * Fill reads the lists through the records' own codecs, leaves out the optional towers the scene
 * did not ask for, and sets the enemies' starting values. The find methods return pointers into
 * those lists, so a pointer holds only as long as its list is not changed.
 */
#include "core/GameControllerScr.h"

#include "core/UnitTypes.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {

/// One list of the catalogue file into `out` with the records' own codecs; a bad value is one
/// log line and leaves that field at its default (a missing picture leaves the record without it).
template <class Record> void loadList(const json& file, const char* key, LoadContext& ctx, std::vector<Record>& out) {
    // A file whose root is no object is treated like one without the list, so at() runs only on a
    // key that exists.
    const json* list = file.is_object() && file.contains(key) ? &file.at(key) : nullptr;
    if (!list) {
        ctx.field.clear();
        ctx.fail(std::string("no list \"") + key + "\"");
        return;
    }
    ctx.field = key;
    (void)Codec<std::vector<Record>>::load(out, *list, ctx, FieldOptions{});
}

} // namespace

void GameControllerScr::awake() { Fill(); }

void GameControllerScr::Fill() {
    if (filled_) return;
    // Set before loading, so a missing file is reported once and not tried again by a later call.
    filled_ = true;
    const std::optional<json> file = resources().loadJson(kCatalogue);
    if (!file) {
        log().error("CATALOGUE: " + logBracket() + " no unit catalogue \"" + kCatalogue + "\": the battle has no towers nor enemies");
        return;
    }
    LoadContext ctx;
    ctx.resources = &resources();
    ctx.log = &log();
    ctx.file = kCatalogue;
    // Read aside first because AllTowers takes only some of them. An index there is a position,
    // not a TowerType: with MTF off and Tesla on, a file in type order puts the Tesla tower (type
    // 4) at index 3.
    std::vector<Tower> towers;
    loadList(*file, "towers", ctx, towers);
    // Towers 0 to 2 always; the response unit's and the Tesla tower only where the scene asks.
    for (const Tower& t : towers)
        if ((t.type != TowerType::MTF_UNIT || MTF) && (t.type != TowerType::TESLA_TOWER || Tesla)) AllTowers.push_back(t);
    loadList(*file, "projectiles", ctx, AllProjectiles);
    loadList(*file, "enemies", ctx, AllEnemies);
    for (Enemy& e : AllEnemies) {
        e.MaxHealth = e.Health;
        e.startSpeed = e.Speed;
    }
}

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

const Enemy* GameControllerScr::findEnemy(int index) const {
    // Unlike the two lookups above, a bad index gives null without a log line.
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
