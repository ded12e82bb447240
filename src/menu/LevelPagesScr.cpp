/*
 * Shows one page of level buttons at a time and turns pages by arrow or swipe. The start, both
 * arrows and the swipe all go through ShowPage, which keeps the index in range and sets pages,
 * arrows and dots together. A swipe lives across frames: update() notes where a press began and
 * later compares the held pointer with that place.
 */
#include "menu/LevelPagesScr.h"

#include "menu/LevelManagerMainMenu.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Input.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/TypeRegistry.h"
#include "runtime/Ui.h"

#include <algorithm>
#include <cmath>

namespace gh {

void LevelPagesScr::start() {
    // The newest open level's page: after a win the next level is in view.
    int shown = 0;
    // levelUnLock is taken as the menu last set it in RefreshLevels.
    if (const auto* menu = scene().findFirst<LevelManagerMainMenu>()) {
        // A count above the number of buttons picks the last one: 14 with 12 buttons gives button
        // index 11. A count of 0 or below picks the first.
        const int open = std::clamp(menu->levelUnLock, 1, static_cast<int>(menu->buttons.size()));
        if (open >= 1 && menu->buttons[static_cast<size_t>(open - 1)]) {
            GameObject& newest = menu->buttons[static_cast<size_t>(open - 1)]->gameObject();
            // A button that lies on no page gives -1, which becomes the first page.
            shown = std::max(0, pageOf(newest));
            // ... and the keyboard's and pads' focus starts on it.
            engine().navigation().preferFocus(newest);
        }
    }
    ShowPage(shown);
}

int LevelPagesScr::pageOf(const GameObject& o) const {
    for (size_t i = 0; i < pages.size(); ++i)
        if (o.isWithin(pages[i].get())) return static_cast<int>(i);
    return -1;
}

void LevelPagesScr::ShowPage(int index) {
    if (pages.empty()) return;
    // Clamping lets NextPage on the last page and PreviousPage on the first simply stay where they
    // are.
    page = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
    // Pages already in the right state are left alone, so showing the same page again does not
    // reactivate it.
    for (size_t i = 0; i < pages.size(); ++i)
        if (GameObject* p = pages[i].get(); p && p->activeSelf() != (static_cast<int>(i) == page))
            p->setActive(static_cast<int>(i) == page);
    if (GameObject* b = previousButton.get()) b->setActive(page > 0);
    if (GameObject* b = nextButton.get()) b->setActive(page + 1 < static_cast<int>(pages.size()));
    for (size_t i = 0; i < pageDots.size(); ++i)
        if (Image* dot = pageDots[i].get()) dot->color = static_cast<int>(i) == page ? shownDot : otherDot;
}

void LevelPagesScr::NextPage() { ShowPage(page + 1); }
void LevelPagesScr::PreviousPage() { ShowPage(page - 1); }

void LevelPagesScr::update() {
    Input& in = input();
    // The frame of the press only records the start; movement counts from the next frame on.
    if (in.pointerDown()) {
        // A press on the levels, not on a panel laid over them.
        const auto* rt = swipeArea ? swipeArea->getComponent<RectTransform>() : nullptr;
        const Vec2 p = in.pointerPosition();
        GameObject* hit = Ui::hitTest(scene(), p);
        // The topmost object under the pointer must belong to the swipe area, or there must be
        // none, so a drag on a covering panel turns nothing.
        swiping_ = rt && swipeArea->activeInHierarchy() && rt->screenRect.contains(p) && (!hit || hit->isWithin(swipeArea.get()));
        swipeFromX_ = p.x;
        return;
    }
    if (!in.pointerHeld()) {
        swiping_ = false;
        return;
    }
    if (!swiping_) return;
    // The page turns while the finger still moves: the button the press began on is gone from
    // view, so letting go clicks nothing.
    const float moved = in.pointerPosition().x - swipeFromX_;
    // The distance scales with the screen: at the default 0.06, a width of 1920 needs a move of
    // 115.2.
    if (std::fabs(moved) < swipeFraction * engine().screenSize().x) return;
    // Cleared before the turn, so one press turns at most one page however far it goes on.
    swiping_ = false;
    // Moving left brings the next page, as if the pages were pushed along.
    if (moved < 0)
        NextPage();
    else
        PreviousPage();
}

void LevelPagesScr::describe(TypeBuilder<LevelPagesScr>& t) {
    t.field("pages", &LevelPagesScr::pages)
        .field("previousButton", &LevelPagesScr::previousButton)
        .field("nextButton", &LevelPagesScr::nextButton)
        .field("pageDots", &LevelPagesScr::pageDots)
        .field("shownDot", &LevelPagesScr::shownDot)
        .field("otherDot", &LevelPagesScr::otherDot)
        .field("swipeArea", &LevelPagesScr::swipeArea)
        .field("swipeFraction", &LevelPagesScr::swipeFraction)
        .field("page", &LevelPagesScr::page)
        .method("ShowPage", &LevelPagesScr::ShowPage)
        .method("NextPage", &LevelPagesScr::NextPage)
        .method("PreviousPage", &LevelPagesScr::PreviousPage);
}

} // namespace gh
