#pragma once
// The layout check: whether the screen as laid out now can be read and touched, measured on
// the glass (millimetres, from the density of the screen) from the laid-out rectangles and
// the texts as the renderer shapes them (TextLayout.h).
//
// What is looked at: every element of a screen canvas that shows (active, on the screen, not
// under an opaque element drawn after it that is not its own child).
// - Each label's em (its drawn pixel size) is at least `minTextMm`; its text fits its box and
//   stays inside its card (the last image drawn under it, its own included, else the screen); on a phone no number is wrapped away from its
//   label ("ENERGY:" above "350", or a short label broken before its number); no two labels'
//   letters are drawn over each other, and two side by side on one line keep a space between.
// - Each control (button, drop-down, slider, text field) that a press reaches at its centre is
//   at least `minControlMm` in both directions and at least `minGapMm` from every other such
//   control that is not its parent or child; an open drop-down's entries are controls too.
//
// The rules: on the phone's layout the reference phone's (text 2.0 mm, controls 7 mm, 1 mm
// apart); on a desktop's, text 2.3 mm and controls 7 mm, 1 mm apart, at its density: in a
// 1280 x 720 window at 96 ppi a text of 9 px, the size of the desktop's smallest (the Russian
// stats of a shop item, the response unit's monitor), where a counter may show its label over
// its number.

#include "runtime/Display.h"

#include <string>
#include <vector>

namespace gh {

class Engine;

struct LayoutRules {
    float minTextMm = 2.0f;
    float minControlMm = 7.0f;
    float minGapMm = 1.0f;
    bool numbersStayWithLabels = true; // no line break between "LABEL:" and its number
    /// The rules of a display's layout.
    static LayoutRules of(const Display& display);
};

struct LayoutProblem {
    std::string path; // the object's path in the scene
    std::string what; // what is wrong, with the size found
};

struct LayoutReport {
    std::vector<LayoutProblem> problems;
    int texts = 0, controls = 0;                     // how many were measured
    int textsAtFullSize = 0;                         // texts drawn at the size the player's text size asks for
    float smallestTextMm = 0, smallestControlMm = 0; // the smallest found (0: none found)
    bool measured = true;                            // false: no fonts to measure texts with
};

/// Checks the running scene's screen as it was laid out last.
LayoutReport checkLayout(Engine& engine, const LayoutRules& rules);

} // namespace gh
