#pragma once
// The battle's statistics: what the battle came to, recorded at its events (kills, leaks, the
// damage of each hit, towers built, sold and upgraded, every change of the counters) and never
// per frame. The battle manager makes one when it is created and starts it when the battle
// begins (at once in a campaign battle, at the launch in the editor); the result screen draws
// it, the state dump shows its fields and --check-level prints its summary.

#include "runtime/Component.h"
#include "runtime/Describe.h"
#include "runtime/Json.h"
#include "runtime/Math.h"

#include <string>
#include <vector>

namespace gh {

class Scene;

/// The damage one tower kind dealt: the health its hits took off enemies (no more than an enemy
/// had left), and how many hits landed.
struct TowerDamage {
    int tower = 0;    // TowerType
    std::string kind; // "smg", "gl", "vrk489", "mtf", "tesla"
    int hits = 0;     // shots that reached their enemy
    float damage = 0; // health taken off enemies

    static void describe(RecordBuilder<TowerDamage>& r);
};

class BattleStatsScr : public Component {
public:
    /// The scene's statistics, or null (a scene without a battle manager).
    [[nodiscard]] static BattleStatsScr* of(Scene& scene);

    // [SECTION] the events
    /// The battle begins now with these counters: everything recorded before is dropped.
    void begin(int energy, int lives);
    /// The counters after a change (every change ends with the manager's UpdateText): a gain
    /// of energy counts as earned, a loss as spent, and both go on the timelines.
    void countersChanged(int energy, int lives);
    /// The battle is over: its time stops; a lost battle ends with no lives on the timeline.
    void end(bool lost);
    static void enemyKilled(Scene& scene);
    static void enemyLeaked(Scene& scene);
    static void towerBuilt(Scene& scene);
    static void towerSold(Scene& scene);
    static void towerUpgraded(Scene& scene);

    /// While one lives, the health enemies lose is the damage of one hit of a tower kind.
    class HitScope {
    public:
        HitScope(Scene& scene, int towerType);
        ~HitScope();
        HitScope(const HitScope&) = delete;
        HitScope& operator=(const HitScope&) = delete;

    private:
        friend class BattleStatsScr;
        BattleStatsScr* stats_;
        int tower_;
        float damage_ = 0;
        HitScope* outer_;
    };
    /// An enemy lost health (called by the enemy for every hit it takes).
    static void healthLost(float before, float after);

    // [SECTION] what was recorded
    bool recording = false; // begun and not yet over
    bool lost = false;      // ended in defeat
    double startedAt = 0;   // game time of the start
    double endedAt = 0;     // game time of the end (while recording: of the last event)
    int startEnergy = 0;
    int startLives = 0;
    int kills = 0;
    int leaks = 0;
    int towersBuilt = 0;
    int towersSold = 0;
    int towersUpgraded = 0;
    int energyEarned = 0;          // bounties, refunds and early-call bonuses
    int energySpent = 0;           // towers and upgrades
    std::vector<int> killsPerWave; // entry k: enemies killed while wave k + 1 was the latest
    std::vector<int> leaksPerWave;
    std::vector<TowerDamage> damageByTower; // in tower kind order, the kinds that hit anything
    std::vector<Vec2> energyOverTime;       // (seconds since the start, energy), one per change
    std::vector<Vec2> livesOverTime;

    /// Seconds of game time from the start to the end, or to now while the battle goes on.
    [[nodiscard]] double seconds() const;
    /// The totals, kills per wave and damage per tower kind, as --check-level prints them.
    [[nodiscard]] ordered_json summary() const;

    static void describe(TypeBuilder<BattleStatsScr>& t);

    /// Points kept on a timeline; beyond them every second point goes (the charts draw a few
    /// hundred at most).
    static constexpr size_t kMaxPoints = 4096;

private:
    void addPoint(std::vector<Vec2>& line, float value);
    [[nodiscard]] int waveSlot(std::vector<int>& perWave) const;
    void addDamage(int tower, float damage);

    int lastEnergy_ = 0;
    int lastLives_ = 0;
    static inline HitScope* hit_ = nullptr;
};

} // namespace gh
