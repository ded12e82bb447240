#pragma once
// The looks of a lobby product card beside its purchase (BuyMainMenuScr on the same object):
// an icon for what it is, the price in another colour while the lobby money cannot pay it,
// a lock with a red note while an upgrade it needs is not bought, and, for a while after a
// press that could not pay, how much money the product needs in place of its description.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class ProductLookScr : public Component {
public:
    Ref<Image> icon;                      // its sprite is chosen from the product's key at start
    Ref<GameObject> needsMark;            // shown while a needed upgrade is missing
    Ref<Label> description;               // tinted while a needed upgrade is missing
    std::vector<std::string> requiresAny; // purchase keys; any one bought is enough
    Color affordableColor{0.85f, 0.47f, 0.06f, 1};
    Color unaffordableColor{0.55f, 0.2f, 0.18f, 1};
    Color missingColor{0.72f, 0.16f, 0.12f, 1};
    float messageSeconds = 2.5f; // real seconds the card says it cannot be paid

    /// "Not enough money: 300 $ needed" on the card, in the menu's language.
    void ShowNotEnoughMoney(int price);

    void start() override;
    void update() override;
    /// A needed upgrade is not bought yet.
    [[nodiscard]] bool isMissingPrerequisite() const;

    static void describe(TypeBuilder<ProductLookScr>& t);

private:
    void endMessage();

    Color descriptionColor_{0, 0, 0, 1};
    std::string descriptionText_; // put back when the message is over
    float messageLeft_ = 0;
};

} // namespace gh
