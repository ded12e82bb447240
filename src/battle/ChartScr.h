#pragma once
// A chart drawn by the game from plain rectangles inside its own UI rectangle: a step line of a
// value over time (energy, lives), or bars (kills per wave, damage per tower kind) with a second
// series stacked on top. Everything it draws is placed by anchors as fractions of its rectangle,
// so it fits whatever size the layout gives it; axis labels are text children. Nothing is drawn
// from image files.

#include "runtime/Component.h"
#include "runtime/Math.h"
#include "runtime/Ref.h"

#include <string>
#include <vector>

namespace gh {

class GameObject;
template <class T> class TypeBuilder;

class ChartScr : public Component {
public:
    Color lineColor{1, 0.83f, 0.42f, 1};     // the step line, and the bars
    Color stackedColor{0.9f, 0.3f, 0.3f, 1}; // the second series of bars
    Color axisColor{1, 1, 1, 0.35f};
    Color labelColor{0.85f, 0.87f, 0.9f, 1};
    float lineWidth = 4;    // canvas units
    float labelSize = 20;   // canvas units
    float labelHeight = 28; // canvas units kept below and above the plot for labels
    float barShare = 0.65f; // 0..1 of a bar's slot that the bar fills
    int maxColumns = 90;    // a step line is sampled at most this many times across
    int maxBarLabels = 12;  // more bars than this show no name or value each

    /// A value over time as a step line from 0 to `endSeconds`: each point (seconds, value)
    /// holds until the next. Below the plot: the times at both ends; left: 0 and the top value.
    void ShowSteps(const std::vector<Vec2>& points, float endSeconds);
    /// Bars of `values` with `stacked` on top of each (may be shorter or empty), each named
    /// below by `names` (may be empty) and valued above.
    void ShowBars(const std::vector<float>& values, const std::vector<float>& stacked, const std::vector<std::string>& names);
    /// Removes what was drawn.
    void Clear();

    /// "3:25", or "1:02:05" past an hour.
    [[nodiscard]] static std::string clockText(float seconds);

    static void describe(TypeBuilder<ChartScr>& t);

private:
    /// A filled rectangle between the fractions (x0, y0) and (x1, y1) of the plot, widened by
    /// `thickness` canvas units where it has no extent of its own.
    void box(float x0, float y0, float x1, float y1, Color color, Vec2 thickness = {0, 0});
    void label(const std::string& text, float x, float y, Vec2 pivot, int alignment);
    void axes();
    [[nodiscard]] GameObject& plot();

    Ref<GameObject> plot_; // the drawing, made at the first Show and removed by Clear
};

} // namespace gh
