#include "towers/ShopItemScr.h"

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/RectTransform.h"
#include "runtime/Resources.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"
#include "towers/ShopScr.h"
#include "towers/TowerNames.h"
#include "towers/TowerStatsText.h"

#include <string>

namespace gh {

namespace {
// The response unit's price label while a unit already stands on the field.
std::string inBattleText(const std::string& language) {
    if (language == "English" || language.empty()) return "IN BATTLE";
    if (language == "Russian") return "В БОЮ";
    return {};
}

// The response unit's price label in a battle without a hired unit: it cannot be bought here.
std::string hireFirstText(const std::string& language) {
    if (language == "Russian") return "НАЙМИТЕ В ЛОББИ";
    return "HIRE IN LOBBY";
}

constexpr float kNoteFontSize = 20;        // canvas units: the note is longer than a price
constexpr float kUnavailableAlpha = 0.45f; // how far a tower that cannot be had here fades
} // namespace

void ShopItemScr::SetStartData(const Tower& tower, CellScr& cell) {
    selfTower = tower;
    if (TowerLogo) TowerLogo->sprite = tower.spr;
    if (TowerName) TowerName->text = towerDisplayName(tower);
    if (TowerPrice) TowerPrice->text = std::to_string(tower.isVRK ? tower.vrkTokenPrice : tower.Price);
    selfCell = cell.gameObject().refTo(&cell);
}

void ShopItemScr::start() {
    _language = prefs().getString(PrefKeys::Language);
    if (TowerStats) {
        GameControllerScr* catalogue = scene().findFirst<GameControllerScr>();
        const auto type = static_cast<size_t>(selfTower.type);
        const float damage = catalogue && type < catalogue->AllProjectiles.size() ? catalogue->AllProjectiles[type].damage : 0.f;
        // As the tower will be built: a response unit's numbers are those of the unit hired.
        const std::string unit = prefs().getString(PrefKeys::MtfUnit);
        TowerStats->text = towerStatsText(towerStats(selfTower, damage, 0, TowerScr::builtReach(selfTower, unit), unit), _language);
    }
    if (PriceIcon) {
        // The currency beside the price: tokens for the VRK-489, energy for the rest.
        PriceIcon->sprite = resources().loadSprite(selfTower.isVRK ? "UI/IconToken" : "UI/IconEnergy");
        if (auto* rt = PriceIcon->gameObject().getComponent<RectTransform>(); rt && TowerPrice) {
            // Left of the centred number: bold digits are about 0.7 em wide.
            const float textWidth = 0.7f * TowerPrice->fontSize * static_cast<float>(TowerPrice->text.size());
            rt->anchoredPosition.x = -(textWidth / 2 + 6 + rt->sizeDelta.x / 2);
        }
    }
    if (!isUnitMissing()) return;
    if (PriceIcon) PriceIcon->gameObject().setActive(false);
    // Greyed for good: no unit can be hired in the middle of a battle.
    if (TowerPrice) {
        TowerPrice->text = hireFirstText(_language);
        TowerPrice->fontSize = kNoteFontSize;
        TowerPrice->color = NoMoneyColorForText;
    }
    if (TowerLogo) TowerLogo->color.a = kUnavailableAlpha;
    if (TowerName) TowerName->color.a = kUnavailableAlpha;
    setBackground(BaseColor);
}

bool ShopItemScr::isUnitMissing() const {
    // A paid-for response unit without a hired squad would be a monitor with nobody to send.
    return selfTower.type == TowerType::MTF_UNIT && prefs().getInt(PrefKeys::CountOfBarrels, 0) <= 0;
}

void ShopItemScr::update() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    if (!gm || !TowerPrice) return;
    bool affordable = true;
    if (isUnitMissing()) {
        affordable = false;
    } else if (selfTower.isVRK) {
        affordable = gm->vrk489Token >= selfTower.vrkTokenPrice;
    } else if (selfTower.type == TowerType::MTF_UNIT) {
        if (!gm->CanSpawnMTF) {
            // Once shown, the note stays for the rest of this shop's life.
            if (std::string note = inBattleText(_language); !note.empty()) {
                TowerPrice->text = note;
                TowerPrice->fontSize = kNoteFontSize;
                if (PriceIcon) PriceIcon->gameObject().setActive(false);
            }
        }
        affordable = gm->GameMoney >= selfTower.Price && gm->CanSpawnMTF;
    } else {
        affordable = gm->GameMoney >= selfTower.Price;
    }
    TowerPrice->color = affordable ? BaseColorForText : NoMoneyColorForText;
}

void ShopItemScr::setBackground(Color c) {
    if (isUnitMissing()) c.a *= kUnavailableAlpha;
    if (auto* img = gameObject().getComponent<Image>()) img->color = c;
}

void ShopItemScr::onPointerEnter() {
    setBackground(isUnitMissing() ? BaseColor : CurrColor);
    if (ShopScr* shop = gameObject().getComponentInParent<ShopScr>()) shop->PreviewReach(*this);
}
void ShopItemScr::onPointerExit() {
    setBackground(BaseColor);
    if (ShopScr* shop = gameObject().getComponentInParent<ShopScr>()) shop->EndReachPreview(*this);
}
// A touch screen has no hover: a finger held on an item shows its reach, and lifting it
// elsewhere buys nothing.
void ShopItemScr::onPointerDown() {
    if (ShopScr* shop = gameObject().getComponentInParent<ShopScr>()) shop->PreviewReach(*this);
}
void ShopItemScr::onPointerClick() { buy(); }

void ShopItemScr::buy() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    CellScr* cell = selfCell.get();
    if (!gm || !cell || gameObject().isDestroying()) return;
    if (selfTower.isVRK) {
        if (gm->vrk489Token < selfTower.vrkTokenPrice) return;
        gm->vrk489Token -= selfTower.vrkTokenPrice;
    } else if (selfTower.type == TowerType::MTF_UNIT) {
        if (isUnitMissing()) {
            log().info("TOWERS: no response unit is hired; hire one in the lobby shop first");
            return;
        }
        if (gm->GameMoney < selfTower.Price || !gm->CanSpawnMTF) return;
        gm->GameMoney -= selfTower.Price;
        gm->CanSpawnMTF = false;
    } else {
        if (gm->GameMoney < selfTower.Price) return;
        gm->GameMoney -= selfTower.Price;
    }
    // The build closes the shop (and with it this item, at the end of the frame).
    cell->BuildTower(selfTower);
    gm->UpdateText();
    cell->IsShopping = false;
}

void ShopItemScr::describe(TypeBuilder<ShopItemScr>& t) {
    t.field("selfTower", &ShopItemScr::selfTower)
        .field("selfCell", &ShopItemScr::selfCell)
        .field("TowerLogo", &ShopItemScr::TowerLogo)
        .field("TowerName", &ShopItemScr::TowerName)
        .field("TowerPrice", &ShopItemScr::TowerPrice)
        .field("BaseColor", &ShopItemScr::BaseColor)
        .field("CurrColor", &ShopItemScr::CurrColor)
        .field("NoMoneyColorForText", &ShopItemScr::NoMoneyColorForText)
        .field("BaseColorForText", &ShopItemScr::BaseColorForText)
        .field("_language", &ShopItemScr::_language)
        .field("TowerStats", &ShopItemScr::TowerStats)
        .field("PriceIcon", &ShopItemScr::PriceIcon)
        .method("OnPointerEnter", &ShopItemScr::onPointerEnter)
        .method("OnPointerExit", &ShopItemScr::onPointerExit)
        .method("OnPointerDown", &ShopItemScr::onPointerDown)
        .method("OnPointerClick", &ShopItemScr::onPointerClick);
}

} // namespace gh
