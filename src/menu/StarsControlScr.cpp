/*
 * Tints the won stars of a level button: awake() collects the images, and start() colours as many
 * as the stored rating says.
 */
#include "menu/StarsControlScr.h"

#include "runtime/GameObject.h"
#include "runtime/Prefs.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

namespace {
void collectImages(GameObject& o, std::vector<Ref<Image>>& out) {
    // An inactive object drops its whole branch, so hidden stars take no index.
    if (!o.activeInHierarchy()) return;
    for (Image* img : o.getComponents<Image>())
        out.push_back(o.refTo(img));
    for (size_t i = 0; i < o.childCount(); ++i)
        collectImages(*o.child(i), out);
}
} // namespace

void StarsControlScr::awake() {
    stars.clear();
    collectImages(gameObject(), stars);
}

void StarsControlScr::start() {
    int won = prefs().getInt(starKeyName, 0);
    // A rating above the number of star images tints only the images there are.
    size_t last = std::min(static_cast<size_t>(std::max(won, 0)), stars.empty() ? 0 : stars.size() - 1);
    // Starts at 1 to pass over the button's own image: a rating of 2 tints entries 1 and 2.
    for (size_t i = 1; i <= last; ++i)
        if (stars[i]) stars[i]->color = kWonStar;
}

void StarsControlScr::describe(TypeBuilder<StarsControlScr>& t) {
    t.field("stars", &StarsControlScr::stars).field("starKeyName", &StarsControlScr::starKeyName);
}

} // namespace gh
