#include "menu/MenuPanelScr.h"

#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void MenuPanelScr::Open() {
    openedAt_ = time().frameCount();
    gameObject().setActive(true);
}

void MenuPanelScr::Close() { gameObject().setActive(false); }

void MenuPanelScr::Toggle() {
    if (gameObject().activeSelf())
        Close();
    else
        Open();
}

void MenuPanelScr::update() {
    if (!closeOnEscape || !input().backDown()) return;
    // One press closes one panel: the one opened last (among panels opened in the same frame,
    // the one drawn on top, later in scene order).
    bool later = false;
    for (MenuPanelScr* other : scene().findAll<MenuPanelScr>(true)) {
        if (other == this) {
            later = true;
            continue;
        }
        if (other->escapedAt_ == time().frameCount()) return;
        if (!other->isActiveAndEnabled() || !other->closeOnEscape) continue;
        if (other->openedAt_ > openedAt_ || (other->openedAt_ == openedAt_ && later)) return;
    }
    escapedAt_ = time().frameCount();
    Close();
}

void MenuPanelScr::describe(TypeBuilder<MenuPanelScr>& t) {
    t.field("closeOnEscape", &MenuPanelScr::closeOnEscape)
        .method("Open", &MenuPanelScr::Open)
        .method("Close", &MenuPanelScr::Close)
        .method("Toggle", &MenuPanelScr::Toggle);
}

} // namespace gh
