#include "dialogue/MonologScr.h"

#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "dialogue/TutorialManagerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/UndyingDroid.h"
#include "localisation/LangsList.h"
#include "localisation/TutorTranslatorTextScr.h"
#include "runtime/AudioSource.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Text.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerScr.h"

#include <algorithm>

namespace gh {

namespace {

/// Bytes of the UTF-8 character that starts at `i`: a Russian letter is two bytes and must
/// appear whole, never as half a character. A stray byte counts as one character.
size_t characterLength(const std::string& s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    size_t len = 1;
    while (len < n && i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80)
        ++len;
    return len;
}

/// A delay of the scene taken as seconds: below zero or not a number is none (a damaged scene
/// must not stop the tutorial for good).
double seconds(float delay) { return delay > 0 ? delay : 0; }

int wavesStarted() {
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    return gm ? gm->WaveCount : 0;
}

} // namespace

void MonologScr::start() {
    // Taken once: a language switch later on leaves a monologue that has begun as it is.
    const std::string language = prefs().getString(PrefKeys::Language);
    if (auto* texts = gameObject().getComponent<TutorTranslatorTextScr>()) {
        if (language == "English") Words = texts->EngLang;
        if (language == "Russian") Words = texts->RusLang;
    }
    if (!TextBox) log().error("MONOLOG: " + logBracket() + " TextBox is not set; the words are timed but not shown");
    if (EscapeType == MonologType::towerBought)
        for (TowerScr* tower : scene().findAll<TowerScr>())
            _towersBefore.push_back(tower->gameObject().ref());
    if (EscapeType == MonologType::waveStarted) _wavesBefore = wavesStarted();
    startRoutine(DelayText());
}

// [SECTION] The asked acts, looked for every frame while the monologue shows

void MonologScr::update() {
    if (finished) return;
    switch (EscapeType) {
    case MonologType::shopOpened: {
        // The cell the tutorial lights up, if it has one: a shop opened elsewhere is not the act.
        const TutorialManagerScr* tutorial = gameObject().getComponentInParent<TutorialManagerScr>();
        const CellScr* lit = tutorial ? tutorial->cell.get() : nullptr;
        for (ShopScr* shop : scene().findAll<ShopScr>())
            if (!shop->gameObject().isDestroying() && (!lit || shop->selfCell.get() == lit)) _acted = true;
        break;
    }
    case MonologType::towerBought:
        for (TowerScr* tower : scene().findAll<TowerScr>()) {
            if (tower->gameObject().isDestroying() || (TowerToBuy >= 0 && tower->selfType != TowerToBuy)) continue;
            const GameObject* o = &tower->gameObject();
            if (std::none_of(_towersBefore.begin(), _towersBefore.end(), [o](const Ref<GameObject>& r) { return r.get() == o; }))
                _acted = true;
        }
        break;
    case MonologType::waveStarted:
        if (wavesStarted() > _wavesBefore) _acted = true;
        break;
    case MonologType::finishedAMC:
        watchDroids();
        break;
    default:
        break;
    }
}

void MonologScr::watchDroids() {
    for (auto it = _droids.begin(); it != _droids.end();) {
        UndyingDroid* droid = it->droid.get();
        const EnemyScr* enemy = droid ? droid->gameObject().getComponent<EnemyScr>() : nullptr;
        if (enemy) it->down = enemy->Speed <= 0;
        if (droid && !droid->gameObject().isDestroying()) {
            ++it;
            continue;
        }
        // Gone: the response unit finishes a droid only while it is down; one that leaves the
        // field walking has reached the base.
        if (it->down)
            _outcome = DroidOutcome::Finished;
        else if (_outcome == DroidOutcome::None)
            _outcome = DroidOutcome::GotThrough;
        it = _droids.erase(it);
    }
    for (UndyingDroid* droid : scene().findAll<UndyingDroid>()) {
        if (droid->gameObject().isDestroying()) continue;
        const bool known = std::any_of(_droids.begin(), _droids.end(), [droid](const Watched& w) { return w.droid.get() == droid; });
        if (!known) _droids.push_back({droid->gameObject().refTo(droid), false});
    }
}

bool MonologScr::droidOnField() const {
    for (UndyingDroid* droid : scene().findAll<UndyingDroid>())
        if (!droid->gameObject().isDestroying()) return true;
    return false;
}

// [SECTION] Typing and the end condition

void MonologScr::Continue() {
    if (finished || !isStarted()) return;
    if (_whole) {
        _pressed = true;
        return;
    }
    // This press only completes the text; the next one moves on.
    _whole = true;
    if (TextBox) TextBox->text = _typing;
}

Routine MonologScr::DelayText() {
    // By value: what Words held when typing began.
    const std::string words = Words;
    bool tellingGotThrough = false;
    bool type = true;
    for (;;) {
        if (type) {
            _typing = tellingGotThrough ? LangsList::GetWord(GotThroughKey) : words;
            _whole = false;
            _pressed = false;
            if (TextBox) TextBox->text.clear();
            for (size_t i = 0; i < _typing.size() && !_whole;) {
                const size_t len = characterLength(_typing, i);
                if (TextBox) TextBox->text.append(_typing, i, len);
                i += len;
                if (i >= _typing.size()) _whole = true;
                if (auto* click = gameObject().getComponentInParent<AudioSource>()) click->play();
                co_await wait(seconds(DelayBtwLetters));
            }
            _whole = true;
        }
        type = true;
        if (tellingGotThrough) {
            // Read for a while, then the lesson begins again with the next droid.
            const double readUntil = time().time() + seconds(DelayBtwLines);
            co_await waitUntil([this, readUntil] { return (_pressed || time().time() + 1e-9 >= readUntil) && droidOnField(); });
            tellingGotThrough = false;
            continue;
        }
        switch (EscapeType) {
        case MonologType::timeUp: {
            const double until = time().time() + seconds(DelayBtwLines);
            co_await waitUntil([this, until] { return _pressed || time().time() + 1e-9 >= until; });
            break;
        }
        case MonologType::onClick:
        case MonologType::deadAMC:
        case MonologType::shopOpened:
        case MonologType::towerBought:
        case MonologType::waveStarted:
        case MonologType::finishedAMC:
            // Tested every frame, also while the battle is paused.
            if (!endConditionHolds()) co_await waitUntil([this] { return endConditionHolds(); });
            break;
        default:
            log().error("MONOLOG: " + logBracket() + " EscapeType " + std::to_string(EscapeType) +
                        " is no end condition (0 onClick, 1 timeUp, 2 deadAMC, 3 shopOpened, 4 towerBought, 5 waveStarted, "
                        "6 finishedAMC); it ends at once");
            break;
        }
        if (EscapeType != MonologType::finishedAMC || _outcome != DroidOutcome::GotThrough) break;
        _outcome = DroidOutcome::None;
        // A droid reached the base: say so, unless there are no words for it; then wait on.
        tellingGotThrough = !GotThroughKey.empty();
        type = tellingGotThrough;
    }
    finished = true;
}

bool MonologScr::endConditionHolds() const {
    switch (EscapeType) {
    case MonologType::onClick:
        return _pressed;
    case MonologType::deadAMC:
        return !droidOnField();
    case MonologType::finishedAMC:
        return _outcome != DroidOutcome::None;
    default:
        return _acted;
    }
}

void MonologScr::describe(TypeBuilder<MonologScr>& t) {
    t.field("Words", &MonologScr::Words)
        .field("TextBox", &MonologScr::TextBox)
        .field("DelayBtwLetters", &MonologScr::DelayBtwLetters)
        .field("DelayBtwLines", &MonologScr::DelayBtwLines)
        .field("EscapeType", &MonologScr::EscapeType)
        .field("TowerToBuy", &MonologScr::TowerToBuy)
        .field("GotThroughKey", &MonologScr::GotThroughKey)
        .field("finished", &MonologScr::finished)
        .method("DelayText", &MonologScr::DelayText)
        .method("Continue", &MonologScr::Continue);
}

} // namespace gh
