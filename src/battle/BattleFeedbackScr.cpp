/*
 * Turns battle events into a sound, a screen tint and a burst object. Callers use the static cue()
 * and enemyDown(), which look up the scene's first BattleFeedbackScr on each call and end in
 * play(), where the sound is chosen. The flash is split in two: play() only loads the flashLeft_
 * timer, and update() shows, fades and hides the image from it.
 */
#include "battle/BattleFeedbackScr.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

#include <algorithm>

namespace gh {

void BattleFeedbackScr::cue(Scene& scene, Cue what) {
    if (BattleFeedbackScr* f = scene.findFirst<BattleFeedbackScr>()) f->play(what);
}

void BattleFeedbackScr::enemyDown(Scene& scene, Vec3 at) {
    BattleFeedbackScr* f = scene.findFirst<BattleFeedbackScr>();
    if (!f) return;
    if (f->enemyDownEffect) {
        // The burst does not depend on enemyDownGap: an enemy whose sound play() drops still
        // leaves one.
        GameObject& burst = scene.instantiate(*f->enemyDownEffect.root);
        burst.transform().setPosition({at.x, at.y, 0});
    }
    f->play(EnemyDown);
}

void BattleFeedbackScr::play(Cue what) {
    Ref<AudioSource>* sound = nullptr;
    switch (what) {
    case Build:
        sound = &buildSound;
        break;
    case Sell:
        sound = &sellSound;
        break;
    case Upgrade:
        sound = &upgradeSound;
        break;
    case EnemyDown:
        // A wave melting under a Tesla tower would otherwise stack dozens of the same sound.
        if (lastEnemyDown_ >= 0 && time().time() - lastEnemyDown_ < enemyDownGap) return;
        // Set only when the cue gets through, so the gap runs from the last accepted one: with
        // 0.06, destructions at 1.00, 1.04 and 1.07 s sound at 1.00 and 1.07.
        lastEnemyDown_ = time().time();
        sound = &enemyDownSound;
        break;
    case LifeLost:
        sound = &lifeLostSound;
        // Another life lost during a flash starts it again at full strength.
        flashLeft_ = flashSeconds;
        break;
    case Victory:
        sound = &victorySound;
        break;
    case Defeat:
        sound = &defeatSound;
        break;
    }
    if (sound && *sound) (*sound)->play();
}

void BattleFeedbackScr::update() {
    if (!lifeLostFlash) return;
    flashLeft_ = std::max(0.f, flashLeft_ - time().unscaledDeltaTime());
    // The test of flashSeconds also keeps the division below away from zero.
    const bool shown = flashLeft_ > 0 && flashSeconds > 0;
    GameObject& flash = lifeLostFlash->gameObject();
    if (flash.activeSelf() != shown) flash.setActive(shown);
    // A linear fade: with 0.25 of 0.5 s left, alpha is 0.45 * 0.5 = 0.225.
    if (shown) lifeLostFlash->color.a = flashAlpha * flashLeft_ / flashSeconds;
}

void BattleFeedbackScr::describe(TypeBuilder<BattleFeedbackScr>& t) {
    t.field("buildSound", &BattleFeedbackScr::buildSound)
        .field("sellSound", &BattleFeedbackScr::sellSound)
        .field("upgradeSound", &BattleFeedbackScr::upgradeSound)
        .field("enemyDownSound", &BattleFeedbackScr::enemyDownSound)
        .field("lifeLostSound", &BattleFeedbackScr::lifeLostSound)
        .field("victorySound", &BattleFeedbackScr::victorySound)
        .field("defeatSound", &BattleFeedbackScr::defeatSound)
        .field("lifeLostFlash", &BattleFeedbackScr::lifeLostFlash)
        .field("flashSeconds", &BattleFeedbackScr::flashSeconds)
        .field("flashAlpha", &BattleFeedbackScr::flashAlpha)
        .field("enemyDownEffect", &BattleFeedbackScr::enemyDownEffect)
        .field("enemyDownGap", &BattleFeedbackScr::enemyDownGap);
}

} // namespace gh
