#include "runtime/Ui.h"

#include "runtime/Backend.h"
#include "runtime/Camera.h"
#include "runtime/Canvas.h"
#include "runtime/Display.h"
#include "runtime/Dropdown.h"
#include "runtime/Engine.h"
#include "runtime/GridLayout.h"
#include "runtime/Image.h"
#include "runtime/Label.h"
#include "runtime/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace gh::Ui {

namespace {

void placeGridChildren(GameObject& o, const Rect& r) {
    GridLayout* grid = o.uiParts().grid;
    if (!grid) return;
    float cw = grid->cellSize.x, ch = grid->cellSize.y;
    int columns = grid->constraintCount;
    if (columns <= 0) {
        float avail = r.w - grid->padding.x;
        columns = std::max(1, static_cast<int>(std::floor((avail + grid->spacing.x) / (cw + grid->spacing.x))));
    }
    int active = 0;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf()) ++active;
    // A centred grid centres each row on its own, so a last row that is not full has no gap
    // on one side.
    auto rowLeft = [&](int row) {
        int inRow = std::clamp(active - row * columns, 1, columns);
        float rowWidth = inRow * cw + (inRow - 1) * grid->spacing.x;
        return grid->centerHorizontally ? r.x + (r.w - rowWidth) / 2 : r.x + grid->padding.x;
    };
    int k = 0;
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        if (!c->activeSelf()) continue;
        RectTransform* rt = c->uiParts().rect;
        if (!rt) continue;
        int col = k % columns, row = k / columns;
        float x = rowLeft(row) + col * (cw + grid->spacing.x);
        float top = r.y + r.h - grid->padding.y - row * (ch + grid->spacing.y);
        rt->placedByLayout = true;
        rt->layoutRect = {x, top - ch, cw, ch};
        ++k;
    }
}

std::uint32_t bits(float v) { return bitCast<std::uint32_t>(v); }
std::uint64_t bits(Vec2 v) { return bitCast<std::uint64_t>(v); }

std::array<std::uint32_t, 8> gridInputs(const GridLayout& g) {
    return {bits(g.cellSize.x),
            bits(g.cellSize.y),
            bits(g.spacing.x),
            bits(g.spacing.y),
            bits(g.padding.x),
            bits(g.padding.y),
            static_cast<std::uint32_t>(g.constraintCount),
            g.centerHorizontally ? 1u : 0u};
}

std::array<std::uint64_t, 5> rectInputs(const RectTransform& rt) {
    return {bits(rt.anchorMin), bits(rt.anchorMax), bits(rt.pivot), bits(rt.anchoredPosition), bits(rt.sizeDelta)};
}

std::array<std::uint32_t, 3> scaleInputs(const GameObject& o) {
    const Vec3 s = o.transform().localScale();
    return {bits(s.x), bits(s.y), bits(s.z)};
}

/// The inputs of one node's layout: whether it is laid out at all, what it has and holds, its
/// rectangle's settings and scale, its grid's settings.
UiNodeMemo describeNode(const GameObject& o) {
    UiNodeMemo n;
    n.object = &o;
    n.life = o.life();
    n.active = o.activeInHierarchy();
    if (!n.active) return n;
    n.components = o.components().size(); // a rectangle or a grid may come
    n.children = o.childCount();
    const GameObject::UiParts& parts = o.uiParts();
    if (const RectTransform* rt = parts.rect) {
        n.rect = rectInputs(*rt);
        n.scale = scaleInputs(o);
    }
    if (const GridLayout* g = parts.grid) n.grid = gridInputs(*g);
    return n;
}

bool sameNode(const GameObject& o, const UiNodeMemo& n) {
    if (n.object != &o || n.life != o.life() || o.activeInHierarchy() != n.active) return false;
    if (!n.active) return true;
    if (o.components().size() != n.components || o.childCount() != n.children) return false;
    const GameObject::UiParts& parts = o.uiParts();
    if (const RectTransform* rt = parts.rect) {
        // Set only by a grid in the middle of a pass: anything else is a change.
        if (rt->placedByLayout || rectInputs(*rt) != n.rect || scaleInputs(o) != n.scale) return false;
    }
    return !parts.grid || gridInputs(*parts.grid) == n.grid;
}

/// True when the tree under `o` is the one the memo was made from, node for node from `i`.
bool unchanged(const GameObject& o, const UiCanvasMemo& memo, size_t& i) {
    if (i >= memo.nodes.size() || !sameNode(o, memo.nodes[i])) return false;
    if (!memo.nodes[i++].active) return true;
    for (size_t c = 0; c < o.childCount(); ++c)
        if (!unchanged(*o.child(c), memo, i)) return false;
    return true;
}

void layoutNode(GameObject& o, const Rect& parent, Canvas& canvas, std::vector<Element>& out, std::vector<UiNodeMemo>* record) {
    // Taken before the pass changes anything: a grid marks the children it places.
    if (record) record->push_back(describeNode(o));
    if (!o.activeInHierarchy()) return;
    Rect r = parent;
    if (RectTransform* rt = o.uiParts().rect) {
        r = rt->placedByLayout ? rt->layoutRect : rt->resolve(parent);
        rt->placedByLayout = false; // a grid places its children afresh in every pass
        Vec3 s = o.transform().localScale();
        if (s.x != 1 || s.y != 1) {
            // Scale about the pivot.
            float px = r.x + r.w * rt->pivot.x, py = r.y + r.h * rt->pivot.y;
            r = {px - (px - r.x) * s.x, py - (py - r.y) * s.y, r.w * s.x, r.h * s.y};
        }
        rt->rect = r;
        rt->screenRect = {canvas.screenOrigin.x + r.x * canvas.screenScale, canvas.screenOrigin.y + r.y * canvas.screenScale,
                          r.w * canvas.screenScale, r.h * canvas.screenScale};
        rt->laidOut = true;
    }
    out.push_back({&o, &canvas});
    placeGridChildren(o, r);
    for (size_t i = 0; i < o.childCount(); ++i)
        layoutNode(*o.child(i), r, canvas, out, record);
}

} // namespace

void layout(Engine& engine, Scene& scene) {
    std::vector<Element>& elements = scene.uiElements;
    elements.clear();
    // A memo counts only when its canvas was laid out in the pass just before: a canvas laid
    // out in between as a world canvas, or as part of another, wrote other results.
    static std::uint64_t pass = 0;
    ++pass;
    Vec2 screen = engine.screenSize();
    const float ppi = engine.backend().pixelsPerInch();
    Camera* cam = engine.mainCamera();
    // Kept from pass to pass: the layout runs every frame (one thread runs the engine).
    static std::vector<Canvas*> canvases;
    canvases.clear();
    for (Component* c : scene.componentsOfType(typeid(Canvas))) {
        if (!c->isActiveAndEnabled()) continue;
        // Nested canvases are laid out as part of their outer canvas.
        bool nested = false;
        for (GameObject* p = c->gameObject().parent(); p && !nested; p = p->parent())
            nested = p->uiParts().canvas != nullptr;
        if (!nested) canvases.push_back(static_cast<Canvas*>(c));
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->renderMode != b->renderMode) return a->renderMode == Canvas::WorldSpace;
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) {
        GameObject& o = c->gameObject();
        Rect root;
        if (c->renderMode == Canvas::ScreenSpace) {
            Vec2 ref = c->referenceResolution;
            float lw = std::log2(screen.x / std::max(1.f, ref.x)), lh = std::log2(screen.y / std::max(1.f, ref.y));
            float scale = std::exp2(lw + (lh - lw) * c->matchWidthOrHeight);
            // A canvas of a physical unit is never smaller than its reference resolution either way.
            if (c->unitMillimetres > 0)
                scale = std::min({c->unitMillimetres * ppi / 25.4f, screen.x / std::max(1.f, ref.x), screen.y / std::max(1.f, ref.y)});
            c->screenScale = scale;
            c->screenOrigin = {0, 0};
            root = {0, 0, screen.x / scale, screen.y / scale};
            RectTransform* rt = o.uiParts().rect;
            if (rt) {
                rt->rect = root;
                rt->screenRect = {0, 0, screen.x, screen.y};
                rt->laidOut = true;
            }
            elements.push_back({&o, c});
            // Most frames nothing of a screen canvas changes: its tree is compared with the
            // memo of the last pass and its results kept.
            UiCanvasMemo& memo = scene.uiMemos[c];
            const std::array<std::uint32_t, 7> inputs{
                bits(screen.x), bits(screen.y), bits(ref.x), bits(ref.y), bits(c->matchWidthOrHeight), bits(c->unitMillimetres), bits(ppi)};
            size_t at = 0;
            const bool same = memo.pass + 1 == pass && memo.canvasObject.get() == &o && memo.inputs == inputs && unchanged(o, memo, at) &&
                              at == memo.nodes.size();
            memo.pass = pass;
            if (same) {
                elements.insert(elements.end(), memo.elements.begin(), memo.elements.end());
                continue;
            }
            memo.nodes.clear();
            memo.nodes.push_back(describeNode(o));
            const size_t from = elements.size();
            for (size_t i = 0; i < o.childCount(); ++i)
                layoutNode(*o.child(i), root, *c, elements, &memo.nodes);
            memo.elements.assign(elements.begin() + static_cast<long>(from), elements.end());
            memo.inputs = inputs;
            memo.canvasObject = o.ref();
        } else {
            // World canvas: its own rectangle is centred on the object's pivot; canvas units
            // times the world scale are world units.
            RectTransform* rt = o.uiParts().rect;
            Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
            Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
            Vec3 s = o.transform().lossyScale();
            float ppu = cam ? cam->pixelsPerUnit() : 100.f;
            // Drawn upright: the canvas keeps its offset from its parent however the parent
            // turns (an enemy's health bar stays above the enemy).
            Vec3 world;
            if (GameObject* p = o.parent()) {
                Vec3 ps = p->transform().lossyScale(), lp = o.transform().localPosition();
                world = p->transform().position() + Vec3{lp.x * ps.x, lp.y * ps.y, lp.z * ps.z};
            } else {
                world = o.transform().position();
            }
            Vec3 centre = cam ? cam->worldToScreen(world) : world;
            c->screenScale = std::fabs(s.x) * ppu;
            root = {0, 0, size.x, size.y};
            c->screenOrigin = {centre.x - size.x * pivot.x * c->screenScale, centre.y - size.y * pivot.y * c->screenScale};
            if (rt) {
                rt->rect = root;
                rt->screenRect = {c->screenOrigin.x, c->screenOrigin.y, size.x * c->screenScale, size.y * c->screenScale};
                rt->laidOut = true;
            }
            elements.push_back({&o, c});
            for (size_t i = 0; i < o.childCount(); ++i)
                layoutNode(*o.child(i), root, *c, elements, nullptr);
        }
    }
}

const std::vector<Element>& drawList(const Scene& scene) { return scene.uiElements; }

LabelSize labelPixelSize(const Label& label, const Canvas& canvas, const Display& display) {
    LabelSize size;
    size.own = static_cast<int>(std::lround(label.fontSize * canvas.screenScale));
    // A world canvas's text grows and shrinks with the view, as the world does.
    if (size.own < 1 || canvas.renderMode != Canvas::ScreenSpace) {
        size.wanted = size.own;
        return size;
    }
    size.own = std::max(size.own, display.minTextPixels());
    size.wanted = std::max(size.own, static_cast<int>(std::lround(static_cast<float>(size.own) * display.textScale)));
    return size;
}

bool isRaycastTarget(const GameObject& o) {
    if (auto* img = o.getComponent<Image>(); img && img->enabled && img->raycastTarget) return true;
    for (auto& c : o.components())
        if (auto* l = componentAs<const Label>(c.get()); l && l->enabled && l->raycastTarget) return true;
    return false;
}

GameObject* hitTest(Scene& scene, Vec2 p) {
    const auto& list = drawList(scene);
    // An open drop-down list lies over everything.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Dropdown* dd = it->object->uiParts().dropdown;
        if (!dd || !dd->isExpanded() || !it->object->activeInHierarchy()) continue;
        for (size_t i = 0; i < dd->options.size(); ++i) {
            float x, y, w, h;
            if (dd->optionRect(i, x, y, w, h) && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h) return it->object;
        }
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* o = it->object;
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        // Where the pointer is first: most elements are elsewhere, and that test is cheap.
        RectTransform* rt = o->uiParts().rect;
        if (rt && rt->laidOut && rt->screenRect.contains(p) && isRaycastTarget(*o)) return o;
    }
    return nullptr;
}

} // namespace gh::Ui
