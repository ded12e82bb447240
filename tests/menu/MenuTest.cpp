// Level select, lobby money, stars, level 6's guard, the reset, web links and volumes.

#include "core/PrefKeys.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/MenuPanelScr.h"
#include "menu/StarsControlScr.h"
#include "menu/VolumeValueScr.h"
#include "runtime/Button.h"
#include "runtime/Image.h"
#include "runtime/Slider.h"
#include "runtime/Text.h"
#include "support/HeadlessFixture.h"

namespace gh {
namespace {

// The colour a star image starts with. A star that is not won must still have it afterwards, so it
// has to differ from the gold tint.
constexpr Color kDimStar{0.2f, 0.2f, 0.25f, 1};

class MenuTest : public test::HeadlessFixture {
protected:
    // These tests use the small menu data folder and build their objects in code, so changes to
    // the shipped menu scene do not reach them.
    MenuTest() : HeadlessFixture(test::testDataDir() + "/menu") { LevelManagerMainMenu::moneyInLobby = 0; }

    // Creates an object asleep, so that its components can be given their fields before they
    // start. Callers wake it with setActive(true) or, for a panel, with Open().
    GameObject& dormant(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject(name, parent);
        o.setActive(false);
        return o;
    }

    /// A menu with `count` level buttons, a money label and a hidden hire panel.
    LevelManagerMainMenu& addMenu(int count = 6) {
        GameObject& root = dormant("Menu");
        auto& menu = root.addComponent<LevelManagerMainMenu>();
        for (int i = 0; i < count; ++i) {
            GameObject& b = scene().createObject("Level" + std::to_string(i + 1), &root);
            b.addComponent<Image>();
            menu.buttons.push_back(b.refTo(&b.addComponent<Button>()));
        }
        GameObject& money = scene().createObject("Money", &root);
        menu.moneyInLobbyText = money.refTo(&money.addComponent<Text>());
        GameObject& panel = scene().createObject("HirePanel", &root);
        // The panel is switched off on its own, so waking the root below does not show it. It
        // becomes visible when the level 6 guard opens it.
        panel.setActive(false);
        menu._buyMTFPanel = panel.ref();
        root.setActive(true);
        return menu;
    }
    static std::vector<bool> openButtons(const LevelManagerMainMenu& menu) {
        std::vector<bool> out;
        for (auto& b : menu.buttons)
            out.push_back(b->interactable);
        return out;
    }

    /// A level button with its own image and `starCount` star images below it.
    StarsControlScr& addStars(const std::string& key, int starCount, bool hiddenExtra = false) {
        GameObject& b = dormant("LevelButton");
        b.addComponent<Image>().color = {0.3f, 0.4f, 0.5f, 1};
        auto& s = b.addComponent<StarsControlScr>();
        s.starKeyName = key;
        GameObject& caption = scene().createObject("Caption", &b);
        caption.addComponent<Text>();
        if (hiddenExtra) {
            // Placed before the stars on purpose: if it were counted, Star0 would move from index
            // 1 to index 2.
            GameObject& hidden = scene().createObject("Hidden", &b);
            hidden.addComponent<Image>();
            hidden.setActive(false);
        }
        for (int i = 0; i < starCount; ++i)
            scene().createObject("Star" + std::to_string(i), &b).addComponent<Image>().color = kDimStar;
        // Waking the button is what collects the images, so the children have to exist by now.
        b.setActive(true);
        return s;
    }
};

struct UnlockCase {
    int stored; // -1: absent
    std::vector<bool> open;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages. It has to stay in the namespace of UnlockCase.
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << "levels " << c.stored; }

// MenuTest already is a GoogleTest fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnlockTest : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, TheFirstStoredNumberOfLevelButtonsOpenAndTheRestStayLocked) {
    // Compared with -1 and not with "below zero", because -5 is a case of its own: a damaged count
    // that really is stored.
    if (GetParam().stored != -1) prefs.setInt(PrefKeys::Levels, GetParam().stored);
    LevelManagerMainMenu& menu = addMenu(6);
    frames(1);
    EXPECT_EQ(openButtons(menu), GetParam().open);
}

// The number of open buttons is the stored count held between 1 and the six buttons there are: 3
// opens three, 7 and 250 open six, 0 and -5 open one.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockTest,
    ::testing::Values(UnlockCase{-1, {true, false, false, false, false, false}}, UnlockCase{3, {true, true, true, false, false, false}},
                      UnlockCase{6, {true, true, true, true, true, true}}, UnlockCase{7, {true, true, true, true, true, true}},
                      UnlockCase{250, {true, true, true, true, true, true}},
                      // A damaged count still leaves level 1 open.
                      UnlockCase{0, {true, false, false, false, false, false}}, UnlockCase{-5, {true, false, false, false, false, false}}));

TEST_F(MenuTest, TheMoneyLabelShowsTheStoredMoneyElseTheMoneyOfThisRun) {
    // Nothing is stored yet, so the menu has to keep this value when it starts.
    LevelManagerMainMenu::moneyInLobby = 350;
    LevelManagerMainMenu& menu = addMenu();
    frames(1);
    EXPECT_EQ(menu.moneyInLobbyText->text, "350$");

    prefs.setInt(PrefKeys::MoneyInLobby, 1400);
    // The first menu goes with its scene, so the reference "menu" must not be used from here on.
    engine.newEmptyScene();
    LevelManagerMainMenu& again = addMenu();
    frames(1);
    EXPECT_EQ(again.moneyInLobbyText->text, "1400$");
    // The stored amount wins at the start and is copied into the static, replacing the 350 of this
    // run.
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 1400);

    // Changing the static alone is enough: the running menu writes it to the label in the next
    // frame, here 1400 + 70 = 1470.
    LevelManagerMainMenu::moneyInLobby += 70;
    frames(1);
    EXPECT_EQ(again.moneyInLobbyText->text, "1470$");
}

struct StarCase {
    int stored; // -1: absent
    int images;
    // The smaller of the stored stars and the images there are, with an absent key counted as 0.
    int tinted;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.stored << " stars, " << c.images << " images"; }

class StarsTest : public MenuTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarsTest, TheStarsOfTheLastWinAreTintedGoldAndTheButtonItselfNever) {
    const StarCase& c = GetParam();
    if (c.stored >= 0) prefs.setInt("starsOfLevel4", c.stored);
    StarsControlScr& s = addStars("starsOfLevel4", c.images);
    frames(1);
    // One more than the star images, because the button's own image takes index 0.
    ASSERT_EQ(s.stars.size(), static_cast<size_t>(c.images + 1));
    EXPECT_EQ(s.stars[0]->color, (Color{0.3f, 0.4f, 0.5f, 1}));
    // Starts at 1 to pass over the button. For 2 stars and 3 images, stars 1 and 2 must be gold
    // and star 3 dim. With no images the loop does not run, and the button's unchanged colour is
    // what is tested.
    for (int i = 1; i <= c.images; ++i)
        EXPECT_EQ(s.stars[static_cast<size_t>(i)]->color, i <= c.tinted ? Color::from255(245, 212, 145, 255) : kDimStar) << "star " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, StarsTest,
                         ::testing::Values(StarCase{-1, 3, 0}, StarCase{1, 3, 1}, StarCase{2, 3, 2}, StarCase{3, 3, 3},
                                           // More stars stored than there are images: only those there are.
                                           StarCase{5, 3, 3}, StarCase{2, 1, 1}, StarCase{3, 0, 0}));

TEST_F(MenuTest, StarsAreTheActiveImagesInHierarchyOrderCollectedAtCreation) {
    prefs.setInt("starsOfLevel2", 3);
    StarsControlScr& s = addStars("starsOfLevel2", 3, /*hiddenExtra=*/true);
    // Read before any frame has run, so the list must be complete as soon as the button wakes.
    ASSERT_EQ(s.stars.size(), 4u) << "the hidden image is not a star";
    EXPECT_EQ(s.stars[0]->gameObject().name(), "LevelButton");
    EXPECT_EQ(s.stars[1]->gameObject().name(), "Star0");
    EXPECT_EQ(s.stars[3]->gameObject().name(), "Star2");
    frames(1);
    // All three stars are won, yet the hidden image keeps its white: being left out of the list
    // also keeps it from being tinted.
    EXPECT_EQ(s.gameObject().findChild("Hidden")->getComponent<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(MenuTest, LevelSixWithoutAHiredUnitShowsTheHirePanelAndStaysInTheMenu) {
    prefs.setInt(PrefKeys::Levels, 6);
    LevelManagerMainMenu& menu = addMenu();
    frames(1);
    menu.LoadLevel("level6");
    // A level change takes effect at the end of a frame, so the scene's name proves nothing until
    // one has run.
    frames(1);
    EXPECT_EQ(scene().name(), "Test");
    EXPECT_TRUE(menu._buyMTFPanel->activeSelf());
}

TEST_F(MenuTest, LevelSixWithAHiredUnitAndAnyOtherLevelLoadAtTheEndOfTheFrame) {
    // The stored squad size is what the level 6 guard goes by; no unit name is stored here.
    prefs.setInt(PrefKeys::CountOfBarrels, 5);
    addMenu().LoadLevel("level6");
    // The request alone must not replace the scene, since the calling code still belongs to it.
    EXPECT_EQ(scene().name(), "Test");
    frames(1);
    EXPECT_EQ(scene().name(), "level6");

    engine.newEmptyScene();
    // With no unit stored, level2 must still load, which shows that the guard applies to level 6
    // and not to levels in general.
    prefs.deleteKey(PrefKeys::CountOfBarrels);
    addMenu().LoadLevel("level2");
    frames(1);
    EXPECT_EQ(scene().name(), "level2");
}

TEST_F(MenuTest, AnUnknownLevelNameIsLoggedAndTheMenuStays) {
    addMenu().LoadLevel("level99");
    frames(1);
    EXPECT_EQ(scene().name(), "Test");
    EXPECT_TRUE(logged("SCENE: no scene \"level99\" in the build list; staying in \"Test\""));
}

TEST_F(MenuTest, TheResetDeletesOnlyTheUnlockAndTheMenuLocksTheLevelsAgain) {
    prefs.setInt(PrefKeys::Levels, 5);
    prefs.setInt(PrefKeys::MoneyInLobby, 900);
    prefs.setInt("starsOfLevel1", 3);
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    prefs.setString(PrefKeys::MtfUnit, PrefKeys::UnitVega5);
    prefs.setInt(PrefKeys::CountOfBarrels, 5);
    prefs.setString(PrefKeys::Language, "Russian");
    LevelManagerMainMenu& menu = addMenu();
    frames(1);
    // Taken after the menu has started, so that anything it writes at its start is not mistaken
    // for a change made by the reset.
    auto before = prefs.values();

    menu.DeleteSaves();
    // The expected result is the earlier store without this one key. Comparing whole stores also
    // catches a reset that deletes or adds something else.
    before.erase(PrefKeys::Levels);
    EXPECT_EQ(prefs.values(), before);
    EXPECT_EQ(openButtons(menu)[4], true) << "nothing changes on screen until the menu reads the progress again";
    menu.RefreshLevels();
    EXPECT_EQ(openButtons(menu), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(MenuTest, WebLinksOpenTheirHttpAddressesAndRefuseAnythingElse) {
    LevelManagerMainMenu& menu = addMenu();
    menu.youTubeUrl = "https://www.youtube.com/@gridhold";
    // A local file address, which must be refused by its scheme and not handed to the system.
    menu.vkUrl = "file:///etc/passwd";
    frames(1);
    menu.YTurl();
    EXPECT_TRUE(logged("APP: open https://www.youtube.com/@gridhold"));
    menu.VKurl();
    EXPECT_TRUE(logged("APP: refused to open \"file:///etc/passwd\": only http and https addresses are opened"));
    // No address was given for this link, so the press must end in a log line that names the menu
    // object.
    menu.Support();
    EXPECT_TRUE(logged("MENU: [Test / Menu] no address set for the donation page"));
}

TEST_F(MenuTest, QuitEndsTheApplication) {
    addMenu().QuitGame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(MenuTest, EachVolumeSliderDrivesItsMixerParameterAndStartsAtTheMixersValue) {
    GameObject& o = dormant("Volumes");
    auto& volumes = o.addComponent<VolumeValueScr>();
    Slider* sliders[3];
    const char* methods[3] = {"GeneralSound", "SoundVolume", "MusicVolume"};
    for (int i = 0; i < 3; ++i) {
        GameObject& s = scene().createObject(methods[i], &o);
        sliders[i] = &s.addComponent<Slider>();
        // The range is set before the starting value arrives, so that -12 lies within it.
        sliders[i]->minValue = -80;
        sliders[i]->maxValue = 0;
        // The handler is found by name, so these strings must match the component type and its
        // methods.
        sliders[i]->onValueChanged.push_back({o.ref(), "VolumeValueScr", methods[i], nullptr});
    }
    volumes.generalSlider = sliders[0]->gameObject().refTo(sliders[0]);
    volumes.soundSlider = sliders[1]->gameObject().refTo(sliders[1]);
    volumes.musicSlider = sliders[2]->gameObject().refTo(sliders[2]);
    // Set before the sliders wake: starting must take the mixer's value into the slider, not push
    // the slider's own value into the mixer.
    engine.mixer().setFloat("Music", -12);
    o.setActive(true);
    frames(1);
    EXPECT_EQ(sliders[0]->value(), 0.f);
    EXPECT_EQ(sliders[2]->value(), -12.f);

    sliders[0]->setValue(-20);
    // -35.5 has an exact float form, so it can be compared for equality after passing through
    // slider and mixer.
    sliders[1]->setValue(-35.5f);
    sliders[2]->setValue(-80);
    EXPECT_EQ(engine.mixer().decibels("Master"), -20.f);
    EXPECT_EQ(engine.mixer().decibels("Effects"), -35.5f);
    EXPECT_EQ(engine.mixer().decibels("Music"), -80.f);
}

TEST_F(MenuTest, EscapeClosesThePanelOpenedLastOnly) {
    // Settings is created first but opened last, so scene order and opening order disagree. A menu
    // that chose by scene order would close the wrong panel.
    GameObject& b = dormant("Settings");
    auto& settings = b.addComponent<MenuPanelScr>();
    GameObject& a = dormant("Confirm");
    auto& confirm = a.addComponent<MenuPanelScr>();
    confirm.Open();
    frames(1);
    settings.Open(); // opened last, though earlier in scene order
    frames(1);
    engine.input().pressEscape();
    frames(1);
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(a.activeSelf());
    // The second press comes a frame later and closes the panel that is left, so one press must
    // not close both.
    engine.input().pressEscape();
    frames(1);
    EXPECT_FALSE(a.activeSelf());
}

} // namespace
} // namespace gh
