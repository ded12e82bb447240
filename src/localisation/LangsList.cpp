/*
 * Fills the program-wide lookup table from the scene's translation asset and pushes language
 * switches out to the registered labels. awake() puts one component in charge and rebuilds the
 * table; labels then register with it and read their phrases through GetWord(). The language
 * number and the table are static, so they outlive the component, while the label list belongs to
 * the component itself.
 */
#include "localisation/LangsList.h"

#include "localisation/TextTranslator.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

void LangsList::awake() {
    // One dictionary per scene: a second one (say, from a template) gives way to the first.
    if (LangsList* other = langs.get(); other && other != this && &other->gameObject() != &gameObject() &&
                                        other->sceneOrNull() == sceneOrNull() && !other->gameObject().isDestroying()) {
        // The whole object goes, and the early return leaves the reference and table of the first
        // dictionary untouched.
        scene().destroy(gameObject());
        return;
    }
    langs = gameObject().refTo(this);
    // Cleared before the asset check, so a scene without an asset does not answer with the words
    // of the scene before it.
    dictionary.clear();
    if (!translates) {
        log().info("Set Translation Asset!");
        return;
    }
    for (const WordKey& entry : translates->words) {
        if (entry.key.empty()) {
            log().error("LOCALISATION: [" + translates->path + "] an entry without a key is skipped");
            continue;
        }
        // The first entry of a key wins; a later duplicate is reported and skipped.
        if (!dictionary.emplace(entry.key, Word::fromKey(entry)).second)
            log().error("LOCALISATION: [" + translates->path + "] key \"" + entry.key + "\" appears twice; the first entry is used");
    }
}

void LangsList::onDestroy() {
    // Only the component in charge clears the reference; a rejected duplicate being destroyed must
    // not unset the first one.
    if (langs.get() == this) langs.reset();
}

std::string LangsList::GetWord(const std::string& key) {
    if (auto it = dictionary.find(key); it != dictionary.end()) {
        const std::vector<LangPhrase>& phrases = it->second.phrases;
        // The language number is the position in the phrase list. With one phrase and language 1
        // the check fails and the key is returned; an empty phrase within range is returned as it
        // is, without an error.
        if (currLang >= 0 && currLang < static_cast<int>(phrases.size())) return phrases[static_cast<size_t>(currLang)].phrase;
    }
    if (LangsList* dict = langs.get()) dict->log().error("TondoLib: Word \"" + key + "\" not found in list");
    return key;
}

void LangsList::SetLanguage(int id) { currLang = id; }

void LangsList::SetLanguage(int id, bool retranslate) {
    (void)retranslate;
    // Set before the dictionary check, so a switch made without a dictionary still holds for
    // labels translated later.
    currLang = id;
    LangsList* dict = langs.get();
    if (!dict) return;
    // A copy: a label may be removed while the others translate.
    std::vector<Ref<TextTranslator>> texts = dict->activatedTexts;
    for (const Ref<TextTranslator>& text : texts)
        if (TextTranslator* t = text.get(); t && !t->gameObject().isDestroying()) t->ReTranslate();
}

// Registering the same label again changes nothing, so each one is translated once per switch.
void LangsList::registerText(TextTranslator& text) {
    if (std::find_if(activatedTexts.begin(), activatedTexts.end(), [&](const Ref<TextTranslator>& r) { return r.get() == &text; }) ==
        activatedTexts.end())
        activatedTexts.push_back(text.gameObject().refTo(&text));
}

void LangsList::unregisterText(const TextTranslator& text) {
    // References that have become null are swept out along with the given label.
    std::erase_if(activatedTexts, [&](const Ref<TextTranslator>& r) { return r.rawPtr() == &text || !r; });
}

void LangsList::describe(TypeBuilder<LangsList>& t) {
    t.staticField("langs", &LangsList::langs)
        .staticField("currLang", &LangsList::currLang)
        .property<json>(
            "dictionary",
            [](const LangsList&) {
                // Shown as key -> phrases in language order; read-only.
                json out = json::object();
                for (const auto& [key, word] : dictionary) {
                    json phrases = json::array();
                    for (const LangPhrase& p : word.phrases)
                        phrases.push_back(p.phrase);
                    out[key] = std::move(phrases);
                }
                return out;
            },
            nullptr)
        .field("translates", &LangsList::translates)
        .field("activatedTexts", &LangsList::activatedTexts)
        .method("GetWord", &LangsList::getWordCall)
        .method("SetLanguage", &LangsList::setLanguageCall);
}

} // namespace gh
