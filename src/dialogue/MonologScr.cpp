#include "dialogue/MonologScr.h"

#include "core/PrefKeys.h"
#include "enemies/UndyingDroid.h"
#include "localisation/TutorTranslatorTextScr.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"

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

} // namespace

void MonologScr::start() {
    // Taken once: a language switch later on leaves a monologue that has begun as it is.
    const std::string language = prefs().getString(PrefKeys::Language);
    if (auto* texts = gameObject().getComponent<TutorTranslatorTextScr>()) {
        if (language == "English") Words = texts->EngLang;
        if (language == "Russian") Words = texts->RusLang;
    }
    if (!TextBox) log().error("MONOLOG: " + logBracket() + " TextBox is not set; the words are timed but not shown");
    startRoutine(DelayText());
}

Routine MonologScr::DelayText() {
    if (TextBox) TextBox->text.clear();
    // By index: the typed text is a copy of what Words held when typing began.
    const std::string words = Words;
    for (size_t i = 0; i < words.size();) {
        size_t len = characterLength(words, i);
        if (TextBox) TextBox->text.append(words, i, len);
        i += len;
        if (auto* click = gameObject().getComponentInParent<AudioSource>()) click->play();
        co_await wait(DelayBtwLetters);
    }
    switch (EscapeType) {
    case MonologType::timeUp:
        co_await wait(DelayBtwLines);
        break;
    case MonologType::onClick:
    case MonologType::deadAMC:
        // Tested every frame, also while the battle is paused: a held button or a field without
        // droids ends the monologue at once.
        if (!endConditionHolds()) co_await waitUntil([this] { return endConditionHolds(); });
        break;
    default:
        log().error("MONOLOG: " + logBracket() + " EscapeType " + std::to_string(EscapeType) +
                    " is no end condition (0 onClick, 1 timeUp, 2 deadAMC); it ends at once");
        break;
    }
    finished = true;
}

bool MonologScr::endConditionHolds() const {
    if (EscapeType == MonologType::onClick) return input().pointerHeld();
    for (UndyingDroid* droid : scene().findAll<UndyingDroid>())
        if (!droid->gameObject().isDestroying()) return false;
    return true;
}

void MonologScr::describe(TypeBuilder<MonologScr>& t) {
    t.field("Words", &MonologScr::Words)
        .field("TextBox", &MonologScr::TextBox)
        .field("DelayBtwLetters", &MonologScr::DelayBtwLetters)
        .field("DelayBtwLines", &MonologScr::DelayBtwLines)
        .field("EscapeType", &MonologScr::EscapeType)
        .field("finished", &MonologScr::finished)
        .method("DelayText", &MonologScr::DelayText);
}

} // namespace gh
