// Lobby products: turret upgrades bought once, response units hired and equipped one at a time.

#include "core/PrefKeys.h"
#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/ProductLookScr.h"
#include "runtime/Text.h"
#include "support/HeadlessFixture.h"

namespace gh {
namespace {

// One row describes one unit button. openMenu copies row i into the button "Unit" + i, so the
// order of the rows fixes the button numbers and the order of the strings that unitLabels()
// returns.
struct UnitSpec {
    const char* name;
    int price;
    int squad;
};
// The three prices differ, so the money left tells which unit was paid for: 3000 drops to 2200
// after the first and to 800 after the second.
constexpr UnitSpec kUnits[] = {{PrefKeys::UnitNu7, 800, 9}, {PrefKeys::UnitVega5, 1400, 5}, {PrefKeys::UnitEta10, 2000, 3}};

// The product pointers lead into the current scene. openMenu replaces that scene and sets them
// anew, so a pointer copied before a second openMenu must not be used after it.
class LobbyPurchasesTest : public test::HeadlessFixture {
protected:
    // The lobby money is static and outlives a test, so it is zeroed here to keep one test's money
    // out of the next. Tests that need money set it themselves.
    LobbyPurchasesTest() { LevelManagerMainMenu::moneyInLobby = 0; }

    /// Builds the lobby: one turret upgrade and the three unit buttons "Unit0".."Unit2".
    void openMenu() {
        // A second call in the same test stands for coming back to the menu: the components are
        // built afresh while the stored preferences stay.
        engine.newEmptyScene("MainMenu", 0);
        GameObject& root = scene().createObject("Shop");
        // The root sleeps while the products are filled in, so that no product starts with its
        // key, price or button list still unset.
        root.setActive(false);
        upgrade = &addProduct(root, "Upgrade", ProductType::Turrets, PrefKeys::DamageOfSMG, 500);
        for (int i = 0; i < 3; ++i) {
            BuyMainMenuScr& u = addProduct(root, "Unit" + std::to_string(i), ProductType::MTF, kUnits[i].name, kUnits[i].price);
            u.CountOfBarrels = kUnits[i].squad;
            u.ButtonNumber = i;
            u.ButtonsNameWithoutNumber = "Unit";
            // Three empty slots, to be filled by looking up the name without number plus the
            // slot's index: "Unit0", "Unit1", "Unit2". The object names given above must match
            // this pattern.
            u.Btns.resize(3);
            units[i] = &u;
        }
        root.setActive(true);
        // The labels are read after one frame, when the products have started and written their
        // price or state.
        frames(1);
    }
    // Adds one product with its own price label below root. The key is the preference that holds 1
    // once the product is bought; root should still be inactive, since callers go on to set unit
    // fields on the returned product.
    BuyMainMenuScr& addProduct(GameObject& root, const std::string& name, int kind, const char* key, int price) {
        GameObject& o = scene().createObject(name, &root);
        GameObject& label = scene().createObject("Price", &o);
        auto& p = o.addComponent<BuyMainMenuScr>();
        p.WhichProduct = kind;
        p.ppname = key;
        p.price = price;
        p.priceText = label.refTo(&label.addComponent<Text>());
        return p;
    }
    static std::string label(const BuyMainMenuScr* p) { return p->priceText->text; }
    std::vector<std::string> unitLabels() const { return {label(units[0]), label(units[1]), label(units[2])}; }

    BuyMainMenuScr* upgrade = nullptr;
    BuyMainMenuScr* units[3] = {};
};

TEST_F(LobbyPurchasesTest, UnboughtProductsShowTheirPriceWithADollarSign) {
    openMenu();
    EXPECT_EQ(label(upgrade), "500$");
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"800$", "1400$", "2000$"}));
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LobbyPurchasesTest, BuyingAnUpgradeForItsExactPriceLeavesNoMoneyAndStaysBought) {
    // Exactly the price, which pins the border case: money equal to the price is enough, and 500 -
    // 500 leaves 0.
    LevelManagerMainMenu::moneyInLobby = 500;
    openMenu();
    upgrade->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 0);
    // The default of -1 tells a stored 0 apart from a key that was not written.
    EXPECT_EQ(prefs.getInt(PrefKeys::MoneyInLobby, -1), 0);
    EXPECT_EQ(prefs.getInt(PrefKeys::DamageOfSMG), 1);
    EXPECT_TRUE(upgrade->isBought);
    EXPECT_EQ(label(upgrade), "BOUGHT");
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "a purchase is saved at once";

    // A second press buys nothing more.
    LevelManagerMainMenu::moneyInLobby = 700;
    upgrade->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 700);

    // The new menu has fresh components, so its "BOUGHT" must come from the stored key and not
    // from the state of the product pressed above.
    openMenu();
    EXPECT_EQ(label(upgrade), "BOUGHT");
    EXPECT_EQ(upgrade->purch, 1);
}

TEST_F(LobbyPurchasesTest, APressWithoutEnoughMoneyChangesNothingAndTheCardSaysWhatIsNeeded) {
    // One short of the upgrade's 500, and well below the first unit's 800, so both presses below
    // must be refused.
    LevelManagerMainMenu::moneyInLobby = 499;
    openMenu();
    // The card's looks: its description gives way to the message for a while.
    GameObject& text = scene().createObject("Description", &upgrade->gameObject());
    auto& description = text.addComponent<Text>();
    description.text = "Double damage.";
    auto& look = upgrade->gameObject().addComponent<ProductLookScr>();
    look.description = text.refTo(&description);
    // The look component joined a menu that was already running. This frame lets it start with the
    // normal description in place before a press replaces it.
    frames(1);
    // A copy of the whole store, so the comparison after the presses catches a write to any key,
    // not just to the product's own.
    auto before = prefs.values();
    upgrade->Buy();
    units[0]->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 499);
    EXPECT_EQ(prefs.values(), before);
    EXPECT_EQ(label(upgrade), "500$");
    EXPECT_EQ(label(units[0]), "800$");
    EXPECT_EQ(description.text, "Not enough money: 500 $ needed");
    EXPECT_EQ(description.color, look.missingColor);
    // The extra tenth of a second takes the clock past the end of the message time, after which
    // the old text and colour must be back.
    seconds(look.messageSeconds + 0.1);
    EXPECT_EQ(description.text, "Double damage.");
    EXPECT_NE(description.color, look.missingColor);

    prefs.setString(PrefKeys::Language, "Russian");
    // No frame runs between the language change and the check, so the refusal has to be worded
    // from the stored language at the press itself.
    upgrade->Buy();
    EXPECT_EQ(description.text, "Не хватает денег: нужно 500 $");
    // Once the money is there, the press buys and the message goes.
    LevelManagerMainMenu::moneyInLobby = 500;
    upgrade->Buy();
    frames(1);
    EXPECT_EQ(label(upgrade), "КУПЛЕНО");
    EXPECT_EQ(description.text, "Double damage.");
}

TEST_F(LobbyPurchasesTest, HiringAUnitEquipsItAndPressingAHiredOneSwitchesWithoutPaying) {
    LevelManagerMainMenu::moneyInLobby = 3000;
    openMenu();
    units[0]->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 2200);
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"READY", "1400$", "2000$"})) << "an unbought unit's price keeps its $";
    EXPECT_EQ(prefs.getString(PrefKeys::MtfUnit), "MTF_Nu-7");
    EXPECT_EQ(prefs.getInt(PrefKeys::CountOfBarrels), 9);

    units[1]->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 800);
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"TO HIRE", "READY", "2000$"}));
    // Equipping is exclusive: hiring the second unit must also take the flag from the first, whose
    // label falls back to "TO HIRE" although it stays bought.
    EXPECT_FALSE(units[0]->IsEqueped);
    EXPECT_TRUE(units[1]->IsEqueped);
    EXPECT_EQ(prefs.getString(PrefKeys::MtfUnit), "MTF_Vega-5");
    EXPECT_EQ(prefs.getInt(PrefKeys::CountOfBarrels), 5);
    EXPECT_FALSE(prefs.hasUnsavedChanges()) << "the hired unit is saved at once";

    // The 800 left is just what this unit costs. A second charge would therefore go through and
    // show up as 0 instead of being hidden by a refusal.
    units[0]->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 800);
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"READY", "TO HIRE", "2000$"}));
    EXPECT_EQ(prefs.getString(PrefKeys::MtfUnit), "MTF_Nu-7");
    EXPECT_EQ(prefs.getInt(PrefKeys::CountOfBarrels), 9);

    // Pressing the equipped unit stores it again and charges nothing.
    units[0]->Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 800);
    EXPECT_EQ(label(units[0]), "READY");
}

TEST_F(LobbyPurchasesTest, TheMenuRestoresHiredAndEquippedUnitsAtItsNextStart) {
    prefs.setInt(PrefKeys::UnitNu7, 1);
    prefs.setInt(PrefKeys::UnitEta10, 1);
    // The unit's constant serves twice: as the key that records the hire, and as the value that
    // names the equipped unit.
    prefs.setString(PrefKeys::MtfUnit, PrefKeys::UnitEta10);
    prefs.setInt(PrefKeys::CountOfBarrels, 3);
    openMenu();
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"TO HIRE", "1400$", "READY"}));
    EXPECT_TRUE(units[2]->IsEqueped);
    EXPECT_FALSE(units[0]->IsEqueped);
}

TEST_F(LobbyPurchasesTest, ABoughtProductWithoutAStoredUnitEquipsNothingByItself) {
    // The hire is stored but no equipped unit is. Starting the menu must leave both equipment keys
    // absent instead of choosing the hired unit.
    prefs.setInt(PrefKeys::UnitNu7, 1);
    openMenu();
    EXPECT_EQ(label(units[0]), "TO HIRE");
    EXPECT_FALSE(prefs.hasKey(PrefKeys::MtfUnit));
    EXPECT_FALSE(prefs.hasKey(PrefKeys::CountOfBarrels));
}

TEST_F(LobbyPurchasesTest, WithRussianStoredTheStateLabelsAreRussian) {
    prefs.setString(PrefKeys::Language, "Russian");
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    prefs.setInt(PrefKeys::UnitNu7, 1);
    prefs.setInt(PrefKeys::UnitVega5, 1);
    prefs.setString(PrefKeys::MtfUnit, PrefKeys::UnitVega5);
    openMenu();
    EXPECT_EQ(label(upgrade), "КУПЛЕНО");
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"НАНЯТЬ", "НАГОТОВЕ", "2000$"}));
}

TEST_F(LobbyPurchasesTest, StateLabelsFollowALanguageSwitchInTheMenu) {
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    prefs.setInt(PrefKeys::UnitNu7, 1);
    prefs.setInt(PrefKeys::UnitVega5, 1);
    prefs.setString(PrefKeys::MtfUnit, PrefKeys::UnitNu7);
    openMenu();
    prefs.setString(PrefKeys::Language, "Russian");
    // One frame is enough for the running products to notice the changed preference; the menu is
    // not rebuilt. The unbought unit keeps "2000$" in both languages.
    frames(1);
    EXPECT_EQ(label(upgrade), "КУПЛЕНО");
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"НАГОТОВЕ", "НАНЯТЬ", "2000$"}));
    prefs.setString(PrefKeys::Language, "English");
    frames(1);
    EXPECT_EQ(unitLabels(), (std::vector<std::string>{"READY", "TO HIRE", "2000$"}));
}

TEST_F(LobbyPurchasesTest, AUnitButtonMissingByNameIsSkippedWithALogLine) {
    LevelManagerMainMenu::moneyInLobby = 1000;
    engine.newEmptyScene("MainMenu", 0);
    GameObject& root = scene().createObject("Shop");
    root.setActive(false);
    BuyMainMenuScr& only = addProduct(root, "Unit0", ProductType::MTF, PrefKeys::UnitNu7, 800);
    only.ButtonsNameWithoutNumber = "Unit";
    // Two slots but one button: "Unit1" does not exist, so its slot stays empty. The press below
    // goes through the same list and must pass over that slot.
    only.Btns.resize(2);
    only.CountOfBarrels = 9;
    root.setActive(true);
    frames(1);
    EXPECT_TRUE(logged("MENU: [MainMenu / Shop/Unit0] no unit button \"Unit1\"; its place is skipped"));
    only.Buy();
    EXPECT_EQ(label(&only), "READY");
    EXPECT_EQ(prefs.getInt(PrefKeys::CountOfBarrels), 9);
}

TEST_F(LobbyPurchasesTest, APaymentIsChargedOnceAndKeepsItsLabel) {
    LevelManagerMainMenu::moneyInLobby = 100;
    engine.newEmptyScene("MainMenu", 0);
    GameObject& root = scene().createObject("Shop");
    root.setActive(false);
    BuyMainMenuScr& tip = addProduct(root, "Tip", ProductType::Payment, "TipJar", 60);
    root.setActive(true);
    frames(1);
    // The text is set after the first frame, so it is the label in place when the presses come,
    // and neither may replace it with a state word. The money goes from 100 to 100 - 60 = 40.
    tip.priceText->text = "Buy the team a coffee";
    tip.Buy();
    tip.Buy();
    EXPECT_EQ(LevelManagerMainMenu::moneyInLobby, 40);
    EXPECT_EQ(label(&tip), "Buy the team a coffee");
    EXPECT_EQ(prefs.getInt("TipJar"), 1);
}

} // namespace
} // namespace gh
