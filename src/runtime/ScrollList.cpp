/*
 * Keeps a window of visibleRows rows over a list of rowCount rows, with firstRow as its top, and
 * moves it by wheel, by dragging the list or by dragging the bar. Changes made through the methods
 * end in ScrollTo(), which clamps the row and has showPosition() redraw the thumb. update() turns
 * input into such calls; drag_ remembers between frames which kind of drag is under way. The rows
 * themselves are not touched here.
 */
#include "runtime/ScrollList.h"

#include "runtime/Engine.h"
#include "runtime/Input.h"
#include "runtime/RectTransform.h"
#include "runtime/TypeRegistry.h"
#include "runtime/Ui.h"

#include <algorithm>
#include <cmath>

namespace gh {

void ScrollList::setRowCount(int rows) {
    // A negative count becomes 0; the call below then pulls firstRow back if the list got shorter.
    rowCount = std::max(0, rows);
    ScrollTo(firstRow);
}

void ScrollList::ScrollBy(int rows) { ScrollTo(firstRow + rows); }

void ScrollList::ScrollTo(int row) {
    // std::clamp needs its bounds in order, so lastFirstRow() must not fall below 0.
    firstRow = std::clamp(row, 0, lastFirstRow());
    showPosition();
}

// Moves as little as needed, and not at all for a row in view. With 5 visible rows from row 0, row
// 7 gives 7 - 5 + 1 = 3, so rows 3 to 7 show.
void ScrollList::ScrollIntoView(int row) {
    if (row < firstRow)
        ScrollTo(row);
    else if (row >= firstRow + visibleRows)
        ScrollTo(row - visibleRows + 1);
}

// Brings a firstRow set from data into range and places the thumb.
void ScrollList::start() { ScrollTo(firstRow); }

// The topmost UI element under the pointer belongs to the area: a panel laid over the list
// (a confirmation) takes the wheel and the drag for itself.
bool ScrollList::isPointerOver(const GameObject* area) const {
    if (!area || !area->activeInHierarchy()) return false;
    const auto* rt = area->getComponent<RectTransform>();
    const Vec2 p = input().pointerPosition();
    // The cheap rectangle test comes before the search through the UI.
    if (!rt || !rt->screenRect.contains(p)) return false;
    GameObject* hit = Ui::hitTest(scene(), p);
    // Where no UI element is hit, the rectangle alone decides.
    return !hit || hit->isWithin(area);
}

void ScrollList::scrollToBarPoint(float screenY) {
    const auto* rt = scrollBar ? scrollBar->getComponent<RectTransform>() : nullptr;
    // Without height there is nothing to divide by below.
    if (!rt || rt->screenRect.h <= 0 || rowCount <= 0) return;
    // The thumb's middle goes to the pointer.
    const float t = (rt->screenRect.y + rt->screenRect.h - screenY) / rt->screenRect.h;
    // t runs from 0 at the bar's top to 1 at its bottom. With 20 rows, 5 visible and the pointer
    // halfway, 0.5 * 20 - 2.5 = 7.5 rounds to row 8; at the top, -3 is clamped to 0.
    ScrollTo(static_cast<int>(std::lround(t * static_cast<float>(rowCount) - static_cast<float>(visibleRows) / 2.f)));
}

void ScrollList::update() {
    if (firstRow != std::clamp(firstRow, 0, lastFirstRow())) ScrollTo(firstRow); // a script or a shorter list
    Input& in = input();
    if (const float wheel = in.wheelDelta(); wheel != 0 && (isPointerOver(&gameObject()) || isPointerOver(scrollBar.get()))) {
        // Turning the wheel away from the player moves the list toward its top.
        wheelRest_ += wheel;
        // Whole notches are used up and the fraction is kept. Three deltas of 0.4 add up to 1.2:
        // one row is scrolled and 0.2 waits for the next turn.
        const int notches = static_cast<int>(wheelRest_);
        wheelRest_ -= static_cast<float>(notches);
        ScrollBy(-notches);
    }
    if (in.pointerDown()) {
        // Tested before the list, so a bar lying inside the list's area gets its own drag.
        if (isPointerOver(scrollBar.get())) {
            drag_ = Drag::Bar;
            scrollToBarPoint(in.pointerPosition().y);
        } else if (isPointerOver(&gameObject())) {
            drag_ = Drag::List;
            // The drag is measured from where it began, so rounding does not add up from frame to
            // frame. Once begun, it goes on even when the pointer leaves the area.
            dragFromY_ = in.pointerPosition().y;
            dragFromRow_ = firstRow;
        }
    } else if (!in.pointerHeld()) {
        drag_ = Drag::None;
    } else if (drag_ == Drag::Bar) {
        scrollToBarPoint(in.pointerPosition().y);
    } else if (drag_ == Drag::List) {
        // The rows follow the pointer: pulling them up by a row's height shows the next one.
        const auto* rt = gameObject().getComponent<RectTransform>();
        // 0 stands for no usable row height and stops the drag from dividing by it. A list 200
        // high with 5 visible rows gives 40, so a pull of 80 upward moves it by 2 rows.
        const float rowPixels = rt && visibleRows > 0 ? rt->screenRect.h / static_cast<float>(visibleRows) : 0.f;
        if (rowPixels > 0) ScrollTo(dragFromRow_ + static_cast<int>(std::lround((in.pointerPosition().y - dragFromY_) / rowPixels)));
    }
}

void ScrollList::showPosition() {
    // The bar is hidden when the rows fit; the thumb is then left as it is.
    if (GameObject* bar = scrollBar.get()) bar->setActive(rowCount > visibleRows);
    auto* rt = thumb ? thumb->getComponent<RectTransform>() : nullptr;
    if (!rt || rowCount <= visibleRows) return;
    const float n = static_cast<float>(rowCount);
    // Anchors count from the bottom, rows from the top, hence the 1 minus. With 20 rows, 5 visible
    // and firstRow 5, the thumb spans 0.5 to 0.75 of the bar.
    rt->anchorMin = {0.f, 1.f - static_cast<float>(firstRow + visibleRows) / n};
    rt->anchorMax = {1.f, 1.f - static_cast<float>(firstRow) / n};
    // With no offset and no extra size the thumb fills exactly the span between its anchors.
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

// These names are the ones data uses: applyFields() reports a field it cannot find by name, so
// renaming one breaks files that set it.
void ScrollList::describe(TypeBuilder<ScrollList>& t) {
    t.field("visibleRows", &ScrollList::visibleRows)
        .field("rowCount", &ScrollList::rowCount)
        .field("firstRow", &ScrollList::firstRow)
        .field("scrollBar", &ScrollList::scrollBar)
        .field("thumb", &ScrollList::thumb)
        .method("ScrollBy", &ScrollList::ScrollBy)
        .method("ScrollTo", &ScrollList::ScrollTo)
        .method("ScrollIntoView", &ScrollList::ScrollIntoView);
}

} // namespace gh
