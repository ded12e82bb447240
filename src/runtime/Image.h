#pragma once
// UI image: sprite, colour and fill amount (a horizontal fill shows the left part; used for
// health bars).

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Resources.h"

namespace gh {

template <class T> class TypeBuilder;

class Image : public Component {
public:
    enum FillMethod { None = 0, Horizontal = 1 };
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int fillMethod = None;
    bool raycastTarget = true;
    bool preserveAspect = false;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    /// Kept within 0..1.
    void setFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    static void describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

} // namespace gh
