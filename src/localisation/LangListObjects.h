#pragma once
// The translation asset: the language names in language-number order and every translatable
// text under its key, one phrase per language. It is a JSON resource
// ({"languages": [...], "words": [{"key", "hide", "phrases": [{"langName", "phrase"}]}]})
// that a scene names by resource path ("Translations").

#include "runtime/Describe.h"

#include <memory>
#include <string>
#include <vector>

namespace gh {

class Resources;

struct LangPhrase {
    std::string langName; // for the people editing the asset; lookups go by position
    std::string phrase;

    static void describe(RecordBuilder<LangPhrase>& r);
};

struct WordKey;

struct Word {
    std::vector<LangPhrase> phrases; // one per language, in language-number order

    /// A new word: one empty phrase for each language of the current dictionary's asset, or
    /// no phrases when there is no dictionary or it has no asset.
    static Word create();
    /// A word holding the phrases of a key entry of the asset.
    static Word fromKey(const WordKey& key);

    static void describe(RecordBuilder<Word>& r);
};

struct WordKey : Word {
    std::string key;
    bool hide = true; // folds the entry in an editor; lookups ignore it

    /// A new key entry: empty key, hidden, phrases as for Word::create().
    static WordKey create();

    static void describe(RecordBuilder<WordKey>& r);
};

struct LangListObjects {
    std::vector<std::string> languages;
    std::vector<WordKey> words;
    std::string path; // resource path it was loaded from

    static void describe(RecordBuilder<LangListObjects>& r);
};

using LangListObjectsRef = std::shared_ptr<const LangListObjects>;

/// Loads a translation asset by resource path; null (with log lines naming what is wrong) when
/// the resource is missing or is not a translation asset.
LangListObjectsRef loadTranslationAsset(Resources& resources, const std::string& path, LoadContext& ctx);

/// A translation asset in scene files: its resource path.
template <> struct Codec<LangListObjectsRef> {
    static constexpr const char* kind = "translation";
    static json save(const LangListObjectsRef& r, const DumpContext&, const FieldOptions&);
    static bool load(LangListObjectsRef& r, const json& j, LoadContext& ctx, const FieldOptions&);
    static void remap(LangListObjectsRef&, const RemapTable&) {}
};

} // namespace gh
