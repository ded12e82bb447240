/*
 * Puts the droid down, then either lets it stand up again or finishes it. PauseOfSpeed() marks it
 * as down by setting the enemy's Speed to 0, which update() reads for the marker and timer and
 * TakeDamage() requires for a kill. Outside a tutorial the pause ends by restoring health and
 * speed; in a tutorial the droid stays down. Health here counts strikes and is separate from the
 * enemy's own health. A pause or strike that runs to its end sends the fighting member home.
 */
#include "enemies/UndyingDroid.h"

#include "battle/BattleFeedbackScr.h"
#include "battle/GameManagerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "enemies/MTFScr.h"
#include "runtime/Animator.h"
#include "runtime/GameObject.h"
#include "runtime/Routine.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gh {

namespace {
// Looks of the droid while it is down, from the enemies' animation set (absent: no change).
constexpr const char* kDownTrigger = "UndyingDroid_down";

void sendHome(Ref<MTFScr>& member) {
    if (!member) return;
    // This flag is what keeps the member home: MTFScr::SetTarget() fills Target again on its next
    // fixed step if a droid is left.
    member->GetStartPos = true;
    member->Target = nullptr;
}
} // namespace

void UndyingDroid::start() {
    if (GameObject* tutorial = scene().find("TutorialManager")) {
        Tutorial = tutorial->ref();
        IsTutorial = true;
    }
    // Only direct children are searched, and without a DownMarker update() shows nothing.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (GameObject* c = gameObject().child(i); c->name() == "DownMarker") {
            downMarker_ = c->ref();
            for (size_t k = 0; k < c->childCount(); ++k)
                if (auto* label = c->child(k)->getComponent<Label>(); label && c->child(k)->name() == "Timer")
                    downTimer_ = c->child(k)->refTo(label);
        }
}

void UndyingDroid::update() {
    GameObject* marker = downMarker_.get();
    if (!marker) return;
    const EnemyScr* enemy = gameObject().getComponent<EnemyScr>();
    const bool down = enemy && enemy->Speed <= 0;
    if (marker->activeSelf() != down) marker->setActive(down);
    if (!down || !downTimer_) return;
    // In a tutorial the droid stays down until the unit finishes it: no countdown.
    const double left = std::max(0.0, standsUpAt_ - time().time());
    // Rounded up, so 2.3 seconds left shows 3, and 0 appears only once the time is over.
    downTimer_->text = IsTutorial ? "!" : std::to_string(static_cast<int>(std::ceil(left)));
}

Routine UndyingDroid::PauseOfSpeed() {
    EnemyScr* enemy = gameObject().getComponent<EnemyScr>();
    if (!enemy) co_return;
    enemy->Speed = 0;
    if (auto* anim = gameObject().getComponent<Animator>()) anim->setTrigger(kDownTrigger);

    if (!IsTutorial) {
        // The later end wins, so a shorter pause cannot move the timer back.
        standsUpAt_ = std::max(standsUpAt_, time().time() + static_cast<double>(CoolDownTime));
        co_await wait(CoolDownTime);
        enemy->selfEnemy.Health = enemy->selfEnemy.MaxHealth;
        enemy->Speed = enemy->selfEnemy.startSpeed;
        if (auto* anim = gameObject().getComponent<Animator>(); anim && !enemy->selfEnemy.animString.empty())
            anim->setTrigger(enemy->selfEnemy.animString);
    }
    sendHome(FightingMTF);
}

Routine UndyingDroid::TakeDamage() {
    co_await wait(0.4);
    Health -= 1;
    EnemyScr* enemy = gameObject().getComponent<EnemyScr>();
    // The droid may have stood up during the 0.4 seconds. The strike still lowers Health, but the
    // kill then waits for a strike that lands while it is down.
    if (Health <= 0 && enemy && enemy->Speed <= 0 && !gameObject().isDestroying()) {
        // Takes the droid off the wave's count; at 0 the spawner's countdown can run.
        if (Ess) Ess->EnemiesAlive -= 1;
        if (auto* gm = GameManagerScr::Instance.get()) {
            gm->GameMoney += enemy->selfEnemy.bounty;
            gm->UpdateText();
        }
        // Ends every other pause and strike pending on this droid; this one runs to its end.
        BattleFeedbackScr::enemyDown(scene(), transform().position(), enemy->selfEnemy.bounty);
        scene().destroy(gameObject());
    }
    sendHome(FightingMTF);
}

void UndyingDroid::describe(TypeBuilder<UndyingDroid>& t) {
    t.field("FightingMTF", &UndyingDroid::FightingMTF)
        .field("Health", &UndyingDroid::Health)
        .field("CoolDownTime", &UndyingDroid::CoolDownTime)
        .field("Tutorial", &UndyingDroid::Tutorial)
        .field("IsTutorial", &UndyingDroid::IsTutorial)
        .field("Ess", &UndyingDroid::Ess)
        .method("PauseOfSpeed", &UndyingDroid::PauseOfSpeed)
        .method("TakeDamage", &UndyingDroid::TakeDamage);
}

} // namespace gh
