#pragma once
// One product of the lobby shop: a turret upgrade, a response unit or a plain payment, bought
// with lobby money. Of the units, several may be hired and one is equipped at a time.

#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

namespace ProductType {
enum : int { Turrets = 0, MTF = 1, Payment = 2 };
}

namespace NumberOfButton {
enum : int { zero = 0, one = 1, two = 2 };
}

class BuyMainMenuScr : public Component {
public:
    int WhichProduct = ProductType::Turrets;
    std::string ppname;   // purchase key; for a unit also its name ("MTF_Nu-7", ...)
    int price = 0;        // lobby money
    Ref<Label> priceText; // the price or the product's state
    int purch = 0;        // stored purchase flag, read at start
    bool isBought = false;
    bool IsEqueped = false;
    int CountOfBarrels = 1; // units: squad size
    int ButtonNumber = NumberOfButton::zero;
    int _btnNumber = 0;
    std::string ButtonsNameWithoutNumber; // units: button i is named this stem + i
    std::vector<Ref<GameObject>> Btns;    // units: the unit buttons by place, found at start
    std::string _language;
    std::string _langToHire = "TO HIRE";
    std::string _langReady = "READY";
    std::string _langBought = "BOUGHT";
    std::string _defaultUnitMTF = "MTF_Nu-7"; // kept for the data; no unit is equipped without a press

    void Buy();
    /// Chooses the three state texts from the stored language.
    void GetTranslate();
    /// Marks this unit as the equipped one on all unit buttons.
    void GetStateMTF();

    void start() override;
    void update() override;

    static void describe(TypeBuilder<BuyMainMenuScr>& t);

private:
    void show(const std::string& text);
};

} // namespace gh
