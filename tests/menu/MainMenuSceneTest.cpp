// The shipped MainMenu scene, as a player meets it.

#include "core/PrefKeys.h"
#include "localisation/LangsList.h"
#include "localisation/LanguageButtonScr.h"
#include "localisation/TextTranslator.h"
#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/LevelPageScr.h"
#include "menu/LevelPagesScr.h"
#include "menu/MenuPanelScr.h"
#include "menu/StarsControlScr.h"
#include "runtime/Button.h"
#include "runtime/Slider.h"
#include "runtime/Text.h"
#include "runtime/TextMirror.h"
#include "support/GameProcess.h"
#include "support/HeadlessFixture.h"

#include <array>
#include <cstdio>
#include <set>

namespace gh {
namespace {

// Tests here address objects by their path in the loaded scene, so renaming or moving an object
// there breaks the tests that use its path.
class MainMenuSceneTest : public test::HeadlessFixture {
protected:
    // Money and current language are static and survive from test to test, so both are reset. The
    // system language is fixed as well, because a first run stores it and the result would
    // otherwise depend on the machine.
    MainMenuSceneTest() {
        LevelManagerMainMenu::moneyInLobby = 0;
        LangsList::currLang = Language::English;
        backend.setSystemLanguage("en_US.UTF-8");
    }

    // Preferences that a test wants the menu to start with must be set before this call. ASSERT_*
    // returns from the function it stands in, which is why this helper and click() return void.
    void openMenu() {
        ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
        frames(1);
        menu = scene().findFirst<LevelManagerMainMenu>();
        ASSERT_NE(menu, nullptr);
    }
    // This helper returns a value, so ASSERT_NE would not compile here; EXPECT_NE at least prints
    // the path that was not found.
    GameObject& object(const std::string& path) {
        GameObject* o = scene().findByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// A click as a player's tap gives it, then one frame.
    void click(const std::string& path) {
        GameObject& o = object(path);
        // A player cannot tap what is hidden, so a test has to open the panel around an object
        // before it clicks the object.
        ASSERT_TRUE(o.activeInHierarchy()) << path;
        engine.pointer().simulateClick(o);
        frames(1);
    }
    std::string text(const std::string& path) { return object(path).getComponent<Text>()->text; }
    std::vector<bool> openLevels() const {
        std::vector<bool> out;
        for (auto& b : menu->buttons)
            out.push_back(b->interactable);
        return out;
    }
    void openEveryPanel() {
        // The argument true brings in inactive objects too; closed panels would not be found
        // without it. The frame afterwards lets the contents of the opened panels start and write
        // their texts.
        for (MenuPanelScr* p : scene().findAll<MenuPanelScr>(true))
            p->Open();
        frames(1);
    }

    LevelManagerMainMenu* menu = nullptr;
};

TEST_F(MainMenuSceneTest, EveryLabelShowsItsPhraseInBothLanguagesWithoutAnError) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        // Stored before the scene loads, so this checks the labels as they come up in a language,
        // not a switch while the menu runs.
        prefs.setString(PrefKeys::Language, language);
        openMenu();
        openEveryPanel();
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, Log::Level::Error) << line.text;
        // The phrases of a word are stored by language: index 0 is English, index 1 Russian.
        int index = language == std::string("Russian") ? 1 : 0;
        size_t translated = 0;
        for (TextTranslator* t : scene().findAll<TextTranslator>()) {
            const Word& word = LangsList::dictionary.at(t->key);
            EXPECT_EQ(t->gameObject().getComponent<Text>()->text, word.phrases[static_cast<size_t>(index)].phrase) << t->key;
            ++translated;
        }
        // Without a lower bound the loop would also pass if it found no translated labels at all.
        EXPECT_GT(translated, 40u);
        // The second language must be judged by its own log lines, not by those of the first pass.
        log.clear();
    }
}

TEST_F(MainMenuSceneTest, EveryLabelButNumbersAndProductStatesIsTranslated) {
    openMenu();
    // Labels whose text is a price, a state or the lobby money are written by code and so carry no
    // translator. They are gathered first and excused in the loop below.
    std::set<const Label*> states;
    for (BuyMainMenuScr* p : scene().findAll<BuyMainMenuScr>(true))
        states.insert(p->priceText.get());
    states.insert(menu->moneyInLobbyText.get());
    for (Text* label : scene().findAll<Text>(true)) {
        // A mirror shows what another label shows (the lobby money on a phone's shop panel).
        if (label->gameObject().getComponent<TextTranslator>() || label->gameObject().getComponent<TextMirror>() || states.contains(label))
            continue;
        // Numbers, the volume percentages among them, read the same in every language.
        EXPECT_EQ(label->text.find_first_not_of("0123456789%"), std::string::npos)
            << label->gameObject().path() << " shows \"" << label->text << "\" without a translation";
    }
}

TEST_F(MainMenuSceneTest, AFreshProfileOpensLevelOneOnlyWithNoMoneyAndNoStars) {
    openMenu();
    EXPECT_EQ(openLevels(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(text("Canvas/TopBar/Money/Amount"), "0$");
    for (StarsControlScr* s : scene().findAll<StarsControlScr>())
        for (auto& star : s->stars)
            EXPECT_NE(star->color, StarsControlScr::kWonStar) << star->gameObject().path();
    EXPECT_EQ(prefs.getString(PrefKeys::Language), "English") << "the first run stores the system's language";
}

TEST_F(MainMenuSceneTest, LevelButtonKOpensTheSceneOfBuildIndexKPlusOneAndShowsItsStars) {
    // Set before loading, for the star colours checked at the end of the test.
    prefs.setInt("starsOfLevel3", 2);
    openMenu();
    ASSERT_EQ(menu->buttons.size(), 12u);
    auto* pages = scene().findFirst<LevelPagesScr>();
    ASSERT_NE(pages, nullptr);
    for (size_t k = 0; k < 12; ++k) {
        // Six levels a page: the buttons of a page come to life when it is first shown.
        pages->ShowPage(static_cast<int>(k / 6));
        const std::string level = "level" + std::to_string(k + 1);
        Button& b = *menu->buttons[k];
        ASSERT_FALSE(b.onClick.empty());
        EXPECT_EQ(b.onClick[0].method, "LoadLevel");
        EXPECT_EQ(b.onClick[0].arg, level);
        // The build index is one more than the position of the button: buttons[0] asks for level1,
        // which has index 1.
        EXPECT_EQ(engine.buildIndexOf(level), static_cast<int>(k + 1));
        auto* stars = b.gameObject().getComponent<StarsControlScr>();
        ASSERT_NE(stars, nullptr);
        EXPECT_EQ(stars->starKeyName, "starsOfLevel" + std::to_string(k + 1));
        ASSERT_EQ(stars->stars.size(), 4u) << "the button and its three stars";
        EXPECT_EQ(stars->stars[0]->gameObject().name(), "Level" + std::to_string(k + 1));
    }
    auto& third = *menu->buttons[2]->gameObject().getComponent<StarsControlScr>();
    // Slot 0 is the button's own image, so slot n is star n. With 2 stars stored for level 3, slot
    // 2 is won and slot 3 is not.
    EXPECT_EQ(third.stars[2]->color, StarsControlScr::kWonStar);
    EXPECT_NE(third.stars[3]->color, StarsControlScr::kWonStar);
}

TEST_F(MainMenuSceneTest, TheShopSellsTheFiveUpgradesAndTheThreeUnitsTheBattleKnows) {
    openMenu();
    // The search below leaves out inactive objects, so the shop has to be open for its products to
    // be found.
    click("Canvas/Actions/ShopButton");
    std::vector<std::string> upgrades;
    std::vector<std::pair<std::string, int>> units;
    for (BuyMainMenuScr* p : scene().findAll<BuyMainMenuScr>()) {
        if (p->WhichProduct == ProductType::Turrets) upgrades.push_back(p->ppname);
        if (p->WhichProduct == ProductType::MTF) {
            units.emplace_back(p->ppname, p->CountOfBarrels);
            EXPECT_EQ(p->Btns.size(), 3u);
            for (auto& b : p->Btns)
                EXPECT_TRUE(b) << p->ppname << " misses a unit button";
        }
        EXPECT_TRUE(p->gameObject().findChild("Description")->getComponent<TextTranslator>()) << p->ppname;
    }
    // The lists are compared in order, so moving a product in the scene fails here too. The names
    // are spelled out because purchases are stored under them: another name would lose what a
    // player has already bought.
    EXPECT_EQ(upgrades, (std::vector<std::string>{"DamageOfSMG", "RangeOfSMG", "DamageOfGL", "RangeOfGL", "DamageOfTESLA"}));
    EXPECT_EQ(units, (std::vector<std::pair<std::string, int>>{{"MTF_Nu-7", 9}, {"MTF_Vega-5", 5}, {"MTF_Eta-10", 3}}));
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(MainMenuSceneTest, LevelSixWithoutAUnitLeadsThroughTheHirePanelToTheUnitsAndThenLoads) {
    // Level 6 must be unlocked for its button to react, and no unit is stored. The money has to
    // cover the first unit, or its label could not reach "READY" further down.
    prefs.setInt(PrefKeys::Levels, 6);
    prefs.setInt(PrefKeys::MoneyInLobby, 1000);
    openMenu();
    click("Canvas/Levels/Grid/Level6");
    // click() has run a frame, and a scene change takes effect at the end of a frame. The menu's
    // name here therefore shows that no level was requested.
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_TRUE(object("Canvas/HirePanel").activeSelf());

    click("Canvas/HirePanel/Window/ToUnits");
    // One press does both: it closes the hire panel and opens the shop.
    EXPECT_FALSE(object("Canvas/HirePanel").activeSelf());
    EXPECT_TRUE(object("Canvas/ShopPanel").activeSelf());
    click("Canvas/ShopPanel/Window/Units/UnitButton0");
    EXPECT_EQ(text("Canvas/ShopPanel/Window/Units/UnitButton0/Price"), "READY");
    EXPECT_EQ(prefs.getInt(PrefKeys::CountOfBarrels), 9);

    // With a unit equipped the button asks for the level instead (the change comes at the end of
    // the frame; the menu's own tests follow it there).
    click("Canvas/ShopPanel/Window/Close");
    // No frame may run between this call and the check below, because the scene change would
    // replace the menu and the panel the path leads to.
    menu->LoadLevel("level6");
    EXPECT_FALSE(object("Canvas/HirePanel").activeSelf());
}

TEST_F(MainMenuSceneTest, TheResetAsksFirstAndThenLocksAllButLevelOneAtOnce) {
    prefs.setInt(PrefKeys::Levels, 4);
    prefs.setInt(PrefKeys::MoneyInLobby, 700);
    prefs.setInt("starsOfLevel2", 3);
    openMenu();
    click("Canvas/Actions/SettingsButton");
    click("Canvas/SettingsPanel/Window/Reset");
    EXPECT_TRUE(object("Canvas/ConfirmPanel").activeSelf());
    click("Canvas/ConfirmPanel/Window/No");
    EXPECT_FALSE(object("Canvas/ConfirmPanel").activeSelf());
    // Declining must leave the stored progress alone, so the count is read from the preferences as
    // well as the panel's state from the screen.
    EXPECT_EQ(prefs.getInt(PrefKeys::Levels), 4);

    click("Canvas/SettingsPanel/Window/Reset");
    click("Canvas/ConfirmPanel/Window/Yes");
    // The key is gone, not set to 1. An absent count opens level 1, the same as in a fresh
    // profile.
    EXPECT_FALSE(prefs.hasKey(PrefKeys::Levels));
    // The same click that deletes the progress also has the menu read it again, so the buttons
    // lock without a reload.
    EXPECT_EQ(openLevels(), (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, false, false}));
    EXPECT_FALSE(object("Canvas/ConfirmPanel").activeSelf());
    EXPECT_TRUE(object("Canvas/SettingsPanel").activeSelf());
    EXPECT_EQ(prefs.getInt(PrefKeys::MoneyInLobby), 700);
    EXPECT_EQ(prefs.getInt("starsOfLevel2"), 3);
}

TEST_F(MainMenuSceneTest, TheLanguageButtonsSwitchEveryLabelAndTheProductStates) {
    // One upgrade is bought beforehand so that the shop has a state word to translate; an unbought
    // product shows a price, which looks the same in both languages.
    prefs.setInt(PrefKeys::DamageOfGL, 1);
    openMenu();
    click("Canvas/Actions/ShopButton");
    click("Canvas/TopBar/Language/Russian");
    EXPECT_EQ(prefs.getString(PrefKeys::Language), "Russian");
    EXPECT_EQ(text("Canvas/Levels/Title"), "ВЫБОР УРОВНЯ");
    EXPECT_EQ(text("Canvas/Levels/Grid/Level1/Caption"), "УРОВЕНЬ");
    EXPECT_EQ(text("Canvas/ShopPanel/Window/Upgrades/DamageOfGL/Price"), "КУПЛЕНО");
    click("Canvas/TopBar/Language/English");
    EXPECT_EQ(text("Canvas/Levels/Title"), "SELECT LEVEL");
    EXPECT_EQ(text("Canvas/ShopPanel/Window/Upgrades/DamageOfGL/Price"), "BOUGHT");
}

TEST_F(MainMenuSceneTest, TheLanguageInUseIsMarkedOnItsButton) {
    openMenu();
    // The mark counts as shown when it and its parents are active.
    auto marked = [&](const char* button) { return object(std::string("Canvas/TopBar/Language/") + button + "/Mark").activeInHierarchy(); };
    EXPECT_TRUE(marked("English"));
    EXPECT_FALSE(marked("Russian"));
    click("Canvas/TopBar/Language/Russian");
    EXPECT_FALSE(marked("English"));
    EXPECT_TRUE(marked("Russian"));
    const auto& label = *object("Canvas/TopBar/Language/Russian/Label").getComponent<Text>();
    // The expected colour is read from the button's own component, so a new colour in the scene
    // needs no change here.
    EXPECT_EQ(label.color, object("Canvas/TopBar/Language/Russian").getComponent<LanguageButtonScr>()->activeTextColor);
}

TEST_F(MainMenuSceneTest, ATapOnAProductTheMoneyCannotPaySaysSoOnItsCard) {
    prefs.setInt(PrefKeys::MoneyInLobby, 100);
    openMenu();
    click("Canvas/Actions/ShopButton");
    const std::string card = "Canvas/ShopPanel/Window/Upgrades/DamageOfSMG";
    // The normal text is taken from the scene before the tap, since the message replaces it and it
    // must come back afterwards.
    const std::string description = text(card + "/Description");
    click(card);
    EXPECT_EQ(text(card + "/Description"),
              "Not enough money: " + std::to_string(object(card).getComponent<BuyMainMenuScr>()->price) + " $ needed");
    EXPECT_EQ(prefs.getInt(PrefKeys::DamageOfSMG), 0);
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 100);
    // Has to be longer than the time the card shows its message; raise it if that time grows.
    seconds(3);
    EXPECT_EQ(text(card + "/Description"), description);
}

TEST_F(MainMenuSceneTest, TheVolumeSlidersRunFromMinus80To0AndDriveTheMixer) {
    openMenu();
    click("Canvas/Actions/SettingsButton");
    // Each pair holds the first part of the slider's object name and the mixer parameter it
    // drives. Both are the same word today but are looked up in different places.
    const std::array<std::pair<const char*, const char*>, 3> rows{{{"Master", "Master"}, {"Effects", "Effects"}, {"Music", "Music"}}};
    for (auto [row, parameter] : rows) {
        auto* s = object(std::string("Canvas/SettingsPanel/Window/") + row + "Slider").getComponent<Slider>();
        ASSERT_NE(s, nullptr) << row;
        EXPECT_EQ(s->minValue, -80.f);
        EXPECT_EQ(s->maxValue, 0.f);
        EXPECT_EQ(s->value(), engine.mixer().decibels(parameter)) << "starts at the mixer's own value";
        // The mixer is read straight after the value is set, with no frame between, so the slider
        // must pass its change on at once.
        s->setValue(-30);
        EXPECT_EQ(engine.mixer().decibels(parameter), -30.f) << row;
    }
}

TEST_F(MainMenuSceneTest, TheWebLinksOpenWebAddresses) {
    openMenu();
    click("Canvas/Actions/SettingsButton");
    for (const char* link : {"Video", "Devlog", "Idea", "Support", "Fans"}) {
        // The number of lines before the click is also the index of the first line the click adds.
        // The link must therefore log its address before anything else.
        size_t mark = log.lines().size();
        click(std::string("Canvas/SettingsPanel/Window/Links/") + link);
        ASSERT_GT(log.lines().size(), mark) << link;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the text begins with the prefix.
        EXPECT_EQ(log.lines()[mark].text.rfind("APP: open https://", 0), 0u) << log.lines()[mark].text;
    }
}

TEST_F(MainMenuSceneTest, TheScriptedFirstWinShowsTheSalaryAndStarsAndAPurchaseLowersTheMoney) {
    std::string output;
    // The language option gives the scenario the same language that the fixture's constructor sets
    // for the other tests.
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("menu_progress.txt"), output, "--lang en_US.UTF-8"), 0) << output;
    // An exit code of 0 is not enough: the word "error" anywhere in the output fails the test as
    // well, so a scenario must not print it for another purpose.
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    EXPECT_NE(output.find("ok"), std::string::npos) << output;
}

TEST_F(MainMenuSceneTest, TheSecondPageALevelsPageAndOpenInEditorWorkAsAPlayerUsesThem) {
    std::string output;
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("menu_chapter_two.txt"), output, "--lang en_US.UTF-8"), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

TEST_F(MainMenuSceneTest, ALevelPageOfAMissingDocumentSaysWhyAndOpensNothing) {
    prefs.setInt(PrefKeys::Levels, 12);
    openMenu();
    // The page is still closed, so the search has to include inactive objects.
    auto* page = scene().findFirst<LevelPageScr>(true);
    ASSERT_NE(page, nullptr);
    // One past the twelve levels, so there is no document to open. The frame after the second call
    // gives a wrongly requested scene change the time to happen.
    page->Open(13);
    page->OpenInEditor();
    frames(1);
    EXPECT_EQ(scene().name(), "MainMenu");
    EXPECT_TRUE(logged("MENU: [MainMenu / Canvas/LevelPage] Levels/Level13 cannot be opened in the editor: no such level document"));
}

TEST_F(MainMenuSceneTest, LockedLevelsUnaffordablePricesAndMissingUpgradesLookSoAndSayWhy) {
    std::string output;
    // Runs a scripted session like the two scenarios above; its output is passed on so that a
    // failure shows what the script printed.
    EXPECT_EQ(test::runScenario(gh::test::scenarioPath("menu_looks.txt"), output, "--lang en_US.UTF-8"), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
}

} // namespace
} // namespace gh
