#pragma once
// Keeps a tutorial's speech bubble where it hides nothing the player needs, and passes a press
// on it to the tutorial. The bubble has four places: the one the scene gives it (at the top or
// bottom edge, at the left), the opposite edge, and both edges at the right, against the
// battle's counter column. Every frame it weighs what each place would cover, in this order:
// an open tower shop or tower panel; the build cell the tutorial has lit up; the spawn points
// and the first stretch of road of the wave that comes next (or is under way). It stays where
// it is unless another place covers less, and then takes the first such place in that order.
// A zoomed or dragged view, a phone's closer view and a panel opened on any half all count.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/RectTransform.h"
#include "runtime/Ref.h"

#include <vector>

namespace gh {

class TutorialManagerScr;
template <class T> class TypeBuilder;

class TutorialBubbleScr : public Component {
public:
    Ref<TutorialManagerScr> Tutorial; // the tutorial a press on the bubble goes to; the scene's first if unset
    Ref<GameObject> KeepLeftOf;       // UI element the right-hand places stay left of (the counter column)
    float RoadAhead = 8;              // world units of road from each spawn point kept clear
    float RoadWidth = 0.8f;           // world units: the width of a road (a cell)
    int _homeEdge = -1;               // 1 top, 0 bottom: where the scene placed the bubble; taken at start
    Vec2 _margin{0, 0};               // canvas units between the bubble and the edges, taken at start
    int _place = 0;                   // 0 home, 1 opposite edge, 2 home edge at the right, 3 opposite edge at the right

    void start() override;
    void update() override;
    [[nodiscard]] bool handlesClick() const override { return true; }
    /// A press on the bubble (not on its buttons) is a press on Continue.
    void onPointerClick() override;

    static void describe(TypeBuilder<TutorialBubbleScr>& t);

private:
    struct Cost {
        float panels = 0, cell = 0; // screen area covered
        int road = 0;               // road samples covered
    };
    [[nodiscard]] TutorialManagerScr* tutorial();
    /// The bubble's screen rectangle at `place`.
    [[nodiscard]] Rect rectAt(int place) const;
    [[nodiscard]] Cost costAt(int place) const;
    void placeAt(int place);
    /// The road points of the coming wave, world units, refreshed when the wave changes.
    void sampleRoad();

    std::vector<Rect> _panels, _cells, _road; // this frame's screen rectangles to keep clear
    std::vector<Vec2> _roadPoints;
    int _roadWave = -2; // the wave _roadPoints belong to
};

} // namespace gh
