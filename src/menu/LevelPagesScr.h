#pragma once
// The pages of the level select: one page of level buttons in view at a time, arrows to the
// page before and after, a dot for each page with the shown one lit, and a swipe across the
// levels (finger or mouse) to turn the page. The menu opens on the page of the newest open level,
// with the keyboard's focus on it.

#include "runtime/Component.h"
#include "runtime/Image.h"
#include "runtime/Ref.h"

#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class LevelPagesScr : public Component {
public:
    std::vector<Ref<GameObject>> pages; // each holds its level buttons; one is shown at a time
    Ref<GameObject> previousButton;     // hidden on the first page
    Ref<GameObject> nextButton;         // hidden on the last page
    std::vector<Ref<Image>> pageDots;   // one a page
    Color shownDot{0.96f, 0.65f, 0.19f, 1};
    Color otherDot{0.45f, 0.48f, 0.52f, 1};
    Ref<GameObject> swipeArea;   // a press here that moves sideways turns the page
    float swipeFraction = 0.06f; // of the screen's width: how far a swipe moves before it turns the page
    int page = 0;                // the page shown, from 0

    void ShowPage(int index);
    void NextPage();
    void PreviousPage();
    /// The page that holds this object (a level button), or -1.
    [[nodiscard]] int pageOf(const GameObject& o) const;

    void start() override;
    void update() override;
    static void describe(TypeBuilder<LevelPagesScr>& t);

private:
    bool swiping_ = false; // a press on the swipe area is held
    float swipeFromX_ = 0;
};

} // namespace gh
