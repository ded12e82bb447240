/*
 * Each frame compares one palette button with the shared build manager and switches its two
 * markers to match; without a manager they stay as they were.
 */
#include "editor/PaletteButtonScr.h"

#include "editor/BuildManagerScr.h"
#include "runtime/Button.h"
#include "runtime/TypeRegistry.h"

namespace gh {

namespace {
void show(const Ref<GameObject>& marker, bool shown) {
    // A marker that is not set is skipped, and setActive runs only on a change.
    if (GameObject* m = marker.get(); m && m->activeSelf() != shown) m->setActive(shown);
}
} // namespace

void PaletteButtonScr::update() {
    BuildManagerScr* bm = BuildManagerScr::Instance.get();
    if (!bm) return;
    // With Route 2, the template must match and _wayPointType must be 2.
    const bool chosen = bm->_buildingToBuild == Choice && (Route == 0 || bm->_wayPointType == Route);
    show(ActiveMarker, chosen);
    const bool placed = SpawnRoute && bm->hasSpawnPoint(Route);
    show(PlacedMarker, placed);
    if (SpawnRoute)
        if (auto* button = gameObject().getComponent<Button>()) button->interactable = !placed;
}

void PaletteButtonScr::describe(TypeBuilder<PaletteButtonScr>& t) {
    t.field("Choice", &PaletteButtonScr::Choice)
        .field("Route", &PaletteButtonScr::Route)
        .field("SpawnRoute", &PaletteButtonScr::SpawnRoute)
        .field("ActiveMarker", &PaletteButtonScr::ActiveMarker)
        .field("PlacedMarker", &PaletteButtonScr::PlacedMarker);
}

} // namespace gh
