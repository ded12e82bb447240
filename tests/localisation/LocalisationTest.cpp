// The dictionary, the translated labels and the language switch.

#include "core/PrefKeys.h"
#include "localisation/ChangeLanguageScr.h"
#include "localisation/LangsList.h"
#include "localisation/TextTranslator.h"
#include "runtime/StyledText.h"
#include "runtime/Text.h"
#include "runtime/TypeRegistry.h"
#include "support/HeadlessFixture.h"

#include <set>

namespace gh {
namespace {

// Exercises the path from a translation asset to the text on screen. A LangsList fills a static
// word table from its asset when its object is switched on; TextTranslator components look their
// key up there and write the phrase into the labels beside them, and ChangeLanguageScr stores the
// chosen language and refreshes the labels. The table, the current language and the dictionary in
// charge are static and outlive a scene, so the fixtures reset them first. Components get their
// settings while their object is still off.
LangListObjectsRef makeAsset() {
    auto a = std::make_shared<LangListObjects>();
    a->path = "TestWords";
    // The order counts: a language number is an index into this list, so 1 is Russian.
    a->languages = {"English", "Russian"};
    // Pairs phrases with languages by position. A key may have fewer phrases than there are
    // languages, as "only_en" does, but not more, since the index would run past the list.
    auto word = [&](std::string key, std::vector<std::string> phrases) {
        WordKey w;
        w.key = std::move(key);
        for (size_t i = 0; i < phrases.size(); ++i)
            w.phrases.push_back({a->languages[i], phrases[i]});
        a->words.push_back(w);
    };
    word("greet", {"Hello", "Привет"});
    word("dup", {"First", "Первый"});
    word("dup", {"Second", "Второй"});
    word("after", {"After", "После"});
    word("only_en", {"Only"});
    return a;
}

class LocalisationTest : public test::HeadlessFixture {
protected:
    // Clears what an earlier test in the same process left in the static members.
    LocalisationTest() {
        LangsList::currLang = Language::English;
        LangsList::dictionary.clear();
        LangsList::langs.reset();
    }

    /// An object whose components awake only once it is switched on, so settings go first.
    GameObject& dormant(const std::string& name) {
        GameObject& o = scene().createObject(name);
        o.setActive(false);
        return o;
    }
    // The asset is set before the object is switched on, because waking is when the dictionary
    // reads it. The words can be looked up right after this returns, without a frame.
    LangsList& addDictionary(LangListObjectsRef asset, const std::string& name = "Dictionary") {
        GameObject& o = dormant(name);
        auto& d = o.addComponent<LangsList>();
        d.translates = std::move(asset);
        o.setActive(true);
        return d;
    }
    // The designed text is what the label holds before any translation, so a test can tell an
    // untouched label from a translated one.
    Text& addLabel(const std::string& name, const std::string& key, const std::string& designed = "designed") {
        GameObject& o = dormant(name);
        auto& text = o.addComponent<Text>();
        text.text = designed;
        o.addComponent<TextTranslator>().key = key;
        o.setActive(true);
        return text;
    }
    ChangeLanguageScr& addSwitch() { return scene().createObject("Language").addComponent<ChangeLanguageScr>(); }
};

TEST_F(LocalisationTest, LabelsShowThePhraseOfTheCurrentLanguageAndFollowEverySwitchAtOnce) {
    addDictionary(makeAsset());
    Text& a = addLabel("A", "greet");
    Text& b = addLabel("B", "after");
    ChangeLanguageScr& sw = addSwitch();
    // Stored before the first frame, in which the switch reads the saved choice; the backend's
    // system language then plays no part.
    prefs.setString(PrefKeys::Language, "English");
    frames(1);
    EXPECT_EQ(a.text, "Hello");
    EXPECT_EQ(b.text, "After");

    // No frame is run between the switch and the checks: the labels must have changed by the time
    // the call returns.
    sw.ChangeLanguage(Language::Russian);
    EXPECT_EQ(LangsList::currLang, 1);
    EXPECT_EQ(a.text, "Привет");
    EXPECT_EQ(b.text, "После");
    EXPECT_EQ(prefs.getString(PrefKeys::Language), "Russian");
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "the language is saved at once";

    sw.ChangeLanguage(Language::English);
    EXPECT_EQ(a.text, "Hello");
    EXPECT_EQ(prefs.getString(PrefKeys::Language), "English");

    // Remembers the length of the log so that only errors from the bad switch are counted.
    size_t mark = log.lines().size();
    sw.ChangeLanguage(7);
    // A number without a language is still stored, under this placeholder name.
    EXPECT_EQ(prefs.getString(PrefKeys::Language), "WhatIsTis???");
    EXPECT_EQ(log.countErrors(mark), 2u) << "language 7 has no phrases: one error per label";
}

TEST_F(LocalisationTest, StyledAndPlainLabelsOnOneObjectBothTranslate) {
    addDictionary(makeAsset());
    GameObject& o = dormant("Both");
    auto& styled = o.addComponent<StyledText>();
    auto& plain = o.addComponent<Text>();
    // One translator serves both kinds of label on its object.
    o.addComponent<TextTranslator>().key = "greet";
    o.setActive(true);
    frames(1);
    EXPECT_EQ(styled.text, "Hello");
    EXPECT_EQ(plain.text, "Hello");
}

TEST_F(LocalisationTest, TheFirstEntryOfADuplicateKeyWinsAndLoadingGoesOn) {
    addDictionary(makeAsset());
    EXPECT_EQ(LangsList::GetWord("dup"), "First");
    // This key stands after the duplicate in the asset, so finding it shows that the duplicate did
    // not end the loading.
    EXPECT_EQ(LangsList::GetWord("after"), "After");
    EXPECT_TRUE(logged("LOCALISATION: [TestWords] key \"dup\" appears twice; the first entry is used"));
}

TEST_F(LocalisationTest, AMissingPhraseShowsTheKeyAndLogsTheErrorNamingIt) {
    addDictionary(makeAsset());
    // There is no language switch in this scene, so nothing replaces the value set here during the
    // first frame.
    LangsList::currLang = Language::Russian;
    Text& onlyEnglish = addLabel("OnlyEnglish", "only_en");
    Text& unknown = addLabel("Unknown", "no_such_key");
    frames(1);
    // The key exists but has no phrase at index 1. That is treated like an unknown key: the label
    // shows the key, not the English phrase.
    EXPECT_EQ(onlyEnglish.text, "only_en");
    EXPECT_EQ(unknown.text, "no_such_key");
    EXPECT_TRUE(logged("TondoLib: Word \"only_en\" not found in list"));
    EXPECT_TRUE(logged("TondoLib: Word \"no_such_key\" not found in list"));
}

TEST_F(LocalisationTest, WithoutAnAssetTheDictionarySaysSoOnceAndLabelsShowTheirKeys) {
    addDictionary(nullptr);
    Text& a = addLabel("A", "greet");
    Text& b = addLabel("B", "after");
    frames(1);
    EXPECT_TRUE(logged("Set Translation Asset!"));
    size_t said = 0;
    // Counts exact matches, since a plain search of the log could not tell one message from two.
    for (auto& line : log.lines())
        said += line.text == "Set Translation Asset!";
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(a.text, "greet");
    EXPECT_EQ(b.text, "after");
    EXPECT_TRUE(logged("TondoLib: Word \"greet\" not found in list"));
}

TEST_F(LocalisationTest, ASceneWithoutADictionaryKeepsTheDesignedTexts) {
    Text& a = addLabel("A", "greet", "Designed");
    frames(1);
    // With no dictionary in the scene the label keeps its text and nothing is logged. A dictionary
    // without an asset is different: there the labels show their keys.
    EXPECT_EQ(a.text, "Designed");
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LocalisationTest, ALabelDestroyedBeforeASwitchIsNotTouched) {
    LangsList& dict = addDictionary(makeAsset());
    Text& kept = addLabel("Kept", "greet");
    Text& gone = addLabel("Gone", "greet");
    ChangeLanguageScr& sw = addSwitch();
    prefs.setString(PrefKeys::Language, "English");
    frames(1);
    // Labels register with the dictionary as they start, and the switch goes through that list.
    ASSERT_EQ(dict.activatedTexts.size(), 2u);

    // Destroyed this frame: still in the scene until the frame ends, but out of the switch.
    scene().destroy(gone.gameObject());
    sw.ChangeLanguage(Language::Russian);
    EXPECT_EQ(kept.text, "Привет");
    // The destroyed label may still be read here because it leaves the scene at the end of the
    // frame. After the next frame the reference must not be used.
    EXPECT_EQ(gone.text, "Hello");

    frames(1);
    ASSERT_EQ(dict.activatedTexts.size(), 1u);
    sw.ChangeLanguage(Language::English);
    EXPECT_EQ(kept.text, "Hello");
}

// One start of the game: the stored name and system language going in, and the language, stored
// name and label text expected after the first frame.
struct StartCase {
    const char* stored;
    const char* system;
    int langBefore;
    int langAfter;
    const char* storedAfter;
    const char* label;
};

// gtest finds this function by its name and argument type and uses it to describe a failing case
// in words, not raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << "stored \"" << c.stored << "\", system " << c.system; }

class LanguageAtStartTest : public LocalisationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageAtStartTest, TheStoredChoiceOrOnTheFirstRunTheSystemLanguageApplies) {
    const StartCase& c = GetParam();
    backend.setSystemLanguage(c.system);
    // An empty name is not written at all, so the preferences look as they do on a first run.
    if (*c.stored) prefs.setString(PrefKeys::Language, c.stored);
    // Most cases start from the opposite of the expected language, so a start that applied nothing
    // would fail them.
    LangsList::currLang = c.langBefore;
    addDictionary(makeAsset());
    addSwitch();
    Text& label = addLabel("Label", "greet");
    frames(1);
    EXPECT_EQ(LangsList::currLang, c.langAfter);
    EXPECT_EQ(prefs.getString(PrefKeys::Language), c.storedAfter);
    EXPECT_EQ(label.text, c.label);
}

// The system language is recognised both as a bare code and as a full locale name, and "C" ends in
// English. A stored name that is known wins over the system language.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageAtStartTest,
                         ::testing::Values(StartCase{"", "ru_RU.UTF-8", 0, 1, "Russian", "Привет"},
                                           StartCase{"", "ru", 0, 1, "Russian", "Привет"},
                                           StartCase{"", "en_GB.UTF-8", 1, 0, "English", "Hello"},
                                           StartCase{"", "C", 1, 0, "English", "Hello"},
                                           StartCase{"English", "ru_RU.UTF-8", 1, 0, "English", "Hello"},
                                           StartCase{"Russian", "en_US.UTF-8", 0, 1, "Russian", "Привет"},
                                           // An unknown stored name applies nothing: the language stays.
                                           StartCase{"WhatIsTis???", "ru_RU.UTF-8", 1, 1, "WhatIsTis???", "Привет"}));

TEST_F(LocalisationTest, ASecondDictionaryInTheSceneRemovesItsOwnObject) {
    LangsList& first = addDictionary(makeAsset(), "First");
    LangsList& second = addDictionary(nullptr, "Second");
    // The second dictionary is marked for removal as soon as it wakes, while its object is found
    // by name until the frame ends.
    EXPECT_TRUE(second.gameObject().isDestroying());
    EXPECT_FALSE(logged("Set Translation Asset!")) << "the second one stops before it looks at its asset";
    frames(1);
    EXPECT_EQ(scene().find("Second"), nullptr);
    // The first dictionary stays in charge and its words are untouched by the second one's missing
    // asset.
    EXPECT_EQ(LangsList::langs.get(), &first);
    EXPECT_EQ(LangsList::GetWord("greet"), "Hello");
}

TEST_F(LocalisationTest, TheDictionaryInChargeIsGoneAfterASceneChangeButItsWordsAndLanguageStay) {
    addDictionary(makeAsset());
    addLabel("A", "greet");
    frames(1);
    LangsList::currLang = Language::Russian;
    engine.newEmptyScene("Next");
    // The reference to the dictionary component empties with its scene, while the word table and
    // the language live on in static members.
    EXPECT_EQ(LangsList::langs.get(), nullptr);
    EXPECT_EQ(LangsList::currLang, 1);
    EXPECT_EQ(LangsList::GetWord("greet"), "Привет");

    // The next scene's dictionary rebuilds the table from its own asset.
    addDictionary(nullptr);
    // An absent asset still clears the table, so words of the former scene do not leak into this
    // one.
    EXPECT_TRUE(LangsList::dictionary.empty());
}

TEST_F(LocalisationTest, NewWordsTakeOneEmptyPhrasePerLanguageOfTheDictionary) {
    // The number of phrases comes from the languages of the dictionary in charge, so without one
    // there is nothing to make them for.
    EXPECT_TRUE(Word::create().phrases.empty()) << "no dictionary: no phrases";
    addDictionary(makeAsset());
    WordKey k = WordKey::create();
    EXPECT_EQ(k.key, "");
    EXPECT_TRUE(k.hide);
    // Asserted because the next lines index the second phrase.
    ASSERT_EQ(k.phrases.size(), 2u);
    EXPECT_EQ(k.phrases[1].langName, "Russian");
    EXPECT_EQ(k.phrases[1].phrase, "");
}

// =============================================================================================
// [SECTION] the translation asset as a resource
// =============================================================================================

class TranslationAssetTest : public test::HeadlessFixture {
protected:
    // Points the engine at test data of its own, where the scenes with the damaged and the missing
    // asset lie, and then resets the static members.
    TranslationAssetTest() : HeadlessFixture(test::testDataDir() + "/menu") {
        LangsList::currLang = Language::English;
        LangsList::dictionary.clear();
        LangsList::langs.reset();
    }
};

TEST_F(TranslationAssetTest, ADamagedEntryIsReportedAndTheRestOfTheAssetServes) {
    ASSERT_TRUE(engine.loadSceneNow("menu_dictionary"));
    frames(1);
    // The message gives the file, the object and the path down to the faulty entry, so the words
    // before and after it can still be used.
    EXPECT_TRUE(log.contains(
        "SCENE: [" + test::testDataDir() +
        "/menu/scenes/menu_dictionary.json / Dictionary] LangsList.translates.words[1].phrases: expected a list, found \"Hi\""))
        << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_EQ(LangsList::GetWord("good"), "Good");
    EXPECT_EQ(LangsList::GetWord("after_bad"), "Still here");
    auto* label = scene().find("Label")->getComponent<Text>();
    EXPECT_EQ(label->text, "Good");
}

TEST_F(TranslationAssetTest, AMissingAssetIsReportedAndTheDictionaryStaysEmpty) {
    ASSERT_TRUE(engine.loadSceneNow("menu_no_asset"));
    frames(1);
    EXPECT_TRUE(
        log.contains("SCENE: [" + test::testDataDir() +
                     "/menu/scenes/menu_no_asset.json / Dictionary] LangsList.translates: missing translation asset \"NoSuchWords\""));
    // Two messages are expected: one from reading the scene, which names the missing asset, and
    // one from the dictionary waking without it.
    EXPECT_TRUE(logged("Set Translation Asset!"));
    EXPECT_TRUE(LangsList::dictionary.empty());
}

TEST_F(TranslationAssetTest, TheShippedAssetHasEveryKeyOnceWithAPhraseInBothLanguages) {
    // The shipped asset is read with a separate log and resource folder, apart from the test data
    // of the fixture.
    Log scratch;
    scratch.setEcho(false);
    LoadContext ctx;
    ctx.log = &scratch;
    Resources shipped(test::assetsDir(), scratch);
    LangListObjectsRef asset = loadTranslationAsset(shipped, "Translations", ctx);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(ctx.errors, 0);
    // Compared with its order, since the language numbers in the code index this list.
    EXPECT_EQ(asset->languages, (std::vector<std::string>{"English", "Russian"}));
    std::set<std::string> keys;
    for (const WordKey& w : asset->words) {
        // insert reports false for a key that is already in the set, which catches a duplicate the
        // dictionary itself would merely log.
        EXPECT_TRUE(keys.insert(w.key).second) << "twice: " << w.key;
        // An entry with the wrong number of phrases stops the test here, before the indexing
        // below.
        ASSERT_EQ(w.phrases.size(), 2u) << w.key;
        EXPECT_EQ(w.phrases[0].langName, "English") << w.key;
        EXPECT_EQ(w.phrases[1].langName, "Russian") << w.key;
        EXPECT_FALSE(w.phrases[0].phrase.empty()) << w.key;
        EXPECT_FALSE(w.phrases[1].phrase.empty()) << w.key;
    }
}

} // namespace
} // namespace gh
