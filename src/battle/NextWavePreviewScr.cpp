/*
 * Mirrors the spawner's countdown into the battle UI. At start it looks up the spawner, and on
 * every update it asks which wave is being counted down to; that answer alone decides whether the
 * panel is active and whether the texts and slots are filled again. No wave data is kept between
 * frames, so the display follows the spawner without being notified of changes.
 */
#include "battle/NextWavePreviewScr.h"

#include "core/GameControllerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "localisation/LangsList.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TypeRegistry.h"

#include <cmath>
#include <string>

namespace gh {

namespace {

/// A word of the battle's dictionary, or the English one where the scene carries none.
std::string word(const std::string& key, const char* english) {
    return LangsList::dictionary.contains(key) ? LangsList::GetWord(key) : english;
}

/// The picture of a group's enemy: its catalogue record's, else its template's.
SpriteRef pictureOf(const TemplateRef& enemy, int index, const GameControllerScr* catalogue) {
    // An index below 0 or past the last record falls through to the template instead of reading
    // outside the list, and so does a record without a picture.
    if (catalogue && index >= 0 && index < static_cast<int>(catalogue->AllEnemies.size()) && catalogue->AllEnemies[index].spr)
        return catalogue->AllEnemies[static_cast<size_t>(index)].spr;
    if (!enemy) return {};
    // The enemy component's own picture goes before the renderer's sprite, which is the last
    // source tried.
    if (auto* e = enemy.root->getComponent<EnemyScr>(); e && e->selfEnemy.spr) return e->selfEnemy.spr;
    if (auto* sr = enemy.root->getComponent<SpriteRenderer>()) return sr->sprite;
    return {};
}

} // namespace

void NextWavePreviewScr::start() {
    EnemySpawnScr* found = scene().findFirst<EnemySpawnScr>(true);
    _spawner = found ? found->gameObject().refTo(found) : Ref<EnemySpawnScr>();
    // Sets the panel's state at once, so it does not keep the scene's saved state until the next
    // update.
    update();
}

void NextWavePreviewScr::update() {
    EnemySpawnScr* s = _spawner.get();
    // Null both when there is no spawner and when no wave is being counted down to, so a non-null
    // wave also proves that s is set.
    const Wave* wave = s ? s->CountingDownTo() : nullptr;
    if (GameObject* p = panel.get(); p && p->activeSelf() != (wave != nullptr)) p->setActive(wave != nullptr);
    // waveIndex counts from 0: index 2 is shown as wave 3.
    if (wave) show(*wave, s->waveIndex + 1, s->countDown);
}

void NextWavePreviewScr::show(const Wave& w, int number, float secondsLeft) {
    if (Label* l = titleText.get()) l->text = word("battle_wave", "Wave") + " " + std::to_string(number);
    if (Label* l = timeText.get()) {
        // Rounded up, so 4.2 seconds left reads 5 and the text does not reach 0 while time
        // remains.
        const int seconds = static_cast<int>(std::ceil(secondsLeft));
        l->text = word("battle_next_in", "in") + " " + std::to_string(seconds) + " " + word("battle_seconds", "s");
    }
    // Needs a live spawner; update calls this method only with a wave it has just got from one.
    const GameControllerScr* catalogue = _spawner->gcs.get();
    struct Group {
        const TemplateRef& enemy;
        int count;
        int index;
    };
    const Group groups[] = {{w.enemyFir, w.countFirst, w.enemyIndex},
                            {w.enemySec, w.countSecond, w.enemyIndexSec},
                            {w.enemyThird, w.countThird, w.enemyIndexThird}};
    // Groups that bring nobody (no enemies, or no template to make them from) take no slot.
    size_t slot = 0;
    for (const Group& g : groups) {
        // A skipped group leaves no gap: counts 5, 0 and 3, all with templates, fill slots 0 and
        // 1.
        if (g.count < 1 || !g.enemy || slot >= groupSlots.size()) continue;
        GameObject* o = groupSlots[slot++].get();
        // An empty slot reference still uses up its position, because slot has already moved on.
        if (!o) continue;
        if (!o->activeSelf()) o->setActive(true);
        if (auto* icon = o->getComponentInChildren<Image>(true)) icon->sprite = pictureOf(g.enemy, g.index, catalogue);
        if (auto* count = o->getComponentInChildren<Label>(true)) count->text = "x" + std::to_string(g.count);
    }
    // With a spacing of 48, three shown slots get x = -48, 0 and 48, and two get -24 and 24. With
    // none shown the placing loop does not run, so shown - 1 is not computed.
    const size_t shown = slot;
    for (; slot < groupSlots.size(); ++slot)
        if (GameObject* o = groupSlots[slot].get(); o && o->activeSelf()) o->setActive(false);
    // The shown slots sit side by side, centred.
    for (size_t i = 0; i < shown; ++i)
        if (GameObject* o = groupSlots[i].get())
            if (auto* rect = o->getComponent<RectTransform>())
                rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * slotSpacing;
}

void NextWavePreviewScr::describe(TypeBuilder<NextWavePreviewScr>& t) {
    t.field("panel", &NextWavePreviewScr::panel)
        .field("titleText", &NextWavePreviewScr::titleText)
        .field("timeText", &NextWavePreviewScr::timeText)
        .field("groupSlots", &NextWavePreviewScr::groupSlots)
        .field("slotSpacing", &NextWavePreviewScr::slotSpacing)
        .field("_spawner", &NextWavePreviewScr::_spawner);
}

} // namespace gh
