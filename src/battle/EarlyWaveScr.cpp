/*
 * Lets the player skip the rest of a wave countdown for energy. start() caches the spawner,
 * update() asks it whether a call is allowed and sets the button and its text to match, and
 * CallWave() starts the wave and credits the battle manager. The shown amount, BonusNow() and the
 * payment all go through bonusFor(), so they round alike.
 */
#include "battle/EarlyWaveScr.h"

#include "battle/GameManagerScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace gh {

void EarlyWaveScr::start() {
    EnemySpawnScr* found = scene().findFirst<EnemySpawnScr>(true);
    _spawner = found ? found->gameObject().refTo(found) : Ref<EnemySpawnScr>();
    // Sets the button's state at once, before the first regular update.
    update();
}

EnemySpawnScr* EarlyWaveScr::spawner() const { return _spawner.get(); }

int EarlyWaveScr::bonusFor(float seconds) const {
    // Negative time or rate counts as 0. For example, 7.6 seconds at 2 per second gives
    // floor(15.2) = 15.
    double bonus = std::floor(static_cast<double>(std::max(0.f, seconds)) * std::max(0.f, bonusPerSecond));
    if (!(bonus >= 0)) return 0; // a NaN setting pays nothing
    // Capped before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(std::min<double>(bonus, std::numeric_limits<int>::max()));
}

int EarlyWaveScr::BonusNow() const {
    EnemySpawnScr* s = spawner();
    return s && s->CanCallWaveEarly() ? bonusFor(s->countDown) : 0;
}

void EarlyWaveScr::CallWave() {
    EnemySpawnScr* s = spawner();
    if (!s || !s->CanCallWaveEarly()) return; // a late click on a button that is going away
    // Read before the call below, so the log names the wave by the index it had when the button
    // was pressed.
    const int wave = s->waveIndex;
    const int bonus = bonusFor(s->CallWaveEarly());
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) {
        // Added as long long, so a large bonus stops at the int maximum instead of overflowing.
        gm->GameMoney =
            static_cast<int>(std::min<long long>(static_cast<long long>(gm->GameMoney) + bonus, std::numeric_limits<int>::max()));
        gm->UpdateText();
    }
    log().info("WAVES: wave " + std::to_string(wave + 1) + " called early, +" + std::to_string(bonus) + " energy");
    update();
}

void EarlyWaveScr::update() {
    EnemySpawnScr* s = spawner();
    const bool offered = s && s->CanCallWaveEarly();
    if (GameObject* b = button.get(); b && b->activeSelf() != offered) b->setActive(offered);
    if (Label* l = bonusText.get(); l && offered) l->text = "+" + std::to_string(bonusFor(s->countDown));
}

void EarlyWaveScr::describe(TypeBuilder<EarlyWaveScr>& t) {
    t.field("button", &EarlyWaveScr::button)
        .field("bonusText", &EarlyWaveScr::bonusText)
        .field("bonusPerSecond", &EarlyWaveScr::bonusPerSecond)
        .field("_spawner", &EarlyWaveScr::_spawner)
        .method("CallWave", &EarlyWaveScr::CallWave)
        .method("BonusNow", &EarlyWaveScr::BonusNow);
}

} // namespace gh
