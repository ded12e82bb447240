#pragma once
// Keeps a tutorial's speech bubble in sight. The bubble sits at its own screen edge (the top
// or the bottom, as the scene places it); while a tower shop or tower panel that is open, or
// the build cell the tutorial has lit up, would be under it there, it moves to the opposite
// edge, and it comes back once nothing is under its own edge. A player who opens a shop on the
// bubble's half still reads what HQ says, and a zoomed-in view never hides the cell to tap.

#include "platform/Component.h"

namespace gh {

struct Rect;
template <class T> class TypeBuilder;

class TutorialBubbleScr : public Component {
public:
    int _homeEdge = -1;  // 1 top, 0 bottom: where the scene placed the bubble; taken at start
    float _margin = 0;   // canvas units between the bubble and its edge
    bool _moved = false; // true while it stands at the opposite edge

    void start() override;
    void update() override;

    static void describe(TypeBuilder<TutorialBubbleScr>& t);

private:
    /// Whether an open shop or tower panel, or the lit cell, overlaps the bubble placed at `edge`.
    [[nodiscard]] bool coveredAt(int edge) const;
    /// The bubble's screen rectangle if it stood at `edge`.
    [[nodiscard]] Rect rectAt(int edge) const;
    void placeAt(int edge);
};

} // namespace gh
