/*
 * Builds step-line and bar charts out of scene objects: coloured images for axes, lines and bars,
 * and texts for the labels, all under one child named Plot. ShowSteps() and ShowBars() first
 * remove the previous chart, then draw through box() and label(), which create the plot when it is
 * first needed. Positions are fractions 0..1 of the plot used as anchors, so a chart follows its
 * rectangle when that is resized. Nothing is redrawn per frame; a chart stays until the next Show
 * call or Clear().
 */
#include "battle/ChartScr.h"

#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/RectTransform.h"
#include "runtime/Scene.h"
#include "runtime/Text.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gh {

namespace {

std::string wholeNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}

/// The value of a step line at `t`: that of the last point at or before it.
float valueAt(const std::vector<Vec2>& points, float t) {
    // The points must be sorted by time and there must be at least one. With (0, 100) and (10, 70)
    // the value at 9.9 is 100 and at 10 it is 70; a time before the first point gives the first
    // value.
    auto after = std::upper_bound(points.begin(), points.end(), t, [](float time, const Vec2& p) { return time < p.x; });
    return after == points.begin() ? points.front().y : std::prev(after)->y;
}

} // namespace

std::string ChartScr::clockText(float seconds) {
    // Rounding comes before the split into units, so 59.6 reads 1:00 and not 0:60. 3725 seconds
    // read 1:02:05, and a negative time reads 0:00.
    const long total = std::lround(std::max(0.f, seconds));
    char buf[32];
    if (total >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", total / 60, total % 60);
    return buf;
}

// =============================================================================================
// [SECTION] drawing
// =============================================================================================

void ChartScr::Clear() {
    if (plot_ && !plot_->isDestroying()) scene().destroy(*plot_);
    // Dropping the reference lets the next plot() make a new object at once, without waiting for
    // the old one to go.
    plot_.reset();
}

// The plot lies inside the chart's rectangle, leaving room below for the names and times, left
// for the values, and above for the values over the bars.
GameObject& ChartScr::plot() {
    if (plot_) return *plot_;
    GameObject& o = scene().createObject("Plot", &gameObject());
    plot_ = o.ref();
    auto& rt = o.addComponent<RectTransform>();
    const float left = 2.5f * labelSize, right = labelSize, bottom = labelHeight, top = labelHeight;
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    // The anchors span the whole chart, so the size is what is taken off it and the position
    // shifts the rest. With a labelSize of 20 the margins are 50 and 20: the width shrinks by 70
    // and the centre moves 15 to the right.
    rt.sizeDelta = {-(left + right), -(bottom + top)};
    rt.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    return o;
}

// The corners may come in either order and are clamped to the plot. The thickness is added around
// the anchored area, which is how a box of no height or width still shows as a line.
void ChartScr::box(float x0, float y0, float x1, float y1, Color color, Vec2 thickness) {
    GameObject& o = scene().createObject("Box", &plot());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = {std::clamp(std::min(x0, x1), 0.f, 1.f), std::clamp(std::min(y0, y1), 0.f, 1.f)};
    rt.anchorMax = {std::clamp(std::max(x0, x1), 0.f, 1.f), std::clamp(std::max(y0, y1), 0.f, 1.f)};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = thickness;
    auto& image = o.addComponent<Image>();
    image.color = color;
    // The pieces of a chart must not catch pointer input meant for what lies around them.
    image.raycastTarget = false;
}

// The pivot decides on which side of the point the text lies: {1, 0.5} puts it to the left, {0.5,
// 0} above and {0.5, 1} below.
void ChartScr::label(const std::string& text, float x, float y, Vec2 pivot, int alignment) {
    GameObject& o = scene().createObject("Label", &plot());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {x, y};
    rt.pivot = pivot;
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {6 * labelSize, labelHeight};
    auto& t = o.addComponent<Text>();
    t.text = text;
    t.fontSize = labelSize;
    t.color = labelColor;
    t.alignment = alignment;
    t.wrap = false;
    t.raycastTarget = false;
}

void ChartScr::axes() {
    box(0, 0, 1, 0, axisColor, {0, 2});
    box(0, 0, 0, 1, axisColor, {2, 0});
}

void ChartScr::ShowSteps(const std::vector<Vec2>& points, float endSeconds) {
    Clear();
    axes();
    label(clockText(0), 0, 0, {0, 1}, Text::UpperLeft);
    label(clockText(endSeconds), 1, 0, {1, 1}, Text::UpperRight);
    if (points.empty()) return;
    // Starting at 1 keeps the divisions by top valid when all values are 0; such a line lies on
    // the axis.
    float top = 1;
    for (const Vec2& p : points)
        top = std::max(top, p.y);
    label("0", 0, 0, {1, 0.5f}, Text::MiddleRight);
    label(wholeNumber(top), 0, 1, {1, 0.5f}, Text::MiddleRight);
    // Sampled at the end of each column, so a short-lived value between two samples does not
    // show, and the last column ends on the final value. Columns of one value are one line.
    const int columns = std::max(1, maxColumns);
    // The scale reaches at least to the last point, so no change falls off the right edge.
    const float end = std::max(endSeconds, points.back().x);
    float runValue = valueAt(points, end / static_cast<float>(columns));
    int runStart = 0;
    auto flush = [&](int runEnd) {
        const float y = runValue / top;
        // The width is given in both directions, so that level and upright pieces overlap at the
        // corners and leave no notch.
        box(static_cast<float>(runStart) / columns, y, static_cast<float>(runEnd) / columns, y, lineColor, {lineWidth, lineWidth});
    };
    // Example with 4 columns, an end of 40 and points (0, 100) and (15, 70): the samples at 10,
    // 20, 30 and 40 are 100, 70, 70 and 70. That draws a level line from 0 to 0.25 at the top, a
    // drop at 0.25 to 0.7, and a level line from there to 1.
    for (int c = 1; c < columns; ++c) {
        const float v = end > 0 ? valueAt(points, end * static_cast<float>(c + 1) / columns) : points.back().y;
        if (v == runValue) continue;
        flush(c);
        const float x = static_cast<float>(c) / columns;
        box(x, runValue / top, x, v / top, lineColor, {lineWidth, lineWidth});
        runValue = v;
        runStart = c;
    }
    // The last run is still open when the loop ends; without this call a constant line would not
    // be drawn at all.
    flush(columns);
}

void ChartScr::ShowBars(const std::vector<float>& values, const std::vector<float>& stacked, const std::vector<std::string>& names) {
    Clear();
    axes();
    const size_t n = values.size();
    if (n == 0) return;
    // The stacked list may be shorter than the values; missing and negative entries count as 0.
    auto stackedAt = [&](size_t i) { return i < stacked.size() ? std::max(0.f, stacked[i]) : 0.f; };
    float top = 1;
    for (size_t i = 0; i < n; ++i)
        top = std::max(top, std::max(0.f, values[i]) + stackedAt(i));
    const bool labelled = n <= static_cast<size_t>(std::max(0, maxBarLabels));
    const float share = std::clamp(barShare, 0.05f, 1.f);
    for (size_t i = 0; i < n; ++i) {
        const float slot = 1.f / static_cast<float>(n);
        // Each bar is centred in its slot. With 4 bars and a share of 0.6 a slot is 0.25 wide, and
        // the first bar runs from 0.05 to 0.2.
        const float x0 = (static_cast<float>(i) + (1 - share) / 2) * slot, x1 = (static_cast<float>(i) + (1 + share) / 2) * slot;
        const float value = std::max(0.f, values[i]);
        if (value > 0) box(x0, 0, x1, value / top, lineColor);
        if (stackedAt(i) > 0) box(x0, value / top, x1, (value + stackedAt(i)) / top, stackedColor);
        if (!labelled) continue;
        const float centre = (x0 + x1) / 2;
        // The number stands above the stack but gives the lower part alone, without the stacked
        // amount.
        label(wholeNumber(value), centre, (value + stackedAt(i)) / top, {0.5f, 0}, Text::LowerCenter);
        if (i < names.size()) label(names[i], centre, 0, {0.5f, 1}, Text::UpperCenter);
    }
    if (!labelled) {
        // Many bars: the highest value on the left, and the first and last names.
        label(wholeNumber(top), 0, 1, {1, 0.5f}, Text::MiddleRight);
        if (!names.empty()) label(names.front(), 0, 0, {0, 1}, Text::UpperLeft);
        // A single name is already shown on the left and is not repeated here.
        if (names.size() > 1) label(names.back(), 1, 0, {1, 1}, Text::UpperRight);
    }
}

void ChartScr::describe(TypeBuilder<ChartScr>& t) {
    t.field("lineColor", &ChartScr::lineColor)
        .field("stackedColor", &ChartScr::stackedColor)
        .field("axisColor", &ChartScr::axisColor)
        .field("labelColor", &ChartScr::labelColor)
        .field("lineWidth", &ChartScr::lineWidth)
        .field("labelSize", &ChartScr::labelSize)
        .field("labelHeight", &ChartScr::labelHeight)
        .field("barShare", &ChartScr::barShare)
        .field("maxColumns", &ChartScr::maxColumns)
        .field("maxBarLabels", &ChartScr::maxBarLabels)
        .method("Clear", &ChartScr::Clear);
}

} // namespace gh
