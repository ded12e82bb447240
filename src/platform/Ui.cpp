/*
 * Turns a scene's canvases into rectangles and one flat draw list, then answers pointer queries
 * from that list. layout() sorts the outer canvases, sets each one's scale and origin, and walks
 * its objects depth first, each parent ahead of its children. A grid marks its children's
 * rectangles just before the walk reaches them, and the walk uses up the mark. hitTest() reads the
 * list backwards against the screen rectangles of the last pass, so layout() has to run first. The
 * list holds plain object pointers until the next pass clears it.
 */
#include "platform/Ui.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/RectTransform.h"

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
        // n columns need n cells but only n - 1 gaps, so one gap is added before dividing: 320
        // available, cells of 100 and gaps of 10 give 330 / 110 = 3. At least one column is kept,
        // as the row and column of a child come from dividing by this number.
        columns = std::max(1, static_cast<int>(std::floor((avail + grid->spacing.x) / (cw + grid->spacing.x))));
    }
    int active = 0;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->activeSelf()) ++active;
    // A centred grid centres each row on its own, so a last row that is not full has no gap
    // on one side.
    auto rowLeft = [&](int row) {
        // With 7 active children in 3 columns, row 2 holds 7 - 6 = 1 cell and is centred as a
        // single cell.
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
        // Canvas y grows upwards: rows are counted down from the parent's top edge, while a
        // rectangle stores its bottom edge, hence top - ch below.
        float top = r.y + r.h - grid->padding.y - row * (ch + grid->spacing.y);
        rt->placedByLayout = true;
        rt->layoutRect = {x, top - ch, cw, ch};
        ++k;
    }
}

// An object without a RectTransform hands its parent's rectangle on to its children unchanged. An
// inactive object drops out with everything under it and keeps its old rectangles.
void layoutNode(GameObject& o, const Rect& parent, Canvas& canvas, std::vector<Element>& out) {
    if (!o.activeInHierarchy()) return;
    Rect r = parent;
    if (RectTransform* rt = o.uiParts().rect) {
        r = rt->placedByLayout ? rt->layoutRect : rt->resolve(parent);
        rt->placedByLayout = false; // a grid places its children afresh in every pass
        Vec3 s = o.transform().localScale();
        if (s.x != 1 || s.y != 1) {
            // Scale about the pivot.
            float px = r.x + r.w * rt->pivot.x, py = r.y + r.h * rt->pivot.y;
            // The pivot point stays where it is: x 0, width 100, pivot 0.5 and scale 2 give x = 50
            // - 50 * 2 = -50 and width 200.
            r = {px - (px - r.x) * s.x, py - (py - r.y) * s.y, r.w * s.x, r.h * s.y};
        }
        rt->rect = r;
        // Needs the canvas's origin and scale of this pass, so layout() sets both before it walks
        // the children.
        rt->screenRect = {canvas.screenOrigin.x + r.x * canvas.screenScale, canvas.screenOrigin.y + r.y * canvas.screenScale,
                          r.w * canvas.screenScale, r.h * canvas.screenScale};
        rt->laidOut = true;
    }
    // Listed before its children, so they draw over it and are hit before it.
    out.push_back({&o, &canvas});
    placeGridChildren(o, r);
    for (size_t i = 0; i < o.childCount(); ++i)
        layoutNode(*o.child(i), r, canvas, out);
}

} // namespace

void layout(Engine& engine, Scene& scene) {
    std::vector<Element>& elements = scene.uiElements;
    elements.clear();
    Vec2 screen = engine.screenSize();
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
    // World canvases come first and so lie under the screen ones. The sort is stable: canvases of
    // equal order keep the order in which the scene lists them.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->renderMode != b->renderMode) return a->renderMode == Canvas::WorldSpace;
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) {
        GameObject& o = c->gameObject();
        Rect root;
        if (c->renderMode == Canvas::ScreenSpace) {
            Vec2 ref = c->referenceResolution;
            // Blends the width and height ratios as powers of two, so a match of 0 follows the
            // width, 1 the height, and 0.5 gives their geometric mean: ratios of 4 and 1 have
            // logarithms 2 and 0, and the scale is 2, not 2.5.
            float lw = std::log2(screen.x / std::max(1.f, ref.x)), lh = std::log2(screen.y / std::max(1.f, ref.y));
            float scale = std::exp2(lw + (lh - lw) * c->matchWidthOrHeight);
            c->screenScale = scale;
            c->screenOrigin = {0, 0};
            // The root is the screen in canvas units, so multiplying by the scale covers it
            // exactly: 1920 x 1080 at scale 2 is a root of 960 x 540.
            root = {0, 0, screen.x / scale, screen.y / scale};
            RectTransform* rt = o.uiParts().rect;
            if (rt) {
                rt->rect = root;
                rt->screenRect = {0, 0, screen.x, screen.y};
                rt->laidOut = true;
            }
            elements.push_back({&o, c});
            for (size_t i = 0; i < o.childCount(); ++i)
                layoutNode(*o.child(i), root, *c, elements);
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
            Vec3 world = o.transform().position();
            if (GameObject* p = o.parent()) {
                Vec3 ps = p->transform().lossyScale(), lp = o.transform().localPosition();
                world = p->transform().position() + Vec3{lp.x * ps.x, lp.y * ps.y, lp.z * ps.z};
            }
            Vec3 centre = cam ? cam->worldToScreen(world) : world;
            // The x scale serves both axes, and its sign is dropped so that a mirrored object
            // still gets rectangles of positive width.
            c->screenScale = std::fabs(s.x) * ppu;
            root = {0, 0, size.x, size.y};
            // The origin is the corner that puts the pivot on the projected point: size 100, pivot
            // 0.5, scale 2 and centre 400 give 400 - 100 = 300, and the canvas spans 300 to 500.
            c->screenOrigin = {centre.x - size.x * pivot.x * c->screenScale, centre.y - size.y * pivot.y * c->screenScale};
            if (rt) {
                rt->rect = root;
                rt->screenRect = {c->screenOrigin.x, c->screenOrigin.y, size.x * c->screenScale, size.y * c->screenScale};
                rt->laidOut = true;
            }
            elements.push_back({&o, c});
            for (size_t i = 0; i < o.childCount(); ++i)
                layoutNode(*o.child(i), root, *c, elements);
        }
    }
}

const std::vector<Element>& drawList(const Scene& scene) { return scene.uiElements; }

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
            // The hit is the drop-down itself, not the option; its open rows count even where they
            // lie outside its own rectangle.
            if (dd->optionRect(i, x, y, w, h) && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h) return it->object;
        }
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        GameObject* o = it->object;
        // Checked again because the list dates from the last layout, and an object may have been
        // switched off or begun its destruction since.
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        // Where the pointer is first: most elements are elsewhere, and that test is cheap.
        RectTransform* rt = o->uiParts().rect;
        if (rt && rt->laidOut && rt->screenRect.contains(p) && isRaycastTarget(*o)) return o;
    }
    return nullptr;
}

} // namespace gh::Ui
