/*
 * Edits the waves of a level one at a time through a set of working counts and rates. The buttons
 * change only those working values; SetDataForWave copies them into the spawner's record for the
 * current wave, then opens the next wave or, after the last one, launches the battle. openWave and
 * ShowDataOfWave go the other way, from record to working values, group panels and labels. start
 * has to run first, because it finds the spawner whose records the other methods read and write,
 * and sets the number of waves that decides when storing turns into launching.
 */
#include "editor/WaveStatsPanelScr.h"

#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "editor/BuildManagerScr.h"
#include "editor/CellLevelEditorScr.h"
#include "editor/DropDownMenuScr.h"
#include "editor/LevelDraftScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gh {

// Tries 0 decimals, then 1, and so on, until the printed text parses back to the same float. For
// 1.5 the first try gives a whole number, which does not match, and the second gives "1.5", which
// does.
std::string shortestDecimal(float v) {
    // The fewest decimals that read back as the same float, by hand for standard libraries
    // without floating-point to_chars (the web's). Never in exponent form: a label reads 10 and
    // 110, not 1e+01 and 1.1e+02.
    std::array<char, 64> buf{};
    // NaN never equals its own read-back, and huge values would print as long digit runs, so both
    // take the %g form, as does infinity. Everything else fits the buffer easily: a sign, 9
    // digits, a point and 9 decimals.
    if (!std::isfinite(v) || std::fabs(v) >= 1e9f) {
        std::snprintf(buf.data(), buf.size(), "%g", static_cast<double>(v));
        return buf.data();
    }
    // When no try matches, as for a tiny value that needs more decimals, the loop runs out and the
    // buffer keeps the longest text.
    for (int decimals = 0; decimals <= std::numeric_limits<float>::max_digits10; ++decimals) {
        std::snprintf(buf.data(), buf.size(), "%.*f", decimals, static_cast<double>(v));
        if (std::strtof(buf.data(), nullptr) == v) break;
    }
    return buf.data();
}

namespace {

// 0.5 is exact in binary, so repeated steps up and down add no rounding error and the labels stay
// short.
constexpr float kRateStep = 0.5f;
constexpr float kMinRate = 0.5f; // seconds between two enemies of a group

// A label that is not set is skipped, so callers can pass their refs unchecked.
void setText(const Ref<Label>& label, std::string text) {
    if (Label* l = label.get()) l->text = std::move(text);
}

void setShown(const Ref<Label>& label, bool shown) {
    if (Label* l = label.get()) l->gameObject().setActive(shown);
}

/// No group of the wave has an enemy or a count yet.
bool isBlank(const Wave& w) {
    // Rates and countdowns do not count: a wave in which only those differ is still blank, and
    // SetDataForWave fills it from the wave before. A chosen enemy with a count of 0 is enough to
    // make it not blank.
    return w.countFirst == 0 && w.countSecond == 0 && w.countThird == 0 && !w.enemyFir && !w.enemySec && !w.enemyThird;
}

} // namespace

// Runs when the panel is first shown, after the level settings were handed over, so that the
// number of waves is the chosen one.
void WaveStatsPanelScr::start() {
    _waveIndex = 0;
    // With no language saved this stays empty, which UpdateText treats as English.
    _checkLanguage = prefs().getString(PrefKeys::Language, "");
    auto* spawner = scene().findFirst<EnemySpawnScr>(true);
    _enemySpawner = spawner ? spawner->gameObject().refTo(spawner) : Ref<EnemySpawnScr>{};
    if (!spawner) log().error("EDITOR: " + logBracket() + " no EnemySpawnScr in the scene; waves cannot be stored");
    for (auto& panel : _panels)
        if (DropDownMenuScr* p = panel.get()) p->ParentWhoGiveIndex = gameObject().refTo(this);
    SetPanelsActiveOnClick();
    if (GameManagerScr* gm = GameManagerScr::Instance.get())
        WaveCount = gm->WaveCountToWin;
    else
        log().error("EDITOR: " + logBracket() + " no GameManagerScr; the number of waves stays " + std::to_string(WaveCount));
    // Comes last because the counter label needs WaveCount: with 5 waves it reads "1 / 5".
    UpdateText(false);
}

// =============================================================================================
// [SECTION] the board check
// =============================================================================================

void WaveStatsPanelScr::SetPanelsActiveOnClick() {
    // Two conditions are checked in turn: at least one spawn point on the board, and waypoints for
    // each of the three routes that has a spawn point. Panels open only when the second finds
    // nothing missing, and their number follows from the first.
    GameObject* spawnParent = SpawnPointParent.get();
    const size_t spawnPoints = spawnParent ? spawnParent->childCount() : 0;
    auto showPanels = [this](size_t open) {
        for (size_t i = 0; i < _panels.size(); ++i)
            if (DropDownMenuScr* p = _panels[i].get()) p->gameObject().setActive(i < open);
    };
    // The method goes on after this branch. With 0 spawn points the minimum taken at the end is 0
    // too, so the panels stay closed either way.
    if (spawnPoints == 0) {
        setShown(NoSpawnPointText, true);
        _countOfActivatedPanels = 0;
        showPanels(0);
    } else {
        setShown(NoSpawnPointText, false);
    }
    log().info("CHILD - " + std::to_string(spawnPoints));

    // Must come before the label is written below; otherwise a second check would read back its
    // own output and append the route numbers again.
    if (!noWayPointsBaseKept_) {
        noWayPointsBase_ = NoWayPointsText ? NoWayPointsText->text : "";
        noWayPointsBaseKept_ = true;
    }
    setShown(NoWayPointsText, true);
    std::string text = noWayPointsBase_;
    bool missing = false;
    BuildManagerScr* bm = BuildManagerScr::Instance.get();
    const std::array<const Ref<GameObject>*, 3> parents{&FirstWP, &SecondWP, &ThirdWP};
    // A route is reported when the build manager has a spawn point for it and its waypoint parent
    // is unset or has no children. Routes without a spawn point are ignored. With spawn points on
    // routes 1 and 3 and children only under FirstWP, the text gains " 3 ". Without a build
    // manager no route is reported.
    for (int route = 1; route <= 3; ++route) {
        GameObject* parent = parents[static_cast<size_t>(route - 1)]->get();
        if (bm && bm->hasSpawnPoint(route) && (!parent || parent->childCount() == 0)) {
            text += " " + std::to_string(route) + " ";
            missing = true;
        }
    }
    setText(NoWayPointsText, text);
    if (missing) {
        // The message takes the groups' place: panels opened by an earlier check close, or
        // the message would lie over one the player could still press.
        _countOfActivatedPanels = 0;
        showPanels(0);
        return;
    }

    setShown(NoWayPointsText, false);
    // Panels open by number, from the first: 2 spawn points open panels 0 and 1. The cap keeps
    // _countOfActivatedPanels within the list when there are more spawn points than panels.
    const size_t open = std::min(spawnPoints, _panels.size());
    showPanels(open);
    _countOfActivatedPanels = static_cast<int>(open);
}

// =============================================================================================
// [SECTION] counts and rates
// =============================================================================================

int* WaveStatsPanelScr::countOf(int type) {
    switch (type) {
    case 0:
        return &_enemyCountFirst;
    case 1:
        return &_enemyCountSecond;
    case 2:
        return &_enemyCountThird;
    default:
        return nullptr;
    }
}

float* WaveStatsPanelScr::rateOf(int type) {
    switch (type) {
    case 0:
        return &_spawnRateValueFirst;
    case 1:
        return &_spawnRateValueSecond;
    case 2:
        return &_spawnRateValueThird;
    default:
        return nullptr;
    }
}

void WaveStatsPanelScr::EnemyCountIncrement(int type) {
    // Stops at the largest int, since going past it is undefined behaviour for a signed number.
    if (int* count = countOf(type); count && *count < std::numeric_limits<int>::max()) ++*count;
    UpdateText(false);
}

void WaveStatsPanelScr::EnemyCountDecrement(int type) {
    // A count stays at 0 and never turns negative here.
    if (int* count = countOf(type); count && *count > 0) --*count;
    UpdateText(false);
}

void WaveStatsPanelScr::SpawnRateIncrement(int type) {
    if (float* rate = rateOf(type)) *rate += kRateStep;
    UpdateText(false);
}

void WaveStatsPanelScr::SpawnRateDecrement(int type) {
    // The test comes before the step: 1 goes down to 0.5, and 0.5 stays.
    if (float* rate = rateOf(type); rate && *rate > kMinRate) *rate -= kRateStep;
    UpdateText(false);
}

// Resets the working values only. The stored record keeps its contents until SetDataForWave, and
// the labels change at the next UpdateText.
void WaveStatsPanelScr::ReturnStandartValue() {
    _enemyCountFirst = _enemyCountSecond = _enemyCountThird = 0;
    _spawnRateValueFirst = _spawnRateValueSecond = _spawnRateValueThird = kMinRate;
}

// =============================================================================================
// [SECTION] labels
// =============================================================================================

void WaveStatsPanelScr::UpdateText(bool needShowStats) {
    // Written before the language test, so the counter is right in every language. The index
    // starts at 0 and the display at 1.
    setText(WaveCountText, std::to_string(_waveIndex + 1) + " / " + std::to_string(WaveCount));
    const bool english = _checkLanguage == "English" || _checkLanguage.empty();
    const bool russian = _checkLanguage == "Russian";
    // For another language the count and rate labels keep whatever text they had.
    if (!english && !russian) return;

    std::array<int, 3> counts{_enemyCountFirst, _enemyCountSecond, _enemyCountThird};
    std::array<float, 3> rates{_spawnRateValueFirst, _spawnRateValueSecond, _spawnRateValueThird};
    // In English the stored record is shown on request; the Russian labels always show the
    // working values.
    const EnemySpawnScr* spawner = _enemySpawner.get();
    if (english && needShowStats && spawner && _waveIndex >= 0 && _waveIndex < static_cast<int>(spawner->waves.size())) {
        const Wave& w = spawner->waves[static_cast<size_t>(_waveIndex)];
        counts = {w.countFirst, w.countSecond, w.countThird};
        rates = {w.firstSpawnRate, w.secondSpawnRate, w.thirdSpawnRate};
    }
    const char* countPrefix = english ? "Count:\n" : "Количество:\n";
    const char* ratePrefix = english ? "Spawn rate:\n" : "Спаун рейт:\n";
    const std::array<const Ref<Label>*, 3> countLabels{&EnemyCountTextFirst, &EnemyCountTextSecond, &EnemyCountTextThird};
    const std::array<const Ref<Label>*, 3> rateLabels{&SpawnRateTextFirst, &SpawnRateTextSecond, &SpawnRateTextThird};
    for (size_t i = 0; i < 3; ++i) {
        setText(*countLabels[i], countPrefix + std::to_string(counts[i]));
        setText(*rateLabels[i], ratePrefix + shortestDecimal(rates[i]));
    }
}

// =============================================================================================
// [SECTION] storing, going back and the launch
// =============================================================================================

void WaveStatsPanelScr::SetDataForWave() {
    EnemySpawnScr* spawner = _enemySpawner.get();
    // Checked before the first write, so a failed store leaves the record, the wave index and the
    // panels as they were.
    if (!spawner || _waveIndex < 0 || _waveIndex >= static_cast<int>(spawner->waves.size())) {
        log().error("EDITOR: " + logBracket() + " the spawner has no wave record " + std::to_string(_waveIndex) + "; nothing stored");
        return;
    }
    Wave& w = spawner->waves[static_cast<size_t>(_waveIndex)];
    // Only counts and rates are copied; the record's enemies and countdowns stay as they are.
    w.countFirst = _enemyCountFirst;
    w.countSecond = _enemyCountSecond;
    w.countThird = _enemyCountThird;
    w.firstSpawnRate = _spawnRateValueFirst;
    w.secondSpawnRate = _spawnRateValueSecond;
    w.thirdSpawnRate = _spawnRateValueThird;

    // With WaveCount 3, indices 0 and 1 move on and index 2 launches. A WaveCount of 0 launches
    // after the first store, as 0 >= -1.
    if (_waveIndex >= WaveCount - 1) {
        launch();
        return;
    }
    // A wave not filled in yet starts as a copy of the one just stored; one filled in before
    // (going back, or a loaded level) shows what it holds.
    const size_t next = static_cast<size_t>(_waveIndex) + 1;
    // If the spawner has no next record, nothing is copied and openWave logs the error, leaving
    // the current wave open.
    if (next < spawner->waves.size() && isBlank(spawner->waves[next])) {
        // Built aside so that the next wave's own countdowns survive: enemies, counts and rates
        // come from the stored wave, the three countdowns from the record being replaced.
        Wave copy = w;
        copy.firstCountDown = spawner->waves[next].firstCountDown;
        copy.secondCountDown = spawner->waves[next].secondCountDown;
        copy.thirdCountDown = spawner->waves[next].thirdCountDown;
        spawner->waves[next] = copy;
    }
    openWave(static_cast<int>(next));
}

// The reverse of the copy in SetDataForWave. Labels are left to the caller, which follows up with
// UpdateText.
void WaveStatsPanelScr::takeWorkingValues(const Wave& w) {
    _enemyCountFirst = w.countFirst;
    _enemyCountSecond = w.countSecond;
    _enemyCountThird = w.countThird;
    _spawnRateValueFirst = w.firstSpawnRate;
    _spawnRateValueSecond = w.secondSpawnRate;
    _spawnRateValueThird = w.thirdSpawnRate;
}

void WaveStatsPanelScr::openWave(int index) {
    EnemySpawnScr* spawner = _enemySpawner.get();
    // The index changes only after this test, so a bad index leaves the panel on its present wave.
    if (!spawner || index < 0 || index >= static_cast<int>(spawner->waves.size())) {
        log().error("EDITOR: " + logBracket() + " the spawner has no wave record " + std::to_string(index) + " to open");
        return;
    }
    _waveIndex = index;
    const Wave& w = spawner->waves[static_cast<size_t>(index)];
    // Has to precede UpdateText, since the Russian labels show the working values even when the
    // stored record is asked for.
    takeWorkingValues(w);
    // Every group panel follows, open or not: one opened later writes into this wave.
    for (auto& panel : _panels)
        if (DropDownMenuScr* p = panel.get()) {
            p->indexOfCustomWave = index;
            p->showStoredChoice();
        }
    UpdateText(true);
}

void WaveStatsPanelScr::ShowDataOfWave() {
    // The first wave has none before it. Going back from a later one drops working values not yet
    // stored, because takeWorkingValues overwrites them below.
    if (_waveIndex <= 0) return;
    EnemySpawnScr* spawner = _enemySpawner.get();
    if (!spawner || _waveIndex - 1 >= static_cast<int>(spawner->waves.size())) {
        log().error("EDITOR: " + logBracket() + " the spawner has no wave record " + std::to_string(_waveIndex - 1) + " to go back to");
        return;
    }
    --_waveIndex;
    const Wave& w = spawner->waves[static_cast<size_t>(_waveIndex)];
    // These bare numbers last only in a language UpdateText has no wording for; in English and
    // Russian the call at the end replaces them with prefixed text.
    setText(EnemyCountTextFirst, std::to_string(w.countFirst));
    setText(EnemyCountTextSecond, std::to_string(w.countSecond));
    setText(EnemyCountTextThird, std::to_string(w.countThird));
    setText(SpawnRateTextFirst, shortestDecimal(w.firstSpawnRate));
    setText(SpawnRateTextSecond, shortestDecimal(w.secondSpawnRate));
    setText(SpawnRateTextThird, shortestDecimal(w.thirdSpawnRate));
    takeWorkingValues(w);
    for (int i = 0; i < _countOfActivatedPanels && i < static_cast<int>(_panels.size()); ++i)
        if (DropDownMenuScr* p = _panels[static_cast<size_t>(i)].get()) {
            p->indexOfCustomWave -= 1;
            p->ReturnExistData();
        }
    UpdateText(true);
}

// Reads none of the working values, so the records must be complete before the call:
// SetDataForWave stores the last wave first, and a level from a document arrives with its own. An
// absent object skips just its own step.
void WaveStatsPanelScr::launch() {
    // The level as launched is the draft until the battle ends: Restart plays it again, and
    // Menu brings it back to the editor.
    if (auto* draft = scene().findFirst<LevelDraftScr>(true)) draft->launching();
    if (EnemySpawnScr* spawner = _enemySpawner.get()) spawner->CanStart = true;
    if (GameObject* ui = _uiParent.get()) ui->setActive(true);
    if (GameObject* ui = _uiOfLevelEditor.get()) ui->setActive(false);
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->GiveInfoToCells();
    // The board is locked for the battle: presses on editor cells place nothing from now on.
    for (CellLevelEditorScr* cell : scene().findAll<CellLevelEditorScr>(true))
        cell->GameIsStarted = true;
}

// The names are plain strings, separate from the members they stand for, so renaming a member here
// does not rename its entry. openWave, launch and the kept waypoint text are not registered.
void WaveStatsPanelScr::describe(TypeBuilder<WaveStatsPanelScr>& t) {
    t.field("_checkLanguage", &WaveStatsPanelScr::_checkLanguage)
        .field("_waveIndex", &WaveStatsPanelScr::_waveIndex)
        .field("EnemyCountTextFirst", &WaveStatsPanelScr::EnemyCountTextFirst)
        .field("EnemyCountTextSecond", &WaveStatsPanelScr::EnemyCountTextSecond)
        .field("EnemyCountTextThird", &WaveStatsPanelScr::EnemyCountTextThird)
        .field("SpawnRateTextFirst", &WaveStatsPanelScr::SpawnRateTextFirst)
        .field("SpawnRateTextSecond", &WaveStatsPanelScr::SpawnRateTextSecond)
        .field("SpawnRateTextThird", &WaveStatsPanelScr::SpawnRateTextThird)
        .field("WaveCountText", &WaveStatsPanelScr::WaveCountText)
        .field("NoSpawnPointText", &WaveStatsPanelScr::NoSpawnPointText)
        .field("NoWayPointsText", &WaveStatsPanelScr::NoWayPointsText)
        .field("_enemyCountFirst", &WaveStatsPanelScr::_enemyCountFirst)
        .field("_enemyCountSecond", &WaveStatsPanelScr::_enemyCountSecond)
        .field("_enemyCountThird", &WaveStatsPanelScr::_enemyCountThird)
        .field("_spawnRateValueFirst", &WaveStatsPanelScr::_spawnRateValueFirst)
        .field("_spawnRateValueSecond", &WaveStatsPanelScr::_spawnRateValueSecond)
        .field("_spawnRateValueThird", &WaveStatsPanelScr::_spawnRateValueThird)
        .field("WaveCount", &WaveStatsPanelScr::WaveCount)
        .field("_panels", &WaveStatsPanelScr::_panels)
        .field("_countOfActivatedPanels", &WaveStatsPanelScr::_countOfActivatedPanels)
        .field("_enemySpawner", &WaveStatsPanelScr::_enemySpawner)
        .field("SpawnPointParent", &WaveStatsPanelScr::SpawnPointParent)
        .field("FirstWP", &WaveStatsPanelScr::FirstWP)
        .field("SecondWP", &WaveStatsPanelScr::SecondWP)
        .field("ThirdWP", &WaveStatsPanelScr::ThirdWP)
        .field("_uiParent", &WaveStatsPanelScr::_uiParent)
        .field("_uiOfLevelEditor", &WaveStatsPanelScr::_uiOfLevelEditor)
        .method("SetPanelsActiveOnClick", &WaveStatsPanelScr::SetPanelsActiveOnClick)
        .method("EnemyCountIncrement", &WaveStatsPanelScr::EnemyCountIncrement)
        .method("EnemyCountDecrement", &WaveStatsPanelScr::EnemyCountDecrement)
        .method("SpawnRateIncrement", &WaveStatsPanelScr::SpawnRateIncrement)
        .method("SpawnRateDecrement", &WaveStatsPanelScr::SpawnRateDecrement)
        .method("ShowDataOfWave", &WaveStatsPanelScr::ShowDataOfWave)
        .method("SetDataForWave", &WaveStatsPanelScr::SetDataForWave)
        .method("ReturnStandartValue", &WaveStatsPanelScr::ReturnStandartValue)
        .method("UpdateText", &WaveStatsPanelScr::UpdateText);
}

} // namespace gh
