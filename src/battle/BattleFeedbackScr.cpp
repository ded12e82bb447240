/*
 * Turns battle events into sounds, a screen flash and short-lived objects in the world. cue() and
 * enemyDown() report to BattleStatsScr before they look for a feedback component, so the battle is
 * counted even in a scene that has none. The static calls then work on the first component found:
 * play() picks the sound, and floatText() raises a number for a bounty or a lost life. play() only
 * arms the flash of a lost life; update() shows it, fades it and hides it again.
 */
#include "battle/BattleFeedbackScr.h"

#include "battle/BattleStatsScr.h"
#include "battle/FloatingTextScr.h"
#include "runtime/GameObject.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

void BattleFeedbackScr::cue(Scene& scene, Cue what) {
    switch (what) {
    case Build:
        BattleStatsScr::towerBuilt(scene);
        break;
    case Sell:
        BattleStatsScr::towerSold(scene);
        break;
    case Upgrade:
        BattleStatsScr::towerUpgraded(scene);
        break;
    default:
        break;
    }
    if (BattleFeedbackScr* f = scene.findFirst<BattleFeedbackScr>()) f->play(what);
}

void BattleFeedbackScr::enemyDown(Scene& scene, Vec3 at, int bounty) {
    BattleStatsScr::enemyKilled(scene);
    BattleFeedbackScr* f = scene.findFirst<BattleFeedbackScr>();
    if (!f) return;
    if (f->enemyDownEffect) {
        GameObject& burst = scene.instantiate(*f->enemyDownEffect.root);
        // Only x and y are taken from the enemy; the burst is laid on the plane z = 0.
        burst.transform().setPosition({at.x, at.y, 0});
    }
    // A bounty of 0 raises no number, but the burst and the sound still come.
    if (bounty != 0) f->showReward(at, bounty);
    f->play(EnemyDown);
}

void BattleFeedbackScr::enemyLeft(Scene& scene, Vec3 at) {
    if (BattleFeedbackScr* f = scene.findFirst<BattleFeedbackScr>()) f->floatText(f->leakEffect, at, "-1");
}

// Each merged bounty renews the time window, so a steady run of kills keeps one number growing.
// With a window of 0.25 s, bounties of 5 at 10.0, 10.2 and 10.4 s near the text show +5, +10 and
// +15 on the same object.
void BattleFeedbackScr::showReward(Vec3 at, int bounty) {
    // Kills that come together in one place (an area hit) show one sum, not a pile of numbers.
    const double now = time().unscaledTime();
    // The text may already be on its way out, so a destroying one is not reused. The distance is
    // measured to where the text is now, not to where the earlier enemy fell.
    if (FloatingTextScr* last = lastReward_.get(); last && !last->gameObject().isDestroying() &&
                                                   now - lastRewardAt_ <= rewardMergeSeconds &&
                                                   planarDistance(last->transform().position(), at) <= rewardMergeDistance) {
        lastRewardAmount_ += bounty;
        last->Show("+" + std::to_string(lastRewardAmount_));
        lastRewardAt_ = now;
        return;
    }
    // Only a gain needs its sign added; a negative number brings its own minus.
    FloatingTextScr* reward = floatText(rewardEffect, at, (bounty > 0 ? "+" : "") + std::to_string(bounty));
    // When no text was made, the empty reference makes the next bounty try a new text instead of
    // merging.
    lastReward_ = reward ? reward->gameObject().refTo(reward) : Ref<FloatingTextScr>();
    lastRewardAmount_ = bounty;
    lastRewardAt_ = now;
}

// Returns null when the template is not set, when the limit of texts is reached, or when the new
// object has no FloatingTextScr. A negative limit is raised to 0 before the cast, as it would
// otherwise become a huge unsigned number and lift the limit.
FloatingTextScr* BattleFeedbackScr::floatText(const TemplateRef& effect, Vec3 at, const std::string& text) {
    if (!effect || scene().componentsOfType(typeid(FloatingTextScr)).size() >= static_cast<size_t>(std::max(0, maxFloatingTexts)))
        return nullptr;
    GameObject& o = scene().instantiate(*effect.root);
    o.transform().setPosition({at.x, at.y, 0});
    auto* floating = o.getComponent<FloatingTextScr>();
    if (floating) floating->Show(text);
    return floating;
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
        // The time is stored only when the sound is let through. With a gap of 0.06 s, kills at
        // 1.00, 1.05 and 1.07 s sound at the first and the third; the second is silent, coin
        // included.
        lastEnemyDown_ = time().time();
        sound = &enemyDownSound;
        if (coinSound) coinSound->play();
        break;
    case LifeLost:
        sound = &lifeLostSound;
        // A further life lost during the flash starts it again at full strength, and this works
        // without a sound assigned.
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
    // Requiring flashSeconds above 0 also protects the division below.
    const bool shown = flashLeft_ > 0 && flashSeconds > 0;
    GameObject& flash = lifeLostFlash->gameObject();
    // The object is switched only when its state differs, which also hides a flash that the scene
    // starts with active.
    if (flash.activeSelf() != shown) flash.setActive(shown);
    // The alpha falls in a straight line: 0.25 s left of 0.5 s at a flashAlpha of 0.45 gives
    // 0.225.
    if (shown) lifeLostFlash->color.a = flashAlpha * flashLeft_ / flashSeconds;
}

void BattleFeedbackScr::describe(TypeBuilder<BattleFeedbackScr>& t) {
    t.field("buildSound", &BattleFeedbackScr::buildSound)
        .field("sellSound", &BattleFeedbackScr::sellSound)
        .field("upgradeSound", &BattleFeedbackScr::upgradeSound)
        .field("enemyDownSound", &BattleFeedbackScr::enemyDownSound)
        .field("coinSound", &BattleFeedbackScr::coinSound)
        .field("lifeLostSound", &BattleFeedbackScr::lifeLostSound)
        .field("victorySound", &BattleFeedbackScr::victorySound)
        .field("defeatSound", &BattleFeedbackScr::defeatSound)
        .field("lifeLostFlash", &BattleFeedbackScr::lifeLostFlash)
        .field("flashSeconds", &BattleFeedbackScr::flashSeconds)
        .field("flashAlpha", &BattleFeedbackScr::flashAlpha)
        .field("enemyDownEffect", &BattleFeedbackScr::enemyDownEffect)
        .field("enemyDownGap", &BattleFeedbackScr::enemyDownGap)
        .field("rewardEffect", &BattleFeedbackScr::rewardEffect)
        .field("leakEffect", &BattleFeedbackScr::leakEffect)
        .field("rewardMergeSeconds", &BattleFeedbackScr::rewardMergeSeconds)
        .field("rewardMergeDistance", &BattleFeedbackScr::rewardMergeDistance)
        .field("maxFloatingTexts", &BattleFeedbackScr::maxFloatingTexts);
}

} // namespace gh
