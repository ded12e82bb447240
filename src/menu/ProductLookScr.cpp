/*
 * Redraws a product card each frame from the purchase component on the same object and the shared
 * lobby money. start() picks the icon once and keeps the note's own colour; update() then finds
 * out whether a needed purchase is missing and sets the mark and colours to match.
 */
#include "menu/ProductLookScr.h"

#include "menu/BuyMainMenuScr.h"
#include "menu/LevelManagerMainMenu.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
// The picture of a product, by its purchase key.
const char* iconFor(const std::string& key) {
    // rfind with position 0 can match only at the very beginning, so this is a prefix test: one
    // icon serves every key that starts this way.
    if (key.rfind("DamageOf", 0) == 0) return "UI/IconUpgrade";
    if (key.rfind("RangeOf", 0) == 0) return "UI/IconTarget";
    if (key == "MTF_Nu-7") return "TowerSprites/Nu-7";
    if (key == "MTF_Vega-5") return "TowerSprites/Vega-5";
    if (key == "MTF_Eta-10") return "TowerSprites/Eta-10";
    return "UI/IconMoney";
}
} // namespace

void ProductLookScr::start() {
    // Kept before update() tints the note, so that the normal colour can come back once the need
    // is met.
    if (description) descriptionColor_ = description->color;
    auto* product = gameObject().getComponent<BuyMainMenuScr>();
    if (icon && product) icon->sprite = resources().loadSprite(iconFor(product->ppname));
}

bool ProductLookScr::isMissingPrerequisite() const {
    // An empty list means nothing is needed; without this test the loop would find no purchase and
    // report one missing.
    if (requiresAny.empty()) return false;
    for (const std::string& key : requiresAny)
        if (prefs().getInt(key, 0) != 0) return false;
    return true;
}

void ProductLookScr::update() {
    auto* product = gameObject().getComponent<BuyMainMenuScr>();
    if (!product) return;
    const bool missing = !product->isBought && isMissingPrerequisite();
    // The mark is switched only when its state differs, not on every frame.
    if (needsMark && needsMark->activeSelf() != missing) needsMark->setActive(missing);
    if (description) description->color = missing ? missingColor : descriptionColor_;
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
        .field("missingColor", &ProductLookScr::missingColor);
}

} // namespace gh
