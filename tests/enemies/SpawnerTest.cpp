// The wave spawner: timing of the groups, the pause between waves, victory, pausing, bad data.

#include "EnemiesFixture.h"

#include "runtime/Animator.h"
#include "runtime/AudioSource.h"

#include <map>

namespace gh::test {
namespace {

// Drives the wave spawner frame by frame and checks what it does to its wave index, its live-enemy
// count, its countdown and the game manager's totals. Each test fills `spawner->waves`, sets
// `CanStart`, then advances the engine; with the countdown at 0 the first wave starts at once.
// `runUntilWaveStarts` stops in the frame where the index changes, so times and counts read right
// after it belong to the wave's start. To reach a later wave, the tests clear the field and sit
// out the 2 second pause.
class SpawnerTest : public EnemiesFixture {
protected:
    SpawnerTest() {
        route(0, {{0, -100, 0}}); // far away: nobody leaves during a test
        start1 = &scene().createObject("Start1");
        start1->transform().setPosition({-3, 0, 0});
        start3 = &scene().createObject("Start3");
        start3->transform().setPosition({3, 0, 0});
        spawner->timeBtwWaves = 2;
        spawner->countDown = 0;
        spawner->waveIndex = 0;
    }

    /// A wave of one group-1 enemy (catalogue index 0) at Start1.
    Wave oneEnemyWave() {
        // Groups 2 and 3 are left as `Wave` sets them up; a test that wants them fills in their
        // fields itself.
        Wave w;
        w.enemyFir = enemyTemplate();
        w.countFirst = 1;
        w.startPosFir = start1->ref();
        return w;
    }

    /// Enemies now under the spawner.
    std::vector<EnemyScr*> enemies() {
        // Enemies already gone are filtered out, because a killed or departed one may still be a
        // child of the spawner when the list is made.
        std::vector<EnemyScr*> out;
        for (size_t i = 0; i < spawner->gameObject().childCount(); ++i)
            if (auto* e = spawner->gameObject().child(i)->getComponent<EnemyScr>(); e && !e->isGone()) out.push_back(e);
        return out;
    }

    void killAll() {
        // `enemies()` returns a list of its own, so damage that changes the spawner's children
        // cannot upset this loop. The damage is far above the health of the enemies used here.
        for (EnemyScr* e : enemies())
            e->TakeDamage(1e6f);
    }

    /// Runs frames until the spawner's wave index moves on; false after `limit` seconds.
    bool runUntilWaveStarts(double limit) {
        // The extra frame gives a wave due right at the limit room to start: a limit of 2.1 allows
        // 126 + 1 frames. The loop compares with the index at entry, so call this before the wave
        // in question has started.
        int index = spawner->waveIndex;
        for (int i = 0; i < static_cast<int>(limit * 60) + 1; ++i) {
            frames(1);
            if (spawner->waveIndex != index) return true;
        }
        return false;
    }

    double now() { return engine.time().time(); }

    GameObject* start1 = nullptr;
    GameObject* start3 = nullptr;
};

TEST_F(SpawnerTest, GroupsSpawnAtTheirCountDownPlusTheirRate) {
    Wave w;
    w.enemyFir = enemyTemplate();
    w.countFirst = 3;
    w.firstSpawnRate = 1;
    w.firstCountDown = 0;
    w.startPosFir = start1->ref();
    w.enemySec = enemyTemplate();
    w.countSecond = 0;
    w.enemyThird = enemyTemplate();
    w.countThird = 2;
    w.thirdSpawnRate = 0.5f;
    w.thirdCountDown = 1;
    w.enemyIndexThird = 2;
    w.startPosThird = start3->ref();
    spawner->waves = {w};
    spawner->CanStart = true;

    ASSERT_TRUE(runUntilWaveStarts(1));
    const double started = now();
    // The whole wave is counted at its start, 3 + 0 + 2, although the first enemy of group 3 is
    // still a second away.
    EXPECT_EQ(spawner->EnemiesAlive, 5);
    EXPECT_FLOAT_EQ(spawner->countDown, 2); // group 1 set the pause for the next wave

    std::map<const EnemyScr*, double> seen;
    std::vector<double> group1, group3;
    // Three seconds outlast the last expected spawn, at 2, so a surplus enemy would also show up
    // in the sizes checked below.
    while (now() - started < 3) {
        frames(1);
        for (EnemyScr* e : enemies()) {
            if (seen.count(e)) continue;
            seen[e] = now() - started;
            // Recorded in the frame of its spawn, before its first step.
            (e->transform().position().x < 0 ? group1 : group3).push_back(seen[e]);
            // The sign of x tells the groups apart: they start at -3 and 3 and head for a point at
            // x 0 a hundred units down, so none crosses over in three seconds.
            if (e->transform().position().x > 0) {
                EXPECT_FLOAT_EQ(e->selfEnemy.MaxHealth, 35); // catalogue index 2
            }
        }
    }
    const double frame = 1.0 / 60;
    ASSERT_EQ(group1.size(), 3u);
    ASSERT_EQ(group3.size(), 2u);
    // Each spawn lands on the first frame at or after its time.
    const double want1[] = {0, 1, 2}, want3[] = {1, 1.5};
    // The tolerance is centred half a frame late, so it accepts from the wanted time to one frame
    // after it: for 1.5 that is 1.5 to about 1.517. The first look at the field comes one frame
    // after `started`, so even an immediate spawn reads 1/60, the top of its range.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(group1[i], want1[i] + frame / 2, frame / 2 + 1e-6) << i;
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(group3[i], want3[i] + frame / 2, frame / 2 + 1e-6) << i;
    EXPECT_EQ(spawner->EnemiesAlive, 5);
}

TEST_F(SpawnerTest, WaveStartFiresTheAlarmPlaysTheSoundAndCountsTheWave) {
    auto& alarm = scene().createObject("Alarm");
    // Starting inactive shows that the wave start itself switches the alarm on.
    alarm.setActive(false);
    auto& anim = alarm.addComponent<Animator>();
    anim.animations = engine.resources().loadAnimationSet("Animations/Alarm");
    spawner->alarmText = alarm.refTo(&anim);
    auto& sound = spawner->gameObject().addComponent<AudioSource>();

    spawner->waves = {oneEnemyWave()};
    spawner->CanStart = true;
    frames(1);
    EXPECT_EQ(spawner->waveIndex, 1);
    EXPECT_TRUE(alarm.activeSelf());
    EXPECT_EQ(anim.currentTrigger(), "NewWave");
    EXPECT_EQ(sound.playCount, 1);
    EXPECT_EQ(gm->WaveCount, 1);
}

TEST_F(SpawnerTest, GroupOneWithNoEnemiesStillSetsThePauseForTheNextWave) {
    Wave empty;
    empty.countFirst = 0;
    spawner->waves = {empty, oneEnemyWave()};
    spawner->countDown = 0;
    spawner->CanStart = true;
    const size_t errorsBefore = errorCount();
    frames(1);
    EXPECT_EQ(spawner->waveIndex, 1);
    EXPECT_EQ(spawner->EnemiesAlive, 0);
    EXPECT_FLOAT_EQ(spawner->countDown, 2);
    EXPECT_EQ(errorCount(), errorsBefore);
    // 1.9 seconds stay just short of the 2 second pause; the 0.2 allowed next carry the clock past
    // it.
    seconds(1.9);
    EXPECT_EQ(spawner->waveIndex, 1);
    ASSERT_TRUE(runUntilWaveStarts(0.2));
}

TEST_F(SpawnerTest, PauseBetweenWavesCountsFromTheLastEnemyGone) {
    spawner->waves = {oneEnemyWave(), oneEnemyWave()};
    spawner->CanStart = true;
    ASSERT_TRUE(runUntilWaveStarts(1));
    seconds(5); // the enemy lives on: the pause does not run
    EXPECT_EQ(spawner->waveIndex, 1);
    EXPECT_FLOAT_EQ(spawner->countDown, 2);

    ASSERT_EQ(enemies().size(), 1u);
    killAll();
    const double cleared = now();
    ASSERT_TRUE(runUntilWaveStarts(3));
    EXPECT_NEAR(now() - cleared, 2, 3.0 / 60); // the countdown runs in whole frames
}

TEST_F(SpawnerTest, LeavingEnemyCountsDownLikeAKilledOne) {
    // The only waypoint lies 0.2 above Start1, so the enemy reaches the end of its route well
    // within the half second below and costs a life.
    route(1, {{-3, 0.2f, 0}});
    Wave w = oneEnemyWave();
    w.enemyFir = enemyTemplate(1);
    spawner->waves = {w, oneEnemyWave()};
    spawner->CanStart = true;
    ASSERT_TRUE(runUntilWaveStarts(1));
    seconds(0.5);
    EXPECT_EQ(spawner->EnemiesAlive, 0);
    EXPECT_EQ(gm->LivesCount, 9);
    ASSERT_TRUE(runUntilWaveStarts(2.1));
}

TEST_F(SpawnerTest, PausedBattleSpawnsNothingAndHoldsTheCountdown) {
    Wave w = oneEnemyWave();
    w.countFirst = 3;
    w.firstSpawnRate = 0; // one per frame while time runs
    w.firstCountDown = 0.5f;
    spawner->waves = {w};
    spawner->CanStart = true;
    ASSERT_TRUE(runUntilWaveStarts(1));
    engine.time().setTimeScale(0);
    seconds(3);
    EXPECT_TRUE(enemies().empty());
    engine.time().setTimeScale(1);
    // The delay still has to run its 0.5 seconds after the pause, and three spawns at one per
    // frame add about 0.05, which fits into 0.6.
    seconds(0.6);
    EXPECT_EQ(enemies().size(), 3u);

    // A pause with the field clear holds the countdown to the next wave.
    killAll();
    // A further wave is needed here, since the countdown stands still when none is left.
    spawner->waves.push_back(oneEnemyWave());
    frames(1);
    engine.time().setTimeScale(0);
    seconds(5);
    EXPECT_EQ(spawner->waveIndex, 1);
    // One running frame takes only about 0.017 off the 2 seconds; had the countdown run on during
    // the 5 paused seconds, the second wave would have started.
    EXPECT_GT(spawner->countDown, 1.9f);
}

TEST_F(SpawnerTest, VictoryComesAtTheStartOfTheWaveAfterTheLastCountedOne) {
    gm->WaveCountToWin = 3;
    auto& alarm = scene().createObject("Alarm");
    auto& anim = alarm.addComponent<Animator>();
    anim.animations = engine.resources().loadAnimationSet("Animations/Alarm");
    spawner->alarmText = alarm.refTo(&anim);
    // The fourth wave is there only to be started: victory needs `WaveCount` to pass 3, and its
    // enemy must never appear.
    spawner->waves = {oneEnemyWave(), oneEnemyWave(), oneEnemyWave(), oneEnemyWave()};
    spawner->CanStart = true;
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(runUntilWaveStarts(3)) << wave;
        seconds(0.1);
        EXPECT_EQ(enemies().size(), 1u);
        EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
        killAll();
        frames(1);
    }
    // Setting the animator up afresh keeps a trigger left by the earlier waves from passing for
    // the fourth one's.
    anim.removeController();
    anim.animations = engine.resources().loadAnimationSet("Animations/Alarm");
    ASSERT_TRUE(runUntilWaveStarts(3));
    EXPECT_EQ(gm->WaveCount, 4);
    EXPECT_EQ(anim.currentTrigger(), "NewWave");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0);
    EXPECT_FALSE(spawner->CanStart);
    seconds(2);
    EXPECT_TRUE(enemies().empty());
}

TEST_F(SpawnerTest, WithOnlyTheCountedWavesTheLevelIsNotWon) {
    gm->WaveCountToWin = 2;
    spawner->waves = {oneEnemyWave(), oneEnemyWave()};
    spawner->CanStart = true;
    for (int wave = 1; wave <= 2; ++wave) {
        ASSERT_TRUE(runUntilWaveStarts(3));
        seconds(0.1);
        killAll();
    }
    seconds(5);
    EXPECT_EQ(gm->WaveCount, 2);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
    EXPECT_TRUE(spawner->CanStart);
    EXPECT_FLOAT_EQ(spawner->countDown, 2); // the countdown stands still with no wave left
}

TEST_F(SpawnerTest, GroupWithoutATemplateIsReportedAndTakenOffTheCount) {
    Wave w = oneEnemyWave();
    w.countSecond = 4; // no template for group 2
    w.countThird = 2;
    w.enemyThird = engine.resources().loadTemplate("Prefabs/monitorMTF"); // no EnemyScr on it
    spawner->waves = {w, oneEnemyWave()};
    spawner->CanStart = true;
    const size_t errorsBefore = errorCount();
    ASSERT_TRUE(runUntilWaveStarts(1));
    // Of the 1 + 4 + 2 enemies asked for, only the first group's stays counted. If the other six
    // remained, the count could not reach zero and the next wave would never come.
    EXPECT_EQ(spawner->EnemiesAlive, 1);
    EXPECT_EQ(errorCount(), errorsBefore + 2); // one line per group
    seconds(0.5);
    EXPECT_EQ(enemies().size(), 1u);
    killAll();
    ASSERT_TRUE(runUntilWaveStarts(2.1));
}

TEST_F(SpawnerTest, IndexOutsideTheCatalogueKeepsTheTemplatesRecord) {
    // One index below the catalogue and one just past its end.
    for (int index : {-1, 11}) {
        SCOPED_TRACE(index);
        log.clear();
        Wave w = oneEnemyWave();
        w.enemyIndex = index;
        w.countFirst = 2;
        spawner->waves = {w};
        // The spawner is shared by both rounds, and the first leaves the index at 1 and the
        // countdown at 2, so its state is put back by hand.
        spawner->waveIndex = 0;
        spawner->EnemiesAlive = 0;
        spawner->countDown = 0;
        spawner->CanStart = true;
        ASSERT_TRUE(runUntilWaveStarts(1));
        seconds(0.2);
        auto list = enemies();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(logged("ENEMIES DOESN'T HAVE THAT INDEX"));
        size_t lines = 0;
        for (auto& l : log.lines())
            lines += l.text == "ENEMIES DOESN'T HAVE THAT INDEX";
        EXPECT_EQ(lines, 2u); // one per enemy
        const Enemy& templateRecord = enemyTemplate().root->getComponent<EnemyScr>()->selfEnemy;
        EXPECT_EQ(list[0]->selfEnemy.MaxHealth, templateRecord.MaxHealth);
        // The first round's two enemies must be off the field, or the second round would find
        // four.
        for (auto* e : list)
            scene().destroy(e->gameObject());
        frames(1);
    }
}

TEST_F(SpawnerTest, NothingStartsWhileTheSpawnerMayNotStartOrHasNoWaveLeft) {
    spawner->waves = {oneEnemyWave()};
    // Two seconds would use up this countdown twice over, so an unchanged 1 shows that it does not
    // run while `CanStart` is unset.
    spawner->countDown = 1;
    seconds(2);
    EXPECT_EQ(spawner->waveIndex, 0);
    EXPECT_FLOAT_EQ(spawner->countDown, 1);
    // With -1 there is no wave to start, so the countdown must hold even though starting is now
    // allowed.
    spawner->waveIndex = -1;
    spawner->CanStart = true;
    seconds(2);
    EXPECT_FLOAT_EQ(spawner->countDown, 1);
    EXPECT_EQ(gm->WaveCount, 0);
}

} // namespace
} // namespace gh::test
