#include "enemies/UndyingDroid.h"

#include "battle/GameManagerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "enemies/GameTimeWait.h"
#include "enemies/MTFScr.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
// Looks of the droid while it is down, from the enemies' animation set (absent: no change).
constexpr const char* kDownTrigger = "UndyingDroid_down";

void sendHome(Ref<MTFScr>& member) {
    if (!member) return;
    member->GetStartPos = true;
    member->Target = nullptr;
}
} // namespace

void UndyingDroid::start() {
    if (GameObject* tutorial = scene().find("TutorialManager")) {
        Tutorial = tutorial->ref();
        IsTutorial = true;
    }
}

Routine UndyingDroid::PauseOfSpeed() {
    EnemyScr* enemy = gameObject().getComponent<EnemyScr>();
    if (!enemy) co_return;
    enemy->Speed = 0;
    if (auto* anim = gameObject().getComponent<Animator>()) anim->setTrigger(kDownTrigger);

    if (!IsTutorial) {
        co_await waitGameTime(time(), CoolDownTime);
        enemy->selfEnemy.Health = enemy->selfEnemy.MaxHealth;
        enemy->Speed = enemy->selfEnemy.startSpeed;
        if (auto* anim = gameObject().getComponent<Animator>(); anim && !enemy->selfEnemy.animString.empty())
            anim->setTrigger(enemy->selfEnemy.animString);
    }
    sendHome(FightingMTF);
}

Routine UndyingDroid::TakeDamage() {
    co_await waitGameTime(time(), 0.4);
    Health -= 1;
    EnemyScr* enemy = gameObject().getComponent<EnemyScr>();
    if (Health <= 0 && enemy && enemy->Speed <= 0 && !gameObject().isDestroying()) {
        if (Ess) Ess->EnemiesAlive -= 1;
        if (auto* gm = GameManagerScr::Instance.get()) {
            gm->GameMoney += enemy->selfEnemy.bounty;
            gm->UpdateText();
        }
        // Ends every other pause and strike pending on this droid; this one runs to its end.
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
