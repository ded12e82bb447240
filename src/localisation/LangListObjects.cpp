/*
 * Turns a resource path into a shared translation asset and back, and builds words from it. The
 * codec hands a path to loadTranslationAsset, which reads the JSON and fills the record through
 * the describe functions. Word::create takes its languages from the dictionary component in
 * charge, so its result depends on the running scene.
 */
#include "localisation/LangListObjects.h"

#include "localisation/LangsList.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void LangPhrase::describe(RecordBuilder<LangPhrase>& r) { r.field("langName", &LangPhrase::langName).field("phrase", &LangPhrase::phrase); }

void Word::describe(RecordBuilder<Word>& r) { r.field("phrases", &Word::phrases); }

void WordKey::describe(RecordBuilder<WordKey>& r) {
    // The type is spelled out because phrases is inherited: &WordKey::phrases is a pointer to a
    // member of Word, not of WordKey.
    r.field("key", &WordKey::key).field("hide", &WordKey::hide).field<std::vector<LangPhrase>>("phrases", &WordKey::phrases);
}

void LangListObjects::describe(RecordBuilder<LangListObjects>& r) {
    r.field("languages", &LangListObjects::languages).field("words", &LangListObjects::words);
}

json Codec<LangListObjectsRef>::save(const LangListObjectsRef& r, const DumpContext&, const FieldOptions&) {
    return r ? json(r->path) : json(nullptr);
}

bool Codec<LangListObjectsRef>::load(LangListObjectsRef& r, const json& j, LoadContext& ctx, const FieldOptions&) {
    // Null is a valid value meaning no asset, so it clears the reference and counts as success.
    if (j.is_null()) {
        r.reset();
        return true;
    }
    if (!j.is_string()) {
        ctx.fail("expected the resource path of a translation asset, found " + dumpJson(j));
        return false;
    }
    r = ctx.resources ? loadTranslationAsset(*ctx.resources, j.get<std::string>(), ctx) : nullptr;
    return r != nullptr;
}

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
    // Only the phrases are copied; the key and the editor flag stay behind.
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
    // save() writes this path, so a loaded reference survives a save and load.
    asset->path = path;
    return asset;
}

} // namespace gh
