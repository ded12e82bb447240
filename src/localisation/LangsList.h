#pragma once
// The dictionary of a scene: loads the translation asset into the program-wide lookup table,
// keeps the labels of the scene that follow the language, and switches the language.

#include "localisation/LangListObjects.h"
#include "runtime/Component.h"
#include "runtime/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace gh {

class TextTranslator;
template <class T> class TypeBuilder;

namespace Language {
enum : int { English = 0, Russian = 1 };
}

class LangsList : public Component {
public:
    /// The dictionary component in charge (none between scenes).
    static inline Ref<LangsList> langs;
    /// Current language number: 0 English, 1 Russian. Outlives scene changes.
    static inline int currLang = Language::English;
    /// Key to word; rebuilt by each dictionary component when it is created.
    static inline std::map<std::string, Word> dictionary;

    LangListObjectsRef translates;
    std::vector<Ref<TextTranslator>> activatedTexts; // in registration order

    /// The phrase of `key` in the current language, or `key` itself (with an error line).
    static std::string GetWord(const std::string& key);
    /// Sets the language number; translates nothing.
    static void SetLanguage(int id);
    /// Sets the language number and re-translates every registered label at once. The flag
    /// is not consulted: the labels always follow.
    static void SetLanguage(int id, bool retranslate);

    void awake() override;
    void onDestroy() override;

    void registerText(TextTranslator& text);
    void unregisterText(const TextTranslator& text);

    static void describe(TypeBuilder<LangsList>& t);

private:
    std::string getWordCall(const std::string& key) const { return GetWord(key); }
    void setLanguageCall(int id) { SetLanguage(id); }
};

} // namespace gh
