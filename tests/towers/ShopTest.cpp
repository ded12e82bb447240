// The tower shop with its items, and the tower panel.

#include "TowersFixture.h"

#include "core/PrefKeys.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Text.h"

namespace gh::test {
namespace {

using namespace TowerType;

// The tests tap a cell to open its shop, fetch items by tower type with item() and click them.
// They check the energy and the cell straight after the click, but look for the shop itself only
// after a frame, because a closed shop's objects go with the next one.
class ShopTest : public TowersFixture {
protected:
    // Away from the middle of the screen, where the shop and the panel lie.
    CellScr& corner() { return cornerCell ? *cornerCell : *(cornerCell = &makeCell({-8, 4.4f, 0})); }
    // The cell must be empty, since a tap on a cell with a tower opens the tower panel instead.
    // The reference holds only until the frame after the shop closes.
    ShopScr& shopOn(CellScr& cell) {
        tap(cell);
        ShopScr* shop = openShop();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // Hands back the label rather than its string, because the colour tells whether the item can
    // be bought.
    static const Label& price(ShopItemScr& i) { return *i.TowerPrice; }
    // Null until the first corner() call, which makes the cell; later calls return that same cell
    // instead of putting a second one on the same spot.
    CellScr* cornerCell = nullptr;
};

const Color kPriceOk{0.1f, 0.5f, 0.22f, 1}; // the item template's colours
// Not only for a lack of energy: a response unit that is not hired or is already on the field is
// shown in this colour too.
const Color kPriceShort{0.82f, 0.16f, 0.12f, 1};

TEST_F(ShopTest, ListsEveryCatalogueTowerWithPictureNameAndPrice) {
    // Counts as a hired squad. Without it the response unit would show the note HIRE IN LOBBY
    // instead of the "50" expected below.
    prefs.setInt(PrefKeys::CountOfBarrels, 1);
    CellScr& cell = corner();
    // No energy and no token, so that even the token tower, which costs no energy, is out of
    // reach.
    begin(0, 0);
    ShopScr& shop = shopOn(cell);
    ASSERT_TRUE(shop.ItemGrid);
    // The loop pairs grid child i with catalogue record i, so the counts must agree before any
    // child is read.
    ASSERT_EQ(shop.ItemGrid->childCount(), catalogue->AllTowers.size());
    // In catalogue order: SMG, GL, VRK-489, response unit, Tesla. The third price counts tokens,
    // the others energy.
    const char* prices[] = {"100", "200", "1", "50", "400"};
    for (size_t i = 0; i < catalogue->AllTowers.size(); ++i) {
        auto* it = shop.ItemGrid->child(i)->getComponent<ShopItemScr>();
        ASSERT_NE(it, nullptr);
        const Tower& record = catalogue->AllTowers[i];
        EXPECT_EQ(it->soldTower().type, record.type);
        EXPECT_EQ(it->TowerName->text, record.Name);
        EXPECT_EQ(it->TowerPrice->text, prices[i]);
        EXPECT_EQ(it->TowerLogo->sprite, record.spr);
        EXPECT_EQ(price(*it).color, kPriceShort) << "listed even when it cannot be bought";
    }
}

TEST_F(ShopTest, With150EnergyOnlyTheSmgCanBeBought) {
    CellScr& cell = corner();
    // 150 lies between the SMG's 100 and the GL's 200, so one purchase must pass and the other be
    // refused.
    begin(150);
    shopOn(cell);
    ShopItemScr* smg = item(SMG_TOWER);
    ShopItemScr* gl = item(GL_TOWER);
    ASSERT_TRUE(smg && gl);
    EXPECT_EQ(price(*smg).color, kPriceOk);
    EXPECT_EQ(price(*gl).color, kPriceShort);

    click(*gl);
    // Closing shows only after a frame, so this gives a shop that closed by mistake the time to
    // vanish before the check.
    frames(1);
    EXPECT_EQ(gm->GameMoney, 150);
    EXPECT_NE(openShop(), nullptr) << "the shop stays open";
    EXPECT_FALSE(cell.hasTower());

    click(*smg);
    // 150 less 100, paid within the click: no frame runs in between.
    EXPECT_EQ(gm->GameMoney, 50);
    EXPECT_TRUE(cell.hasTower());
    // The cell is released at once, ahead of the shop object, which is gone only after the frame
    // below.
    EXPECT_FALSE(cell.IsShopping);
    frames(1);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_EQ(cell.SelfTower->getComponent<TowerScr>()->selfTower.Name, "AI Turret");
}

TEST_F(ShopTest, TheTokenTowerIsBoughtWithTheTokenUntilItIsRemoved) {
    CellScr& a = corner();
    CellScr& b = makeCell({-6.4f, 4.4f, 0});
    // Plenty of energy but a single token, so that a refusal later in the test can only come from
    // the missing token.
    begin(1000, 1);
    shopOn(a);
    EXPECT_EQ(price(*item(VRK_489)).color, kPriceOk);
    click(*item(VRK_489));
    EXPECT_EQ(gm->vrk489Token, 0);
    EXPECT_EQ(gm->GameMoney, 1000) << "no energy for the token tower";
    frames(1);

    shopOn(b);
    EXPECT_EQ(price(*item(VRK_489)).color, kPriceShort);
    // Refused with 1000 energy in hand: the one token went to the first cell, and energy does not
    // stand in for it.
    click(*item(VRK_489));
    EXPECT_FALSE(b.hasTower());
    // The shop stays open after a refusal, so it is closed here to let the cell open a new one
    // further down.
    openShop()->CloseShop();
    frames(1);

    // Destroying the tower gives its token back, from 0 to 1, and the next shop offers the tower
    // again.
    a.DestroyTower();
    frames(1);
    shopOn(b);
    EXPECT_EQ(price(*item(VRK_489)).color, kPriceOk);
}

// The barrel count is left unset here, which is what makes the unit count as not hired. Energy is
// ample, so the red price and the refusal come from the missing squad alone.
TEST_F(ShopTest, ResponseUnitWithoutAHiredSquadIsGreyedAndRefused) {
    struct Case {
        const char* language;
        const char* note;
    };
    CellScr& cell = corner();
    begin(1000);
    // One cell serves both rounds, because a refused click leaves it empty and CloseShop() frees
    // it for the next tap.
    for (Case k : {Case{"English", "HIRE IN LOBBY"}, Case{"Russian", "НАЙМИТЕ В ЛОББИ"}}) {
        SCOPED_TRACE(k.language);
        // Set before the tap, so that the items of the newly opened shop find the language in
        // place.
        prefs.setString(PrefKeys::Language, k.language);
        shopOn(cell);
        frames(1);
        ShopItemScr& unit = *item(MTF_UNIT);
        EXPECT_EQ(price(unit).text, k.note);
        EXPECT_EQ(price(unit).color, kPriceShort) << "shown as not available, whatever the energy";
        EXPECT_LT(unit.TowerLogo->color.a, 1.f) << "greyed";
        click(unit);
        EXPECT_EQ(gm->GameMoney, 1000) << "nothing is paid for a squad that would not come";
        // The refused click must not use up the one chance to field the unit, nor leave a squad
        // attached to the cell, as the next line checks.
        EXPECT_TRUE(gm->CanSpawnMTF);
        EXPECT_FALSE(cell.mtfMon);
        EXPECT_TRUE(logged("TOWERS: no response unit is hired; hire one in the lobby shop first"));
        // Fatal on failure, because the next line calls through the pointer.
        ASSERT_NE(openShop(), nullptr) << "the shop stays open for another choice";
        openShop()->CloseShop();
        frames(1);
    }
}

// The first cell buys the unit, and the second then tries in four language settings. The purchase
// is barred while the first unit stands, and opens again once its tower is destroyed.
TEST_F(ShopTest, ResponseUnitOnTheFieldShowsInBattleAndIsRefused) {
    struct Case {
        const char* language;
        const char* note;
    };
    prefs.setInt(PrefKeys::CountOfBarrels, 1);
    CellScr& a = corner();
    CellScr& b = makeCell({-6.4f, 4.4f, 0});
    begin(1000);
    shopOn(a);
    click(*item(MTF_UNIT));
    EXPECT_FALSE(gm->CanSpawnMTF);
    // The unit costs 50, so 1000 becomes 950; the refused clicks in the loop must leave it there.
    EXPECT_EQ(gm->GameMoney, 950);
    frames(1);
    // An empty language setting falls back to the English note. German has no note, so the price
    // "50" stays, yet still in red and still refused.
    for (Case k : {Case{"English", "IN BATTLE"}, Case{"Russian", "В БОЮ"}, Case{"", "IN BATTLE"}, Case{"German", "50"}}) {
        SCOPED_TRACE(k.language);
        prefs.setString(PrefKeys::Language, k.language);
        shopOn(b);
        frames(1);
        ShopItemScr& unit = *item(MTF_UNIT);
        EXPECT_EQ(price(unit).text, k.note);
        EXPECT_EQ(price(unit).color, kPriceShort);
        click(unit);
        EXPECT_FALSE(b.hasTower());
        EXPECT_EQ(gm->GameMoney, 950);
        openShop()->CloseShop();
        frames(1);
    }
    // Removing the unit's tower lifts the bar. The language is still German here, so the text
    // alone would not show a change of state; it shows that the plain price stands.
    a.DestroyTower();
    frames(1);
    shopOn(b);
    frames(1);
    EXPECT_EQ(price(*item(MTF_UNIT)).text, "50") << "the next shop shows the price again";
}

TEST_F(ShopTest, HoveringAnItemTintsItsBackground) {
    CellScr& cell = corner();
    begin();
    shopOn(cell);
    ShopItemScr& smg = *item(SMG_TOWER);
    // The screen rectangle read below is known only after a layout pass.
    frames(1); // laid out
    auto* rt = smg.gameObject().getComponent<RectTransform>();
    // Moves the real pointer instead of calling the item, so the hit test on the item's rectangle
    // is covered as well.
    engine.input().movePointer(rt->screenRect.center());
    frames(1);
    EXPECT_EQ(smg.gameObject().getComponent<Image>()->color, smg.CurrColor);
    // A spot near the screen's corner, off the item, so that the next frame sees the pointer
    // leave.
    engine.input().movePointer({1, 1});
    frames(1);
    EXPECT_EQ(smg.gameObject().getComponent<Image>()->color, smg.BaseColor);
}

TEST_F(ShopTest, TheCloseControlLeavesTheShopWithoutBuying) {
    CellScr& cell = corner();
    begin(500);
    ShopScr& shop = shopOn(cell);
    // Looked up by name: the shop template must keep a child called "Close".
    GameObject* close = shop.gameObject().findChild("Close");
    ASSERT_NE(close, nullptr);
    engine.pointer().simulateClick(*close);
    // The flag and the tint are put back within the click, before the shop object itself is gone.
    EXPECT_FALSE(cell.IsShopping);
    EXPECT_EQ(tintOf(cell), kBase);
    frames(1);
    EXPECT_EQ(openShop(), nullptr);
    EXPECT_EQ(gm->GameMoney, 500);
    // A second tap shows that closing left the cell ready for use and not stuck in its shopping
    // state.
    tap(cell);
    EXPECT_NE(openShop(), nullptr) << "the cell opens a fresh shop again";
}

TEST_F(ShopTest, ClickingAnItemOfAShopAlreadyClosedBuysNothing) {
    CellScr& cell = corner();
    begin(500);
    shopOn(cell);
    ShopItemScr& smg = *item(SMG_TOWER);
    // No frame runs between closing and the click, so the item still exists and can receive it.
    // The purchase must be refused because the shop is closed, not because the item is gone.
    openShop()->CloseShop();
    click(smg);
    EXPECT_EQ(gm->GameMoney, 500);
    EXPECT_FALSE(cell.hasTower());
}

// =============================================================================================
// [SECTION] the tower panel
// =============================================================================================

class PanelTest : public ShopTest {
protected:
    // The cell must already hold a tower, or the tap opens the shop. The panel is replaced each
    // time it is opened, so a reference from an earlier call must not be kept past its closing.
    UpgradeOrDestroyTowerScr& panelOn(CellScr& cell) {
        tap(cell);
        UpgradeOrDestroyTowerScr* p = openPanel();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Reads the button's own active flag, which the panel clears when it has no upgrade to offer.
    static bool upgradeShown(UpgradeOrDestroyTowerScr& p) { return p.button->gameObject().activeSelf(); }
};

TEST_F(PanelTest, ShowsWhatSellingGivesBackAndTheLabelledAmounts) {
    prefs.setInt(PrefKeys::CountOfBarrels, 1);
    struct Case {
        int type;
        const char* name;
        const char* sell;    // what selling gives back, over the Sell button's name
        const char* upgrade; // what the upgrade costs
    };
    CellScr& cell = corner();
    begin();
    // The turrets give back half their price: 100 gives 50, 200 gives 100, 400 gives 200. The
    // token comes back whole, and so does the response unit's 50. An upgrade costs half the price,
    // hence 25 for the response unit.
    for (Case k :
         {Case{SMG_TOWER, "AI Turret", "+50", "-50"}, Case{GL_TOWER, "AT Turret", "+100", "-100"}, Case{VRK_489, "VRK-489", "+1", "-0"},
          Case{MTF_UNIT, "MTF", "+50", "-25"}, Case{TESLA_TOWER, "TESLA-turret", "+200", "-200"}}) {
        SCOPED_TRACE(k.type);
        // build() puts the tower up without going through the shop, so one cell can take each kind
        // in turn.
        build(cell, k.type);
        UpgradeOrDestroyTowerScr& p = panelOn(cell);
        EXPECT_EQ(p.priceForTurret->text, k.sell);
        EXPECT_EQ(p.sellTokenIcon->activeSelf(), k.type == VRK_489) << "the token's icon beside the refund";
        EXPECT_EQ(p.towerName->text, k.name);
        EXPECT_EQ(p.towerState->text, "NOT UPGRADED");
        EXPECT_EQ(p.upgradeCost->text, k.upgrade);
        EXPECT_NE(p.towerStats->text.find("REACH"), std::string::npos);
        // Empties the cell for the next tower; the frame after it lets this panel go before the
        // next tap.
        p.RemoveTower();
        frames(1);
    }
}

TEST_F(PanelTest, TheNumbersAreTheTowersAsItStandsAndTheUpgradeShowsBeforeAndAfter) {
    struct Case {
        const char* what;
        int type;
        // Null in either key means that this lobby upgrade was not bought.
        const char* damageKey; // lobby upgrades bought
        const char* rangeKey;
        // The hired response unit; it matters only to the last case, whose figures are the unit's
        // own.
        const char* unit;
        const char* language;
        const char* offered;  // the panel of the new tower
        // Null where no upgrade is on offer, which skips the second half of the round.
        const char* upgraded; // the panel again, after the upgrade
    };
    // An arrow marks a value the upgrade would change. Damage bought alone gives one on the first
    // row; reach gets its own only if it was bought too. Reach bought without damage offers no
    // upgrade, so no arrow is shown at all. Tesla's reach is 3.5 plus a third, 4.666..., shown as
    // 4.67.
    const Case cases[] = {
        {"SMG, damage bought", SMG_TOWER, PrefKeys::DamageOfSMG, nullptr, "", "English", "DMG 3 \u2192 6  \u00b7  5/s\nREACH 2.25",
         "DMG 6  \u00b7  5/s\nREACH 2.25"},
        {"SMG, both bought", SMG_TOWER, PrefKeys::DamageOfSMG, PrefKeys::RangeOfSMG, "", "English",
         "DMG 3 \u2192 6  \u00b7  5/s\nREACH 2.25 \u2192 2.5", "DMG 6  \u00b7  5/s\nREACH 2.5"},
        {"GL in Russian", GL_TOWER, PrefKeys::DamageOfGL, nullptr, "", "Russian", "УРОН 50 \u2192 75  \u00b7  0.5/с\nДАЛЬНОСТЬ 2",
         "УРОН 75  \u00b7  0.5/с\nДАЛЬНОСТЬ 2"},
        {"Tesla, an area", TESLA_TOWER, PrefKeys::DamageOfTESLA, PrefKeys::RangeOfGL, "", "English",
         "DMG 60 \u2192 120 area  \u00b7  0.22/s\nREACH 3.5 \u2192 4.67", "DMG 120 area  \u00b7  0.22/s\nREACH 4.67"},
        {"no upgrade on offer", SMG_TOWER, nullptr, PrefKeys::RangeOfSMG, "", "English", "DMG 3  \u00b7  5/s\nREACH 2.25", nullptr},
        {"ETA-10 unit", MTF_UNIT, nullptr, nullptr, PrefKeys::UnitEta10, "English", "DMG 4  \u00b7  5/s\nREACH 2.25", nullptr},
    };
    prefs.setInt(PrefKeys::CountOfBarrels, 1);
    CellScr& cell = corner();
    begin(1000);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Drops the purchases of the case before. This also wipes the hired squad, which is why
        // the count is set again on the next line.
        prefs.clear();
        prefs.setInt(PrefKeys::CountOfBarrels, 1);
        prefs.setString(PrefKeys::Language, k.language);
        prefs.setString(PrefKeys::MtfUnit, k.unit);
        if (k.damageKey) prefs.setInt(k.damageKey, 1);
        if (k.rangeKey) prefs.setInt(k.rangeKey, 1);
        build(cell, k.type);
        // A pointer, because the upgrade closes this panel and a new one takes its place below.
        UpgradeOrDestroyTowerScr* p = &panelOn(cell);
        EXPECT_EQ(p->towerStats->text, k.offered);
        if (k.upgraded) {
            ASSERT_TRUE(upgradeShown(*p));
            p->UpgradeTowerCell();
            // Time for the old panel to go and for the tower to take on its new reach before the
            // panel is opened again.
            frames(2);
            p = &panelOn(cell);
            EXPECT_EQ(p->towerStats->text, k.upgraded) << "after the upgrade";
            EXPECT_FALSE(upgradeShown(*p));
        }
        p->RemoveTower();
        frames(1);
    }
}

TEST_F(PanelTest, AnUpgradeTheEnergyCannotPayShowsItsCostInRed) {
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    CellScr& cell = corner();
    begin(200);
    build(cell, SMG_TOWER);
    // One short of the upgrade's cost, which is half of the SMG's 100.
    gm->GameMoney = 49;
    UpgradeOrDestroyTowerScr& p = panelOn(cell);
    EXPECT_EQ(p.upgradeCost->color, p.unaffordableCostColor);
    // Exactly the cost is enough. The panel stays open, so its colour must follow the energy from
    // frame to frame.
    gm->GameMoney = 50;
    frames(1);
    EXPECT_EQ(p.upgradeCost->color, p.affordableCostColor);
}

TEST_F(PanelTest, UpgradeIsOfferedOnlyOnceAndOnlyWithTheLobbyDamageUpgrade) {
    prefs.setInt(PrefKeys::CountOfBarrels, 1);
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    // A stored 0 counts as not bought, the same as a missing key.
    prefs.setInt(PrefKeys::DamageOfGL, 0);
    struct Case {
        const char* what;
        int type;
        bool upgraded;
        bool shown;
    };
    CellScr& cell = corner();
    begin();
    for (Case k : {Case{"SMG with its lobby upgrade", SMG_TOWER, false, true}, Case{"SMG already upgraded", SMG_TOWER, true, false},
                   Case{"GL without its lobby upgrade", GL_TOWER, false, false}, Case{"VRK-489", VRK_489, false, false},
                   Case{"response unit", MTF_UNIT, false, false}, Case{"Tesla without DamageOfTESLA", TESLA_TOWER, false, false}}) {
        SCOPED_TRACE(k.what);
        TowerScr& t = build(cell, k.type);
        // Sets the count directly, so nothing is paid; it must happen before the panel opens.
        t.upgradeCount = k.upgraded ? 1 : 0;
        UpgradeOrDestroyTowerScr& p = panelOn(cell);
        EXPECT_EQ(upgradeShown(p), k.shown);
        // Stays 1 for the SMG that is already upgraded: it follows the lobby purchase, not what is
        // left to buy. The button needs both this and an upgrade count of 0.
        EXPECT_EQ(p.countForUpgrade, k.type == SMG_TOWER ? 1 : 0);
        // Without the upgrade its row closes up: Sell stands centred over Cancel.
        const GameObject* sell = p.priceForTurret->gameObject().parent();
        EXPECT_FLOAT_EQ(sell->getComponent<RectTransform>()->anchoredPosition.x, k.shown ? 150.f : 0.f);
        p.RemoveTower();
        frames(1);
    }
}

TEST_F(PanelTest, UpgradeButtonPaysHalfThePriceAndClosesThePanel) {
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    CellScr& cell = corner();
    begin(1000);
    TowerScr& t = build(cell, SMG_TOWER);
    UpgradeOrDestroyTowerScr& p = panelOn(cell);
    EXPECT_TRUE(t.spriteOfRange->activeSelf());
    click(*p.button);
    EXPECT_EQ(t.upgradeCount, 1);
    // Half of the SMG's 100 from 1000. build() itself charged nothing, or less would be left.
    EXPECT_EQ(gm->GameMoney, 950);
    // The range ring goes off within the click, the panel only with the next frame.
    EXPECT_FALSE(t.spriteOfRange->activeSelf());
    frames(1);
    EXPECT_EQ(openPanel(), nullptr);
}

TEST_F(PanelTest, UpgradeWithoutEnoughEnergyChangesNothingButClosesThePanel) {
    prefs.setInt(PrefKeys::DamageOfSMG, 1);
    CellScr& cell = corner();
    begin();
    TowerScr& t = build(cell, SMG_TOWER);
    gm->GameMoney = 49;
    // Called directly, not through the button. One energy short, it must leave both the count and
    // the energy alone, yet still close the panel and hide the range ring.
    panelOn(cell).UpgradeTowerCell();
    EXPECT_EQ(t.upgradeCount, 0);
    EXPECT_EQ(gm->GameMoney, 49);
    frames(1);
    EXPECT_EQ(openPanel(), nullptr);
    EXPECT_FALSE(t.spriteOfRange->activeSelf());
}

TEST_F(PanelTest, RemoveAndCancelCloseThePanelThroughItsButtons) {
    CellScr& cell = corner();
    // No energy at all, so the 50 found after the removal can only be the refund.
    begin(0);
    TowerScr& t = build(cell, SMG_TOWER);
    UpgradeOrDestroyTowerScr& p = panelOn(cell);
    engine.pointer().simulateClick(*p.gameObject().findChild("Cancel"));
    EXPECT_FALSE(t.spriteOfRange->activeSelf());
    EXPECT_TRUE(cell.hasTower());
    frames(1);
    EXPECT_EQ(openPanel(), nullptr);

    // The cancelled panel is gone by now, so the cell is tapped again for a new one.
    UpgradeOrDestroyTowerScr& again = panelOn(cell);
    engine.pointer().simulateClick(*again.gameObject().findChild("Remove"));
    EXPECT_EQ(gm->GameMoney, 50);
    EXPECT_FALSE(cell.hasTower());
    frames(1);
    EXPECT_EQ(openPanel(), nullptr);
    tap(cell);
    EXPECT_NE(openShop(), nullptr) << "the emptied cell opens the shop";
}

TEST_F(PanelTest, RemovalAndPurchaseRefreshTheEnergyTextAtOnce) {
    GameObject& label = scene().createObject("Money", scene().find("Canvas"));
    auto& text = label.addComponent<Text>();
    // Hands the label to the controller, which writes the energy into it.
    gm->MoneyText = label.refTo<Label>(&text);
    CellScr& cell = corner();
    begin(300);
    shopOn(cell);
    click(*item(SMG_TOWER));
    // 300 less 100, read with no frame in between, so the purchase itself must refresh the text.
    // The same goes for the removal below: 200 plus the 50 refund.
    EXPECT_EQ(text.text, "ENERGY: 200");
    frames(1);
    panelOn(cell).RemoveTower();
    EXPECT_EQ(text.text, "ENERGY: 250");
}

TEST_F(PanelTest, WhileThePanelIsOpenNoCellReacts) {
    CellScr& cell = corner();
    CellScr& other = makeCell({-6.4f, 4.4f, 0});
    begin();
    build(cell, SMG_TOWER);
    panelOn(cell);
    // The open panel holds back hover as well as taps, so the other cell keeps its base tint.
    hover(other);
    EXPECT_EQ(tintOf(other), kBase);
    tap(other);
    EXPECT_EQ(openShop(), nullptr);
    // The tap must neither close the first panel nor stack a second one on it.
    EXPECT_EQ(live<UpgradeOrDestroyTowerScr>().size(), 1u);
}

TEST_F(PanelTest, APanelWithoutATowerClosesItselfWithALogLine) {
    begin();
    // Made straight from the template instead of by tapping a cell, so nothing tells the panel
    // which tower it serves. The Ref turns empty when the object is destroyed, so it can still be
    // tested afterwards.
    Ref<GameObject> p =
        scene().instantiate(*engine.resources().loadTemplate("Prefabs/TowerPanel").root, scene().find("Canvas"), false).ref();
    frames(1);
    EXPECT_FALSE(p);
    EXPECT_TRUE(logged("TOWERS: [Test / Canvas/TowerPanel] the tower panel was opened without a cell with a tower; closing it"));
}

} // namespace
} // namespace gh::test
