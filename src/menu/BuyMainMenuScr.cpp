/*
 * Runs one shop card: it restores the purchase from the stored preferences, takes payment from the
 * shared lobby balance and keeps the state text in the menu's language. Unit cards also find each
 * other by button name at start, so that equipping one can reset the rest. Buy() handles both
 * paying and equipping, then stores the result, which start() reads on the next visit. The state
 * texts must be chosen by GetTranslate() before they are shown.
 */
#include "menu/BuyMainMenuScr.h"

#include "core/PrefKeys.h"
#include "menu/LevelManagerMainMenu.h"
#include "menu/ProductLookScr.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void BuyMainMenuScr::show(const std::string& text) {
    if (priceText) priceText->text = text;
}

void BuyMainMenuScr::start() {
    purch = prefs().getInt(ppname, 0);
    _btnNumber = ButtonNumber;
    if (WhichProduct == ProductType::MTF) {
        // The list's size is set beforehand; this only fills its places. With three places the
        // names searched for are the stem followed by 0, 1 and 2.
        for (size_t i = 0; i < Btns.size(); ++i) {
            std::string name = ButtonsNameWithoutNumber + std::to_string(i);
            GameObject* found = scene().find(name);
            if (!found) log().error("MENU: " + logBracket() + " no unit button \"" + name + "\"; its place is skipped");
            Btns[i] = found ? found->ref() : Ref<GameObject>();
        }
    }
    // An unbought card shows its price and stops here, so isBought is not set and update() leaves
    // the text alone.
    if (purch == 0) {
        show(std::to_string(price) + "$");
        return;
    }
    isBought = true;
    GetTranslate();
    if (WhichProduct == ProductType::Turrets) show(_langBought);
    // A bought payment matches neither this line nor the one before, so its label keeps the text
    // it had.
    if (WhichProduct == ProductType::MTF) show(IsEqueped ? _langReady : _langToHire);
    if (WhichProduct != ProductType::MTF) return;
    const std::string equipped = prefs().getString(PrefKeys::MtfUnit);
    // The stored unit name decides which card is equipped, and the flag is set to match it.
    if (ppname == equipped) {
        show(_langReady);
        IsEqueped = true;
    }
    if (IsEqueped) {
        if (ppname != equipped)
            GetStateMTF();
        else
            show(_langReady);
    }
}

void BuyMainMenuScr::update() {
    // The language switch sits in the same menu: a state text follows it at once.
    if (!isBought || WhichProduct == ProductType::Payment) return;
    if (prefs().getString(PrefKeys::Language) == _language) return;
    // The old texts are kept because the label's state is recognised by comparing its text with
    // them, and GetTranslate() overwrites them. After a switch from English to Russian, a label
    // reading "READY" matches the old ready text and becomes "НАГОТОВЕ".
    const std::string bought = _langBought, ready = _langReady, toHire = _langToHire;
    GetTranslate();
    if (!priceText) return;
    if (priceText->text == bought)
        show(_langBought);
    else if (priceText->text == ready)
        show(_langReady);
    else if (priceText->text == toHire)
        show(_langToHire);
}

// An empty stored language counts as English. Any other unknown name is remembered but leaves the
// three texts as they were, so update() does not try again every frame.
void BuyMainMenuScr::GetTranslate() {
    _language = prefs().getString(PrefKeys::Language);
    if (_language.empty() || _language == "English") {
        _langBought = "BOUGHT";
        _langReady = "READY";
        _langToHire = "TO HIRE";
    } else if (_language == "Russian") {
        _langBought = "КУПЛЕНО";
        _langReady = "НАГОТОВЕ";
        _langToHire = "НАНЯТЬ";
    }
}

void BuyMainMenuScr::GetStateMTF() {
    auto productAt = [&](size_t place) -> BuyMainMenuScr* {
        // A negative place turns into a huge size_t and fails the range check too, so the caller
        // gets null for it.
        if (place >= Btns.size() || !Btns[place]) return nullptr;
        return Btns[place]->getComponent<BuyMainMenuScr>();
    };
    for (size_t i = 0; i < Btns.size(); ++i) {
        // With three buttons and this card at place 1, the loop resets places 0 and 2. This card
        // is marked inside the loop, so with no other place in the list nothing is marked here.
        if (static_cast<int>(i) == _btnNumber) continue;
        if (BuyMainMenuScr* own = productAt(static_cast<size_t>(_btnNumber))) {
            own->IsEqueped = true;
            own->show(_langReady);
        }
        BuyMainMenuScr* other = productAt(i);
        if (!other) continue;
        // Other cards are written with this card's texts, which is why Buy() refreshes the
        // translation first.
        if (other->isBought) {
            other->IsEqueped = false;
            other->show(_langToHire);
        } else {
            // A price keeps its currency in every state of the card.
            other->show(std::to_string(other->price) + "$");
        }
    }
}

void BuyMainMenuScr::Buy() {
    GetTranslate();
    // A reference to the shared balance, so the subtraction below is seen by the whole lobby.
    int& money = LevelManagerMainMenu::moneyInLobby;
    // A press that cannot pay changes nothing, and the card says why.
    if (!isBought && money < price)
        if (auto* look = gameObject().getComponent<ProductLookScr>()) look->ShowNotEnoughMoney(price);
    // Exact money is enough: a balance of 300 and a price of 300 leaves 0. A bought product skips
    // this block and is never charged again.
    if (money >= price && !isBought) {
        if (WhichProduct == ProductType::MTF) show(_langToHire);
        if (WhichProduct == ProductType::Turrets) show(_langBought);
        // The purchase flag and the new balance are both set before the flush, so they are saved
        // together.
        prefs().setInt(ppname, 1);
        isBought = true;
        money -= price;
        prefs().setInt(PrefKeys::MoneyInLobby, money);
        prefs().flush(); // paid for: saved at once
    }
    if (WhichProduct != ProductType::MTF) return;
    // A unit paid for just above falls through to here, so one press both hires and equips it, and
    // "TO HIRE" gives way to "READY" at once.
    if (isBought && !IsEqueped) {
        show(_langReady);
        IsEqueped = true;
        GetStateMTF();
    }
    if (IsEqueped) {
        GetStateMTF();
        // start() compares this name with ppname to find the equipped unit; the squad size is
        // stored beside it and must belong to the same unit.
        prefs().setString(PrefKeys::MtfUnit, ppname);
        prefs().setInt(PrefKeys::CountOfBarrels, CountOfBarrels);
        show(_langReady);
    }
    prefs().flush(); // the equipped unit too (unchanged values write nothing)
}

void BuyMainMenuScr::describe(TypeBuilder<BuyMainMenuScr>& t) {
    t.field("WhichProduct", &BuyMainMenuScr::WhichProduct)
        .field("ppname", &BuyMainMenuScr::ppname)
        .field("price", &BuyMainMenuScr::price)
        .field("priceText", &BuyMainMenuScr::priceText)
        .field("purch", &BuyMainMenuScr::purch)
        .field("isBought", &BuyMainMenuScr::isBought)
        .field("IsEqueped", &BuyMainMenuScr::IsEqueped)
        .field("CountOfBarrels", &BuyMainMenuScr::CountOfBarrels)
        .field("ButtonNumber", &BuyMainMenuScr::ButtonNumber)
        .field("_btnNumber", &BuyMainMenuScr::_btnNumber)
        .field("ButtonsNameWithoutNumber", &BuyMainMenuScr::ButtonsNameWithoutNumber)
        .field("Btns", &BuyMainMenuScr::Btns)
        .field("_language", &BuyMainMenuScr::_language)
        .field("_langToHire", &BuyMainMenuScr::_langToHire)
        .field("_langReady", &BuyMainMenuScr::_langReady)
        .field("_langBought", &BuyMainMenuScr::_langBought)
        .field("_defaultUnitMTF", &BuyMainMenuScr::_defaultUnitMTF)
        .method("Buy", &BuyMainMenuScr::Buy)
        .method("GetTranslate", &BuyMainMenuScr::GetTranslate)
        .method("GetStateMTF", &BuyMainMenuScr::GetStateMTF);
}

} // namespace gh
