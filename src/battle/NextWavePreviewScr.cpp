/*
 * Rebuilds the preview each frame from the wave the spawner is counting down to. update() picks
 * the wave or none, and show() writes the labels and packs the groups that bring enemies into
 * shown_, so a slot number is an index into shown_ and not into the wave's three groups. The slots
 * call ShowEnemyInfo and HideEnemyInfo with that number. One card serves both a slot's enemy and
 * the droids' note: infoSlot_ and droidNote_ record which of them holds it. start() has to run
 * first, since show() places the slots from the positions it records.
 */
#include "battle/NextWavePreviewScr.h"

#include "battle/GameManagerScr.h"
#include "battle/WaveGroupSlotScr.h"
#include "core/GameControllerScr.h"
#include "enemies/EnemyNames.h"
#include "enemies/EnemyScr.h"
#include "enemies/EnemySpawnScr.h"
#include "localisation/LangsList.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"
#include "towers/TowerStatsText.h"

#include <cmath>
#include <string>

namespace gh {

namespace {

/// A word of the battle's dictionary, or the English one where the scene carries none.
std::string word(const std::string& key, const char* english) {
    return LangsList::dictionary.contains(key) ? LangsList::GetWord(key) : english;
}

/// The record of a group's enemy: its catalogue record's, else its template's.
Enemy recordOf(const TemplateRef& enemy, int index, const GameControllerScr* catalogue) {
    // Both ends of the index are tested, so a wave whose index lies outside the catalogue falls
    // through to the template.
    if (catalogue && index >= 0 && index < static_cast<int>(catalogue->AllEnemies.size()))
        return catalogue->AllEnemies[static_cast<size_t>(index)];
    Enemy e;
    if (!enemy) return e;
    if (auto* scr = enemy.root->getComponent<EnemyScr>()) e = scr->selfEnemy;
    // The renderer's sprite only fills a gap: a picture already in the record is kept.
    if (!e.spr)
        if (auto* sr = enemy.root->getComponent<SpriteRenderer>()) e.spr = sr->sprite;
    return e;
}

// Null is ignored, and an object already in the wanted state is left alone, which matters because
// show() calls this every frame.
void setActive(GameObject* o, bool active) {
    if (o && o->activeSelf() != active) o->setActive(active);
}

} // namespace

void NextWavePreviewScr::start() {
    EnemySpawnScr* found = scene().findFirst<EnemySpawnScr>(true);
    _spawner = found ? found->gameObject().refTo(found) : Ref<EnemySpawnScr>();
    // One entry is pushed for every slot, with 0 for a missing one, so that slotX_ and slotY_ keep
    // the same indices as groupSlots.
    for (const Ref<GameObject>& s : groupSlots) {
        const RectTransform* rect = s ? s->getComponent<RectTransform>() : nullptr;
        slotX_.push_back(rect ? rect->anchoredPosition.x : 0);
        slotY_.push_back(rect ? rect->anchoredPosition.y : 0);
    }
    setActive(infoPanel.get(), false);
    // The first refresh comes after the places are recorded, because show() moves the slots and
    // reads those places.
    update();
}

void NextWavePreviewScr::update() {
    EnemySpawnScr* s = _spawner.get();
    // A lost battle counts down to nothing: its countdown stopped with it.
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    const Wave* wave = s && !(gm && gm->isBattleOver()) ? s->CountingDownTo() : nullptr;
    if (GameObject* p = panel.get(); p && p->activeSelf() != (wave != nullptr)) p->setActive(wave != nullptr);
    // Without a wave the card is cleared once: HideEnemyInfo resets both marks, so the following
    // frames skip this branch.
    if (wave)
        show(*wave, s->waveIndex + 1, s->countDown);
    else if (infoSlot_ >= 0 || droidNote_)
        HideEnemyInfo();
}

void NextWavePreviewScr::show(const Wave& w, int number, float secondsLeft) {
    if (Label* l = titleText.get()) l->text = word("battle_wave", "Wave") + " " + std::to_string(number);
    if (Label* l = timeText.get()) {
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time is left.
        const int seconds = static_cast<int>(std::ceil(secondsLeft));
        l->text = word("battle_next_in", "in") + " " + std::to_string(seconds) + " " + word("battle_seconds", "s");
    }
    // The spawner is not tested here: update() calls show() only with a wave that this same
    // spawner returned.
    const GameControllerScr* catalogue = _spawner->gcs.get();
    struct Group {
        const TemplateRef& enemy;
        int count;
        int index;
    };
    // Each Group refers to the wave's own template instead of copying it, so the array is good
    // only while w lives.
    const Group groups[] = {{w.enemyFir, w.countFirst, w.enemyIndex},
                            {w.enemySec, w.countSecond, w.enemyIndexSec},
                            {w.enemyThird, w.countThird, w.enemyIndexThird}};
    // Groups that bring nobody (no enemies, or no template to make them from) take no slot.
    shown_.clear();
    for (const Group& g : groups) {
        if (g.count < 1 || !g.enemy || shown_.size() >= groupSlots.size()) continue;
        // The slot number is taken before the push, which closes gaps: with counts 3, 0 and 2 the
        // first group gets slot 0 and the third gets slot 1.
        const size_t slot = shown_.size();
        shown_.push_back({recordOf(g.enemy, g.index, catalogue), enemyDisplayName(g.index, word("enemy", "Enemy"))});
        GameObject* o = groupSlots[slot].get();
        // The enemy is already in shown_ by now, so a missing slot object still uses up its number
        // and the later groups keep theirs.
        if (!o) continue;
        setActive(o, true);
        const std::string count = "x" + std::to_string(g.count);
        if (auto* parts = o->getComponent<WaveGroupSlotScr>()) {
            // The pointer handlers hand this number back to ShowEnemyInfo, so it must match the
            // entry just added to shown_.
            parts->slot = static_cast<int>(slot);
            if (Image* icon = parts->icon.get()) icon->sprite = shown_.back().record.spr;
            if (Label* l = parts->countText.get()) l->text = count;
            if (Label* l = parts->nameText.get()) l->text = shown_.back().name;
        } else {
            // A slot without WaveGroupSlotScr shows only picture and count, in the first Image and
            // Label found on or below it.
            if (auto* icon = o->getComponentInChildren<Image>(true)) icon->sprite = shown_.back().record.spr;
            if (auto* label = o->getComponentInChildren<Label>(true)) label->text = count;
        }
    }
    for (size_t slot = shown_.size(); slot < groupSlots.size(); ++slot)
        setActive(groupSlots[slot].get(), false);
    // The shown slots sit side by side, centred, or one under the other from the first's place.
    const size_t n = shown_.size();
    for (size_t i = 0; i < n && i < slotX_.size(); ++i)
        if (GameObject* o = groupSlots[i].get())
            if (auto* rect = o->getComponent<RectTransform>()) {
                // In a column, the slots step down from the first one's recorded place: with
                // rowSpacing 60 the third sits 120 below it. In a row, x is centred on 0 and y is
                // kept: with slotSpacing 48, three slots stand at -48, 0 and 48, and two at -24
                // and 24.
                if (rowSpacing > 0)
                    rect->anchoredPosition = {slotX_[0], slotY_[0] - static_cast<float>(i) * rowSpacing};
                else
                    rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * slotSpacing;
            }
    // This runs before the droids' note is decided, so a card whose slot has gone is released and
    // the note can take it in the same frame.
    if (infoSlot_ >= static_cast<int>(n))
        HideEnemyInfo();
    else if (infoSlot_ >= 0)
        ShowEnemyInfo(infoSlot_); // the next wave may bring another enemy into the same slot
    bool droids = false;
    for (const Shown& e : shown_)
        droids = droids || e.record.type == EnemyType::UndyingDroid;
    showDroidNote(droids);
}

void NextWavePreviewScr::showDroidNote(bool droids) {
    if (infoSlot_ >= 0) return; // a slot's own card comes first
    if (droids) {
        if (Label* l = infoText.get()) {
            // The text is assigned only when it differs, since this runs on every frame of the
            // countdown.
            const std::string text =
                word("battle_droid_note", "Undying droids! Only your response unit finishes them: press Send when one is down.");
            if (l->text != text) l->text = text;
        }
        setActive(infoPanel.get(), true);
    } else if (droidNote_) {
        // Only a card that the note itself put up is taken down here.
        setActive(infoPanel.get(), false);
    }
    droidNote_ = droids;
}

// The slot must be below shown_.size(); ShowEnemyInfo checks that before it calls.
std::string NextWavePreviewScr::infoOf(size_t slot) const {
    const Shown& s = shown_[slot];
    return s.name + "\n" + word("enemy_health", "Health") + " " + shortNumber(s.record.MaxHealth) + "\n" + word("enemy_speed", "Speed") +
           " " + shortNumber(s.record.startSpeed) + "\n" + word("enemy_bounty", "Bounty") + " " + std::to_string(s.record.bounty);
}

void NextWavePreviewScr::ShowEnemyInfo(int slot) {
    // A slot outside the latest shown_ changes nothing, and a card that is already up stays.
    if (slot < 0 || slot >= static_cast<int>(shown_.size())) return;
    infoSlot_ = slot;
    if (Label* l = infoText.get()) {
        const std::string text = infoOf(static_cast<size_t>(slot));
        if (l->text != text) l->text = text;
    }
    setActive(infoPanel.get(), true);
}

// Clearing both marks frees the card completely; if the wave brings droids, the next show() puts
// their note back.
void NextWavePreviewScr::HideEnemyInfo() {
    infoSlot_ = -1;
    droidNote_ = false;
    setActive(infoPanel.get(), false);
}

void NextWavePreviewScr::describe(TypeBuilder<NextWavePreviewScr>& t) {
    // Only scene references, spacings and the two card methods are registered; the working state
    // (shown_, infoSlot_, droidNote_ and the recorded places) is not.
    t.field("panel", &NextWavePreviewScr::panel)
        .field("titleText", &NextWavePreviewScr::titleText)
        .field("timeText", &NextWavePreviewScr::timeText)
        .field("groupSlots", &NextWavePreviewScr::groupSlots)
        .field("slotSpacing", &NextWavePreviewScr::slotSpacing)
        .field("rowSpacing", &NextWavePreviewScr::rowSpacing)
        .field("infoPanel", &NextWavePreviewScr::infoPanel)
        .field("infoText", &NextWavePreviewScr::infoText)
        .field("_spawner", &NextWavePreviewScr::_spawner)
        .method("ShowEnemyInfo", &NextWavePreviewScr::ShowEnemyInfo)
        .method("HideEnemyInfo", &NextWavePreviewScr::HideEnemyInfo);
}

} // namespace gh
