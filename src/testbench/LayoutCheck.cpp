#include "testbench/LayoutCheck.h"

#include "runtime/Backend.h"
#include "runtime/Button.h"
#include "runtime/Canvas.h"
#include "runtime/Dropdown.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/RectTransform.h"
#include "runtime/Slider.h"
#include "runtime/TextInput.h"
#include "runtime/TextLayout.h"
#include "runtime/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gh {

LayoutRules LayoutRules::of(const Display& display) {
    LayoutRules r;
    if (!display.phone) {
        r.minTextMm = 2.3f;
        r.numbersStayWithLabels = false; // the desktop's counters show the label over the number
    }
    return r;
}

namespace {

std::string mm(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f mm", static_cast<double>(v));
    return buf;
}

bool isWithin(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool contains(const Rect& outer, const Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

/// An image that shows: enabled, and not see-through.
bool showsImage(const GameObject& o, float alpha) {
    const Image* image = o.getComponent<Image>();
    return image && image->enabled && image->color.a >= alpha;
}

bool startsNumber(const std::string& s) {
    size_t i = s.size() > 1 && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

/// A text cut to about 30 bytes, on a character's boundary, for a line of the report.
std::string shortened(const std::string& text) {
    if (text.size() <= 30) return text;
    size_t cut = 30;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

/// The least room between two texts side by side, in ems of the smaller: about a space.
constexpr float kTextGapEm = 0.25f;

struct Shown {
    GameObject* object;
    Canvas* canvas;
    Rect rect; // screen pixels
};

class Checker {
public:
    Checker(Engine& engine, const LayoutRules& rules) : engine_(engine), rules_(rules), display_(engine.display()) {}

    LayoutReport run() {
        TextMetrics* metrics = engine_.backend().textMetrics();
        const Vec2 screen = engine_.screenSize();
        screen_ = {0, 0, screen.x, screen.y};
        for (const UiElement& el : Ui::drawList(engine_.scene())) {
            GameObject* o = el.object;
            if (el.canvas->renderMode != Canvas::ScreenSpace || !o->activeInHierarchy() || o->isDestroying()) continue;
            const RectTransform* rt = o->getComponent<RectTransform>();
            if (!rt || !rt->laidOut) continue;
            const Rect& r = rt->screenRect;
            if (r.w <= 0 || r.h <= 0 || r.x >= screen.x || r.y >= screen.y || r.x + r.w <= 0 || r.y + r.h <= 0) continue;
            shown_.push_back({o, el.canvas, r});
        }
        if (!metrics) report_.measured = false;
        TextShaper shaper(metrics ? *metrics : nullMetrics_);
        for (size_t i = 0; i < shown_.size(); ++i) {
            if (metrics) checkTexts(i, shaper);
            collectControl(i);
        }
        checkControls(metrics ? &shaper : nullptr);
        checkTextsApart();
        return std::move(report_);
    }

private:
    struct NoMetrics : TextMetrics {
        int lineWidth(const std::string&, int, bool) override { return 0; }
        int lineHeight(int, bool) override { return 0; }
        int lineSkip(int, bool) override { return 0; }
    };

    void problem(const GameObject& o, std::string what) { report_.problems.push_back({o.path(), std::move(what)}); }

    /// True when something opaque drawn after element i (and not inside it) lies over the point.
    bool covered(size_t i, Vec2 p) const {
        for (size_t j = i + 1; j < shown_.size(); ++j) {
            const Shown& s = shown_[j];
            if (s.rect.contains(p) && showsImage(*s.object, 0.5f) && !isWithin(s.object, shown_[i].object)) return true;
        }
        return false;
    }

    /// The rectangle a text stands on: the last image drawn up to it (its own included) under
    /// the point, else the screen. A caption drawn away from its button (the editor's strip)
    /// stands on what lies under it, not on its parent.
    Rect cardUnder(size_t i, Vec2 p) const {
        for (size_t j = i + 1; j-- > 0;) {
            const Shown& s = shown_[j];
            if (showsImage(*s.object, 0.05f) && s.rect.contains(p)) return s.rect;
        }
        return screen_;
    }

    void checkTexts(size_t i, TextShaper& shaper) {
        const Shown& s = shown_[i];
        for (const auto& c : s.object->components()) {
            const auto* label = componentAs<const Label>(c.get());
            if (!label || !label->enabled || label->text.empty() || label->color.a < 0.1f) continue;
            if (covered(i, s.rect.center())) continue;
            const Ui::LabelSize size = Ui::labelPixelSize(*label, *s.canvas, display_);
            if (size.own < 1) continue;
            const TextShape& shape = shaper.shape(label->text, size.wanted, size.own, label->bold, label->wrap, static_cast<int>(s.rect.w),
                                                  static_cast<int>(s.rect.h));
            ++report_.texts;
            if (shape.pixelSize >= size.wanted) ++report_.textsAtFullSize;
            const float em = display_.millimetres(static_cast<float>(shape.pixelSize));
            if (report_.smallestTextMm == 0 || em < report_.smallestTextMm) report_.smallestTextMm = em;
            const std::string quoted = "\"" + shortened(label->text) + "\"";
            if (em + 1e-3f < rules_.minTextMm)
                problem(*s.object, "text " + quoted + " is " + mm(em) + " high (" + std::to_string(shape.pixelSize) + " px), under " +
                                       mm(rules_.minTextMm));
            if (!shape.fits)
                problem(*s.object, "text " + quoted + " does not fit its box of " + mm(display_.millimetres(s.rect.w)) + " x " +
                                       mm(display_.millimetres(s.rect.h)));
            // Where the renderer puts it.
            const int align = std::clamp(label->alignment, 0, 8), col = align % 3, row = align / 3;
            const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
            const Rect& r = s.rect;
            const Rect ink{col == 0 ? r.x : (col == 1 ? r.x + (r.w - w) / 2 : r.x + r.w - w),
                           row == 2 ? r.y : (row == 1 ? r.y + (r.h - h) / 2 : r.y + r.h - h), w, h};
            // The letters' part of the lines: a line's box holds the accents' room above the capitals and the
            // descenders' below the baseline.
            const float px = static_cast<float>(shape.pixelSize);
            inks_.push_back({s.object, Rect{ink.x, ink.y + 0.15f * px, ink.w, std::max(0.f, ink.h - 0.4f * px)}, px, quoted});
            const Rect card = cardUnder(i, ink.center());
            if (!contains(card, ink, 1.5f) || !contains(screen_, ink, 0.5f))
                problem(*s.object, "text " + quoted + " reaches out of its card");
            // Breaks of the wrapping only: a text's own newline puts the number under its label on purpose.
            for (size_t from = 0; rules_.numbersStayWithLabels && from <= label->text.size();) {
                const size_t to = std::min(label->text.find('\n', from), label->text.size());
                const std::string paragraph = label->text.substr(from, to - from);
                const std::vector<std::string> lines =
                    shaper.breakLines(paragraph, shape.pixelSize, label->bold, label->wrap ? static_cast<int>(s.rect.w) : 0);
                for (size_t k = 1; k < lines.size(); ++k) {
                    const std::string& before = lines[k - 1];
                    if (startsNumber(lines[k]) && !before.empty() &&
                        (before.back() == ':' || wordCount(paragraph) <= TextShaper::kShortParagraphWords))
                        problem(*s.object, "text " + quoted + " wraps the number \"" + lines[k] + "\" away from \"" + before + "\"");
                }
                from = to + 1;
            }
        }
    }

    /// Two texts whose letters are drawn over each other, or that stand side by side on one line
    /// closer than a space.
    void checkTextsApart() {
        for (size_t a = 0; a < inks_.size(); ++a)
            for (size_t b = a + 1; b < inks_.size(); ++b) {
                const Ink &p = inks_[a], &q = inks_[b];
                if (p.object == q.object || isWithin(p.object, q.object) || isWithin(q.object, p.object)) continue;
                const float w = std::min(p.rect.x + p.rect.w, q.rect.x + q.rect.w) - std::max(p.rect.x, q.rect.x);
                const float h = std::min(p.rect.y + p.rect.h, q.rect.y + q.rect.h) - std::max(p.rect.y, q.rect.y);
                if (h <= 1) continue;
                if (w > 1) {
                    problem(*q.object, "text " + q.quoted + " lies over the text " + p.quoted + " of " + p.object->path());
                } else if (-w < kTextGapEm * std::min(p.em, q.em) && h > 0.5f * std::min(p.rect.h, q.rect.h)) {
                    // Side by side on one line with less than a space between: read as one word.
                    problem(*q.object, "text " + q.quoted + " runs into the text " + p.quoted + " of " + p.object->path());
                }
            }
    }

    void collectControl(size_t i) {
        const Shown& s = shown_[i];
        const GameObject& o = *s.object;
        const auto enabled = [&](auto* c) { return c && c->enabled; };
        if (!enabled(o.getComponent<Button>()) && !enabled(o.getComponent<Dropdown>()) && !enabled(o.getComponent<Slider>()) &&
            !enabled(o.getComponent<TextInput>()))
            return;
        // Only what a press reaches: a control under a panel is not on this screen.
        GameObject* hit = Ui::hitTest(engine_.scene(), s.rect.center());
        if (!hit || !isWithin(hit, s.object)) return;
        controls_.push_back({s.object, s.rect, nullptr});
        if (const Dropdown* dd = o.getComponent<Dropdown>(); dd && dd->isExpanded())
            for (size_t k = 0; k < dd->options.size(); ++k) {
                Rect row;
                if (dd->optionRect(k, row.x, row.y, row.w, row.h)) controls_.push_back({s.object, row, dd, k, s.canvas});
            }
    }

    struct Control {
        GameObject* object;
        Rect rect;
        const Dropdown* list = nullptr; // an entry of this open list
        size_t entry = 0;
        Canvas* canvas = nullptr;
    };

    [[nodiscard]] std::string nameOf(const Control& c) const {
        return c.list ? c.object->path() + " (entry " + std::to_string(c.entry) + ")" : c.object->path();
    }

    void checkControls(TextShaper* shaper) {
        const float minSide = display_.pixels(rules_.minControlMm), minGap = display_.pixels(rules_.minGapMm);
        for (const Control& c : controls_) {
            ++report_.controls;
            const float side = std::min(c.rect.w, c.rect.h);
            const float sideMm = display_.millimetres(side);
            if (report_.smallestControlMm == 0 || sideMm < report_.smallestControlMm) report_.smallestControlMm = sideMm;
            if (side + 0.5f < minSide)
                report_.problems.push_back({nameOf(c), "control is " + mm(display_.millimetres(c.rect.w)) + " x " +
                                                           mm(display_.millimetres(c.rect.h)) + ", under " + mm(rules_.minControlMm)});
            if (c.list && shaper && c.list->captionText) {
                // As the renderer draws an entry: after its picture, as large as the caption's text where the row has
                // room, and its details under it in smaller type.
                const Ui::LabelSize size = Ui::labelPixelSize(*c.list->captionText, *c.canvas, display_);
                const int room = static_cast<int>(c.rect.w - c.list->entryTextInset(c.entry, c.rect.h) - c.rect.h * 0.2f);
                const float textH = c.list->entryTextHeight(c.entry, c.rect.h);
                auto check = [&](const std::string& text, float scale, float height) {
                    if (text.empty()) return;
                    const int own = std::max(1, static_cast<int>(std::lround(size.own * scale)));
                    const int wanted = std::max(own, static_cast<int>(std::lround(size.wanted * scale)));
                    const TextShape& shape = shaper->shape(text, wanted, own, false, false, room, static_cast<int>(height));
                    const float em = display_.millimetres(static_cast<float>(shape.pixelSize));
                    if (em + 1e-3f < rules_.minTextMm)
                        report_.problems.push_back(
                            {nameOf(c), "entry text \"" + text + "\" is " + mm(em) + " high, under " + mm(rules_.minTextMm)});
                    if (!shape.fits) report_.problems.push_back({nameOf(c), "entry text \"" + text + "\" reaches out of its row"});
                };
                check(c.list->options[c.entry], 1, textH);
                check(c.list->entryDetails(c.entry), Dropdown::kDetailsScale, c.rect.h - textH);
            }
        }
        for (size_t a = 0; a < controls_.size(); ++a)
            for (size_t b = a + 1; b < controls_.size(); ++b) {
                const Control &p = controls_[a], &q = controls_[b];
                // The entries of one list lie against each other, as a list's rows do.
                if (p.object == q.object) continue;
                if (isWithin(p.object, q.object) || isWithin(q.object, p.object)) continue;
                const float dx = std::max(q.rect.x - (p.rect.x + p.rect.w), p.rect.x - (q.rect.x + q.rect.w));
                const float dy = std::max(q.rect.y - (p.rect.y + p.rect.h), p.rect.y - (q.rect.y + q.rect.h));
                const float gap = std::max(dx, dy);
                if (gap + 0.5f >= minGap) continue;
                report_.problems.push_back({nameOf(p), gap < 0 ? "control overlaps " + nameOf(q)
                                                               : "control is " + mm(display_.millimetres(gap)) + " from " + nameOf(q) +
                                                                     ", under " + mm(rules_.minGapMm)});
            }
    }

    Engine& engine_;
    LayoutRules rules_;
    Display display_;
    Rect screen_;
    NoMetrics nullMetrics_;
    std::vector<Shown> shown_;
    std::vector<Control> controls_;
    struct Ink {
        GameObject* object;
        Rect rect; // where the text's lines are drawn, screen pixels
        float em;  // its drawn pixel size
        std::string quoted;
    };
    std::vector<Ink> inks_;
    LayoutReport report_;
};

} // namespace

LayoutReport checkLayout(Engine& engine, const LayoutRules& rules) { return Checker(engine, rules).run(); }

} // namespace gh
