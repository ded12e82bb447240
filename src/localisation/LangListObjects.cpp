/*
 * Creates words and loads the asset that holds them. Word::create() takes its number of phrases
 * from the current dictionary's asset, and WordKey::create() builds on it. loadTranslationAsset()
 * serves the scene codec, which gets null for a missing or non-object document.
 */
#include "localisation/LangListObjects.h"

#include "localisation/LangsList.h"

namespace gh {

Word Word::create() {
    Word w;
    LangsList* dict = LangsList::langs.get();
    if (!dict || !dict->translates) return w;
    for (const std::string& language : dict->translates->languages)
        w.phrases.push_back({language, ""});
    return w;
}

Word Word::fromKey(const WordKey& key) {
    Word w;
    w.phrases = key.phrases;
    return w;
}

WordKey WordKey::create() {
    WordKey k;
    k.phrases = Word::create().phrases;
    return k;
}

LangListObjectsRef loadTranslationAsset(Resources& resources, const std::string& path, LoadContext& ctx) {
    std::optional<json> doc = resources.loadJson(path);
    if (!doc) {
        ctx.fail("missing translation asset \"" + path + "\"");
        return nullptr;
    }
    if (!doc->is_object()) {
        ctx.fail("translation asset \"" + path + "\" must be {\"languages\": [...], \"words\": [...]}");
        return nullptr;
    }
    auto asset = std::make_shared<LangListObjects>();
    // A damaged entry is reported and left at its default; the rest of the asset still serves.
    Codec<LangListObjects>::load(*asset, *doc, ctx, FieldOptions{});
    // path is not a described field, so the document cannot supply it; the codec writes it out
    // when a scene is saved.
    asset->path = path;
    return asset;
}

} // namespace gh
