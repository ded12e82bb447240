/*
 * Records a battle as totals, counts per wave, damage per tower kind and two timelines of the
 * counters. begin() clears everything and opens the recording, the event methods add to it, and
 * end() closes it; events outside that span, or in a scene without the component, are ignored.
 * Damage takes a longer way: a HitScope stands around one hit, healthLost() adds to the innermost
 * scope, and the scope's destructor passes the sum to addDamage(). summary() and describe() hand
 * the results out.
 */
#include "battle/BattleStatsScr.h"

#include "battle/GameManagerScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowerNames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

void TowerDamage::describe(RecordBuilder<TowerDamage>& r) {
    r.field("tower", &TowerDamage::tower)
        .field("kind", &TowerDamage::kind)
        .field("hits", &TowerDamage::hits)
        .field("damage", &TowerDamage::damage);
}

namespace {

// The sum is formed in long long because b is one, so it cannot wrap before it is clamped. A total
// at the largest int stays there when 5 more is added.
int addClamped(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// "smg" for "tower_smg"; the type's number for a kind without a name.
std::string kindOf(int tower) {
    const std::string key = towerNameKey(tower);
    // A key without an underscore comes back whole: find() gives npos, and npos + 1 wraps to 0.
    return key.empty() ? std::to_string(tower) : key.substr(key.find('_') + 1);
}

} // namespace

BattleStatsScr* BattleStatsScr::of(Scene& scene) { return scene.findFirst<BattleStatsScr>(true); }

// =============================================================================================
// [SECTION] events
// =============================================================================================

void BattleStatsScr::begin(int energy, int lives) {
    recording = true;
    lost = false;
    kills = leaks = towersBuilt = towersSold = towersUpgraded = energyEarned = energySpent = 0;
    killsPerWave.clear();
    leaksPerWave.clear();
    damageByTower.clear();
    energyOverTime.clear();
    livesOverTime.clear();
    startedAt = endedAt = time().time();
    startEnergy = lastEnergy_ = energy;
    startLives = lastLives_ = lives;
    // Both timelines open with a point at 0 seconds, so they are not empty once a battle has
    // begun.
    energyOverTime.push_back({0, static_cast<float>(energy)});
    livesOverTime.push_back({0, static_cast<float>(lives)});
}

// Works from the difference to the last values seen, so a call without a change only moves
// endedAt. Energy going from 100 to 70 to 75 adds 30 to the spent total and 5 to the earned one.
void BattleStatsScr::countersChanged(int energy, int lives) {
    if (!recording) return;
    // Set before any point is added, because addPoint() takes its time from endedAt.
    endedAt = time().time();
    if (energy != lastEnergy_) {
        const long long delta = static_cast<long long>(energy) - lastEnergy_;
        if (delta > 0)
            energyEarned = addClamped(energyEarned, delta);
        else
            energySpent = addClamped(energySpent, -delta);
        lastEnergy_ = energy;
        addPoint(energyOverTime, static_cast<float>(energy));
    }
    if (lives != lastLives_) {
        lastLives_ = lives;
        addPoint(livesOverTime, static_cast<float>(lives));
    }
}

void BattleStatsScr::end(bool defeat) {
    // Only the first end counts; a later call cannot turn a victory into a defeat or move the end
    // time.
    if (!recording) return;
    recording = false;
    lost = defeat;
    endedAt = time().time();
    // The manager keeps its last life on the counter when the base falls; the battle ended
    // with none.
    if (defeat && lastLives_ != 0) {
        lastLives_ = 0;
        addPoint(livesOverTime, 0);
    }
}

// Grows the list with zeros up to the current wave and returns that wave's index: in wave 3 an
// empty list gets three entries and the result is 2. Without a manager, or before the first wave,
// the event goes to entry 0, and waves beyond 1000 share the last entry.
int BattleStatsScr::waveSlot(std::vector<int>& perWave) const {
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    const int wave = std::clamp(gm ? gm->WaveCount : 1, 1, 1000);
    if (perWave.size() < static_cast<size_t>(wave)) perWave.resize(static_cast<size_t>(wave), 0);
    return wave - 1;
}

void BattleStatsScr::enemyKilled(Scene& scene) {
    BattleStatsScr* s = of(scene);
    if (!s || !s->recording) return;
    ++s->kills;
    // waveSlot() runs before the element is reached, so the index is valid even when the list has
    // just grown.
    ++s->killsPerWave[static_cast<size_t>(s->waveSlot(s->killsPerWave))];
}

void BattleStatsScr::enemyLeaked(Scene& scene) {
    BattleStatsScr* s = of(scene);
    if (!s || !s->recording) return;
    ++s->leaks;
    ++s->leaksPerWave[static_cast<size_t>(s->waveSlot(s->leaksPerWave))];
}

void BattleStatsScr::towerBuilt(Scene& scene) {
    if (BattleStatsScr* s = of(scene); s && s->recording) ++s->towersBuilt;
}

void BattleStatsScr::towerSold(Scene& scene) {
    if (BattleStatsScr* s = of(scene); s && s->recording) ++s->towersSold;
}

void BattleStatsScr::towerUpgraded(Scene& scene) {
    if (BattleStatsScr* s = of(scene); s && s->recording) ++s->towersUpgraded;
}

// A hit is one projectile's effect: one enemy, or every enemy of an area. The scope is looked
// up once per hit; the enemies add to it without a search of their own.
BattleStatsScr::HitScope::HitScope(Scene& scene, int towerType) : stats_(of(scene)), tower_(towerType), outer_(hit_) {
    // A scope without a recording is still linked in, so health lost under it is dropped and not
    // credited to an outer scope.
    if (stats_ && !stats_->recording) stats_ = nullptr;
    hit_ = this;
}

// Scopes have to end in the reverse order of their start, as each one restores the scope before
// it. The recording was checked at the start only, so the hit that ends the battle is still
// counted. A hit that took no health counts as a hit with 0 damage.
BattleStatsScr::HitScope::~HitScope() {
    hit_ = outer_;
    if (stats_) stats_->addDamage(tower_, damage_);
}

void BattleStatsScr::healthLost(float before, float after) {
    if (!hit_ || !hit_->stats_) return;
    // Health below zero counts as zero, so overkill is left out: from 10 to -15 is a loss of 10.
    const float lost = std::max(0.f, before) - std::max(0.f, after);
    // Healing, NaN and infinite losses are refused here, since one of the latter two would spoil
    // the sum for good.
    if (lost > 0 && std::isfinite(lost)) hit_->damage_ += lost;
}

void BattleStatsScr::addDamage(int tower, float damage) {
    // The list stays sorted by tower type, so the search finds either the kind's entry or the
    // place where a new one belongs.
    auto at = std::lower_bound(damageByTower.begin(), damageByTower.end(), tower, [](const TowerDamage& d, int t) { return d.tower < t; });
    if (at == damageByTower.end() || at->tower != tower) at = damageByTower.insert(at, TowerDamage{tower, kindOf(tower), 0, 0});
    ++at->hits;
    at->damage += damage;
}

void BattleStatsScr::addPoint(std::vector<Vec2>& line, float value) {
    const float at = static_cast<float>(endedAt - startedAt);
    // Several changes in one moment (a wave melting under one Tesla hit) leave the last value.
    if (line.size() > 1 && line.back().x == at) {
        line.back().y = value;
        return;
    }
    if (line.size() >= kMaxPoints) {
        std::vector<Vec2> kept;
        kept.reserve(line.size() / 2 + 1);
        // Every second point is kept from index 0 on, so the start survives. A full line of 4096
        // shrinks to 2048, and the new point makes it 2049.
        for (size_t i = 0; i < line.size(); i += 2)
            kept.push_back(line[i]);
        line = std::move(kept);
    }
    line.push_back({at, value});
}

// =============================================================================================
// [SECTION] what was recorded
// =============================================================================================

double BattleStatsScr::seconds() const {
    if (!sceneOrNull()) return 0;
    // A running battle is measured to the present, a finished one to its stored end.
    return std::max(0.0, (recording ? time().time() : endedAt) - startedAt);
}

ordered_json BattleStatsScr::summary() const {
    ordered_json j;
    j["kills"] = kills;
    j["leaks"] = leaks;
    j["killsPerWave"] = killsPerWave;
    // Made an object explicitly so that a battle without hits prints {} and not null.
    ordered_json damage = ordered_json::object();
    for (const TowerDamage& d : damageByTower)
        damage[d.kind] = std::round(static_cast<double>(d.damage));
    j["damage"] = damage;
    j["towersBuilt"] = towersBuilt;
    j["towersSold"] = towersSold;
    j["towersUpgraded"] = towersUpgraded;
    j["energyEarned"] = energyEarned;
    j["energySpent"] = energySpent;
    return j;
}

void BattleStatsScr::describe(TypeBuilder<BattleStatsScr>& t) {
    t.field("recording", &BattleStatsScr::recording)
        .field("lost", &BattleStatsScr::lost)
        .property<float>("seconds", [](const BattleStatsScr& s) { return static_cast<float>(s.seconds()); }, {})
        .field("startEnergy", &BattleStatsScr::startEnergy)
        .field("startLives", &BattleStatsScr::startLives)
        .field("kills", &BattleStatsScr::kills)
        .field("leaks", &BattleStatsScr::leaks)
        .field("towersBuilt", &BattleStatsScr::towersBuilt)
        .field("towersSold", &BattleStatsScr::towersSold)
        .field("towersUpgraded", &BattleStatsScr::towersUpgraded)
        .field("energyEarned", &BattleStatsScr::energyEarned)
        .field("energySpent", &BattleStatsScr::energySpent)
        .field("killsPerWave", &BattleStatsScr::killsPerWave)
        .field("leaksPerWave", &BattleStatsScr::leaksPerWave)
        .field("damageByTower", &BattleStatsScr::damageByTower)
        .field("energyOverTime", &BattleStatsScr::energyOverTime)
        .field("livesOverTime", &BattleStatsScr::livesOverTime);
}

} // namespace gh
