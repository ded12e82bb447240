/*
 * Runs the waves of a battle: update() lets countDown run only while EnemiesAlive is 0 and
 * CanStart is set, then StartWave() counts the wave's enemies and starts the group routines. These
 * spawn clones as children of the spawner, each group on its own timing. The next countdown stands
 * still until EnemiesAlive is back at 0. StartWave() must set that count before the routines start
 * and move waveIndex on only after their first steps, because those steps use both.
 */
#include "enemies/EnemySpawnScr.h"

#include "battle/GameManagerScr.h"
#include "enemies/EnemyScr.h"
#include "runtime/AudioSource.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Routine.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <string>

namespace gh {

namespace {

/// The fields of one group of a wave.
struct Group {
    const TemplateRef* enemy;
    int count;
    float spawnRate;
    float countDown;
    int enemyIndex;
    const Ref<GameObject>* startPos;
};

// A number other than 0 and 1 yields the third group. The returned pointers lead into w, which
// must outlive the result.
Group groupOf(const Wave& w, int group) {
    switch (group) {
    case 0:
        return {&w.enemyFir, w.countFirst, w.firstSpawnRate, w.firstCountDown, w.enemyIndex, &w.startPosFir};
    case 1:
        return {&w.enemySec, w.countSecond, w.secondSpawnRate, w.secondCountDown, w.enemyIndexSec, &w.startPosSec};
    default:
        return {&w.enemyThird, w.countThird, w.thirdSpawnRate, w.thirdCountDown, w.enemyIndexThird, &w.startPosThird};
    }
}

} // namespace

void EnemySpawnScr::start() {
    gcs = nullptr;
    if (auto* catalogue = scene().findFirst<GameControllerScr>())
        gcs = catalogue->gameObject().refTo(catalogue);
    else
        log().error("WAVES: " + logBracket() + " no GameControllerScr in the scene; enemies keep the records of their templates");
    EnemiesAlive = 0;
}

void EnemySpawnScr::update() {
    if (EnemiesAlive > 0 || !CanStart) return;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size())) return;
    // The frame that brings countDown to 0 or below still returns, so the wave starts on the next
    // one.
    if (countDown > 0) {
        countDown -= time().deltaTime();
        return;
    }
    StartWave();
}

// The pointer leads into waves, so it holds only until that list changes.
const Wave* EnemySpawnScr::CountingDownTo() const {
    if (EnemiesAlive > 0 || !CanStart || !isActiveAndEnabled() || !gameObject().activeInHierarchy()) return nullptr;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size()) || countDown <= 0) return nullptr;
    if (GameManagerScr* gm = GameManagerScr::Instance.get(); gm && gm->WaveCount >= gm->WaveCountToWin) return nullptr;
    return &waves[static_cast<size_t>(waveIndex)];
}

bool EnemySpawnScr::CanCallWaveEarly() const {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    return CountingDownTo() && !(gm && (gm->gameIsPaused || gm->isBattleOver()));
}

float EnemySpawnScr::CallWaveEarly() {
    if (!CanCallWaveEarly()) return 0;
    // Read before StartWave(), whose SpawnGroup(0) sets countDown back to timeBtwWaves: with 7.5
    // seconds left and timeBtwWaves 10, the call returns 7.5 and leaves countDown at 10.
    const float saved = countDown;
    countDown = 0;
    StartWave();
    return saved;
}

// Expects waveIndex to name a wave, which update() and CallWaveEarly() have checked before the
// call.
void EnemySpawnScr::StartWave() {
    const Wave& w = waves[waveIndex];
    // Counts of 5, 3 and 0 give 8 at once, before anything has spawned, so a gap between two
    // spawns cannot pass for a clear field.
    EnemiesAlive = w.countFirst + w.countSecond + w.countThird;
    int countSecond = w.countSecond, countThird = w.countThird;

    if (alarmText) {
        alarmText->gameObject().setActive(true);
        alarmText->setTrigger("NewWave");
    }
    if (auto* sound = gameObject().getComponent<AudioSource>()) sound->play();

    // Each group reads the wave on its first step, which runs now, while waveIndex names it.
    startRoutine(SpawnGroup(0));
    // Empty second and third groups are skipped, while group 0 runs even with no enemies because
    // it resets countDown.
    if (countSecond >= 1) startRoutine(SpawnGroup(1));
    if (countThird >= 1) startRoutine(SpawnGroup(2));
    ++waveIndex;

    if (auto* gm = GameManagerScr::Instance.get()) {
        gm->WaveCount += 1;
        gm->UpdateText();
    }
}

Routine EnemySpawnScr::SpawnGroup(int group) {
    if (group == 0) countDown = timeBtwWaves;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size())) co_return;
    const int waveNumber = waveIndex;
    const Wave w = waves[waveIndex]; // a copy: the editor may rewrite the list meanwhile
    // g points into the copy w, which lives as long as the routine, so its pointers hold across
    // the waits.
    const Group g = groupOf(w, group);
    const std::string where =
        "WAVES: " + logBracket() + " wave " + std::to_string(waveNumber) + ", group " + std::to_string(group + 1) + ": ";

    if (g.count > 0 && (!*g.enemy || !g.enemy->root->getComponent<EnemyScr>())) {
        // Nothing of this group can be made; take its enemies off the count so the wave can
        // still be cleared.
        log().error(where + std::to_string(g.count) +
                    (*g.enemy ? " enemies, but template \"" + g.enemy->path + "\" has no EnemyScr" : " enemies, but no enemy template") +
                    "; the group spawns nothing");
        EnemiesAlive -= g.count;
        co_return;
    }
    if (g.count > 0 && !*g.startPos) log().error(where + "no start position; its enemies appear where the template places them");

    // The first wait hands control back to StartWave(), which advances waveIndex, so the rest
    // relies on w and g alone. With countDown 2, spawnRate 1.5 and count 3, the enemies come about
    // 2, 3.5 and 5 seconds after the wave starts.
    co_await wait(g.countDown);
    for (int i = 0; i < g.count; ++i) {
        GameObject& clone = scene().instantiate(*g.enemy->root, &gameObject(), false);
        EnemyScr* enemy = clone.getComponent<EnemyScr>();
        // An index outside the catalogue is treated as -1: the enemy keeps its template's record.
        // (Without a catalogue that was reported once at start.)
        bool known = gcs && g.enemyIndex >= 0 && g.enemyIndex < static_cast<int>(gcs->AllEnemies.size());
        if (known)
            enemy->selfEnemy = gcs->AllEnemies[g.enemyIndex];
        else if (gcs || g.enemyIndex == -1)
            log().info("ENEMIES DOESN'T HAVE THAT INDEX");
        if (*g.startPos) clone.transform().setPosition((*g.startPos)->transform().position());
        if (i + 1 < g.count) co_await wait(g.spawnRate);
    }
}

void EnemySpawnScr::describe(TypeBuilder<EnemySpawnScr>& t) {
    t.field("EnemiesAlive", &EnemySpawnScr::EnemiesAlive)
        .field("waves", &EnemySpawnScr::waves)
        .field("gcs", &EnemySpawnScr::gcs)
        .field("timeBtwWaves", &EnemySpawnScr::timeBtwWaves)
        .field("countDown", &EnemySpawnScr::countDown)
        .field("waveIndex", &EnemySpawnScr::waveIndex)
        .field("alarmText", &EnemySpawnScr::alarmText)
        .field("CanStart", &EnemySpawnScr::CanStart)
        .method("CanCallWaveEarly", &EnemySpawnScr::CanCallWaveEarly)
        .method("CallWaveEarly", &EnemySpawnScr::CallWaveEarly);
}

} // namespace gh
