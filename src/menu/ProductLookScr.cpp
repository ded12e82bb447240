/*
 * Keeps a product card's look in step with the purchase component on the same object. start()
 * picks the icon and remembers the description's colour; update() then works out the lock, the
 * tints and the message time anew each frame from the product, the stored purchases and the lobby
 * money. ShowNotEnoughMoney() borrows the description label for a while, and endMessage() gives it
 * back.
 */
#include "menu/ProductLookScr.h"

#include "core/PrefKeys.h"
#include "localisation/LangsList.h"
#include "localisation/TextTranslator.h"
#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "runtime/GameObject.h"
#include "runtime/Prefs.h"
#include "runtime/Resources.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
// The picture of a product, by its purchase key.
const char* iconFor(const std::string& key) {
    // rfind from position 0 tests only the beginning, so whatever follows the prefix gets the same
    // picture. The exact keys come next, and an unknown key falls through to the money icon.
    if (key.rfind("DamageOf", 0) == 0) return "UI/IconUpgrade";
    if (key.rfind("RangeOf", 0) == 0) return "UI/IconTarget";
    if (key == "MTF_Nu-7") return "TowerSprites/Nu-7";
    if (key == "MTF_Vega-5") return "TowerSprites/Vega-5";
    if (key == "MTF_Eta-10") return "TowerSprites/Eta-10";
    return "UI/IconMoney";
}
} // namespace

void ProductLookScr::start() {
    // Must be taken before the first update(), which overwrites the label's colour every frame.
    if (description) descriptionColor_ = description->color;
    auto* product = gameObject().getComponent<BuyMainMenuScr>();
    if (icon && product) icon->sprite = resources().loadSprite(iconFor(product->ppname));
}

bool ProductLookScr::isMissingPrerequisite() const {
    // An empty list means nothing is needed, while the loop alone would report it as missing.
    if (requiresAny.empty()) return false;
    for (const std::string& key : requiresAny)
        if (prefs().getInt(key, 0) != 0) return false;
    return true;
}

void ProductLookScr::ShowNotEnoughMoney(int price) {
    if (!description) return;
    // The text is saved only when no message is up. A second press during a message would
    // otherwise save the message itself as the description.
    if (messageLeft_ <= 0) descriptionText_ = description->text;
    const bool russian = prefs().getString(PrefKeys::Language) == "Russian";
    description->text =
        russian ? "Не хватает денег: нужно " + std::to_string(price) + " $" : "Not enough money: " + std::to_string(price) + " $ needed";
    description->color = missingColor;
    // A repeated press starts the full time again.
    messageLeft_ = messageSeconds;
}

void ProductLookScr::endMessage() {
    messageLeft_ = 0;
    if (!description) return;
    // The description follows a language switch made meanwhile.
    if (auto* translator = description->gameObject().getComponent<TextTranslator>(); translator && LangsList::langs)
        translator->ReTranslate();
    else
        description->text = descriptionText_;
}

void ProductLookScr::update() {
    auto* product = gameObject().getComponent<BuyMainMenuScr>();
    if (!product) return;
    if (messageLeft_ > 0) {
        // Unscaled time keeps the countdown running in real seconds whatever the game's time scale
        // is.
        messageLeft_ -= time().unscaledDeltaTime();
        // A purchase ends the message early. This runs before the tint below, so the description
        // gets its own colour back in the same frame as its text.
        if (messageLeft_ <= 0 || product->isBought) endMessage();
    }
    const bool missing = !product->isBought && isMissingPrerequisite();
    // Switched only on a change, not every frame.
    if (needsMark && needsMark->activeSelf() != missing) needsMark->setActive(missing);
    if (description) description->color = missing || messageLeft_ > 0 ? missingColor : descriptionColor_;
    // Only a price is tinted; the state words (bought, ready, to hire) keep their colour.
    if (product->priceText && !product->isBought)
        product->priceText->color = LevelManagerMainMenu::moneyInLobby >= product->price ? affordableColor : unaffordableColor;
}

void ProductLookScr::describe(TypeBuilder<ProductLookScr>& t) {
    t.field("icon", &ProductLookScr::icon)
        .field("needsMark", &ProductLookScr::needsMark)
        .field("description", &ProductLookScr::description)
        .field("requiresAny", &ProductLookScr::requiresAny)
        .field("affordableColor", &ProductLookScr::affordableColor)
        .field("unaffordableColor", &ProductLookScr::unaffordableColor)
        .field("missingColor", &ProductLookScr::missingColor)
        .field("messageSeconds", &ProductLookScr::messageSeconds)
        .method("ShowNotEnoughMoney", &ProductLookScr::ShowNotEnoughMoney);
}

} // namespace gh
