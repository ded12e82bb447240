#include "menu/MenuPanelScr.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace gh {

namespace {
long long openings = 0;
// The frame whose Escape press already closed a panel, so one press closes one panel.
const Scene* escapeScene = nullptr;
long long escapeFrame = -1;
} // namespace

void MenuPanelScr::Open() {
    openedAt_ = ++openings;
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
    if (!closeOnEscape || !input().escapeDown()) return;
    Scene* s = sceneOrNull();
    if (escapeScene == s && escapeFrame == time().frameCount()) return;
    for (MenuPanelScr* other : s->findAll<MenuPanelScr>())
        if (other != this && other->closeOnEscape && other->openedAt_ > openedAt_) return;
    escapeScene = s;
    escapeFrame = time().frameCount();
    Close();
}

void MenuPanelScr::describe(TypeBuilder<MenuPanelScr>& t) {
    t.field("closeOnEscape", &MenuPanelScr::closeOnEscape)
        .method("Open", &MenuPanelScr::Open)
        .method("Close", &MenuPanelScr::Close)
        .method("Toggle", &MenuPanelScr::Toggle);
}

} // namespace gh
