#pragma once
// The player's text size in the settings: 100, 125 or 150 per cent of every label, on every
// screen (kept in the preferences under "TextSize"; Display.h and TextLayout.h say how a text
// grows within its box). One button a size; the chosen one is lit.

#include "runtime/Component.h"
#include "runtime/GameObject.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class TextSizeScr : public Component {
public:
    std::vector<int> sizes{100, 125, 150}; // per cent, one a button
    std::vector<Ref<GameObject>> buttons;  // the buttons of `sizes`, in their order (their images are lit)
    Color chosenColor{1, 0.78f, 0.36f, 1}; // the chosen size's button
    Color otherColor{1, 1, 1, 1};

    /// Stores the text size (brought into 100..150) and lights its button.
    void SetTextSize(int percent);
    /// The stored text size in per cent.
    [[nodiscard]] int TextSize() const;

    void update() override;
    static void describe(TypeBuilder<TextSizeScr>& t);
};

} // namespace gh
