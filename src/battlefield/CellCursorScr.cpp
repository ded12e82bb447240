/*
 * Turns the cells standing in a scene into a table of columns and rows, and keeps one highlighted
 * position in it for the navigation system. Moves, scripts and presses go through a gathering step
 * that rebuilds the table when the number of cell components changes, then look the position up in
 * an index. The highlight is stored as column and row rather than as a pointer, so it outlives a
 * rebuild. Steps and zooms end in the camera shift, which reads the UI's covered share from the
 * zoom component and the allowed positions from the drag component.
 */
#include "battlefield/CellCursorScr.h"

#include "battlefield/CameraControllerScr.h"
#include "battlefield/CameraZoomScr.h"
#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gh {

namespace {

/// The editor's cells, reached by their registered type so that battle scenes need no editor code.
const std::vector<Component*>* editorCells(Scene& scene) {
    // Looked up once, on the first call, and kept even when null, so the editor's type must be
    // registered before then.
    static const TypeInfo* type = TypeRegistry::global().find("CellLevelEditorScr");
    if (!type) return nullptr;
    const std::vector<Component*>& cells = scene.componentsOfType(type->type);
    // An empty list counts as no editor, which sends collect() to the battle cells.
    return cells.empty() ? nullptr : &cells;
}

/// The battle cell of an object or of a building on it, while it is a battle cell.
CellScr* battleCellOn(GameObject& o) {
    // The object itself comes first, then its children depth first. A cell flagged as an editor's
    // is passed over, but its children are still searched.
    if (auto* c = o.getComponent<CellScr>(); c && !c->IsLevelEditor) return c;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (CellScr* c = battleCellOn(*o.child(i))) return c;
    return nullptr;
}

} // namespace

CellCursorScr& CellCursorScr::ensureIn(Scene& scene) {
    if (CellCursorScr* c = scene.findFirst<CellCursorScr>()) return *c;
    return scene.createObject("CellCursor").addComponent<CellCursorScr>();
}

void CellCursorScr::start() { engine().navigation().setField(this, gameObject().ref()); }

void CellCursorScr::onDestroy() {
    // Another cursor may have become the field since start(); only this one's own registration is
    // withdrawn.
    if (engine().navigation().field() == this) engine().navigation().setField(nullptr, {});
}

void CellCursorScr::update() {
    // A zoom keeps the highlighted cell in view as a move does.
    Camera* cam = engine().mainCamera();
    if (!cam || cam->orthographicSize == followedSize_) return;
    // Recorded even when the highlight is hidden, so a zoom made meanwhile causes no camera jump
    // when the highlight shows again.
    followedSize_ = cam->orthographicSize;
    if (engine().navigation().isShown() && engine().navigation().isOnField()) follow();
}

// =============================================================================================
// [SECTION] the grid
// =============================================================================================

void CellCursorScr::collect() {
    Scene& s = scene();
    const std::vector<Component*>* editor = editorCells(s);
    const std::vector<Component*>& found = editor ? *editor : s.componentsOfType(typeid(CellScr));
    // counted_ holds the number of components found, including those skipped below, so it is
    // compared with found and not with cells_. An empty table is gathered again on every call,
    // since sprites may be set later.
    if (found.size() == counted_ && !cells_.empty()) return;
    counted_ = found.size();
    cells_.clear();
    for (Component* c : found) {
        GameObject& o = c->gameObject();
        auto* sr = o.getComponent<SpriteRenderer>();
        if (!sr || !sr->sprite || o.isDestroying()) continue;
        // Only the grid's own cells: a tower place's cell stands on an editor cell.
        if (!editor && o.parent() && o.parent()->getComponent<CellScr>()) continue;
        // Column and row stay 0 until the left and top edges of all cells are known.
        cells_.push_back({o.ref(), 0, 0, sr->bounds()});
    }
    index_.clear();
    columns_ = rows_ = 0;
    if (cells_.empty()) return;
    float left = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
    for (const Cell& c : cells_) {
        left = std::min(left, c.bounds.center().x);
        top = std::max(top, c.bounds.center().y);
    }
    // The first cell's width is the step on both axes, so the grid is taken to be of equal square
    // cells. The lower bound keeps the divisions below from dividing by zero.
    const float pitch = std::max(cells_.front().bounds.size().x, 1e-3f);
    for (Cell& c : cells_) {
        // Rounding absorbs small float errors: with left -4, pitch 0.8 and a centre at -2.4, 1.6 /
        // 0.8 gives column 2. Rows are measured down from the top because world y grows upwards.
        c.column = static_cast<int>(std::lround((c.bounds.center().x - left) / pitch));
        c.row = static_cast<int>(std::lround((top - c.bounds.center().y) / pitch));
        columns_ = std::max(columns_, c.column + 1);
        rows_ = std::max(rows_, c.row + 1);
    }
    index_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), -1);
    // Where two cells round to the same place, the later one takes the entry.
    for (size_t i = 0; i < cells_.size(); ++i)
        index_[static_cast<size_t>(cells_[i].row * columns_ + cells_[i].column)] = static_cast<int>(i);
}

// Null for a position outside the table, which covers the -1 of a highlight that is nowhere yet,
// for a gap in the grid, and for a cell whose object is gone. The pointer leads into cells_, so it
// must not be kept across a collect() that gathers again.
const CellCursorScr::Cell* CellCursorScr::at(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return nullptr;
    const int i = index_[static_cast<size_t>(row * columns_ + column)];
    return i >= 0 && cells_[static_cast<size_t>(i)].object ? &cells_[static_cast<size_t>(i)] : nullptr;
}

bool CellCursorScr::place() {
    collect();
    if (current()) return true;
    Camera* cam = engine().mainCamera();
    if (!cam || cells_.empty()) return false;
    // The middle of what the player sees of the field: left of the UI column.
    float covered = 0;
    if (auto* zoom = scene().findFirst<CameraZoomScr>()) covered = zoom->CoveredShare();
    const Vec2 screen = engine().screenSize();
    // With a screen 1000 wide and a covered share of 0.2, the middle is taken at x = 400.
    const Vec3 middle = cam->screenToWorld({screen.x * (1 - covered) / 2, screen.y / 2, 0});
    const Cell* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Cell& c : cells_) {
        // isHighlightUsable() judges the current highlight, so each candidate is made current in
        // turn; the chosen cell is written after the loop.
        _column = c.column, _row = c.row;
        const bool usable = isHighlightUsable();
        // The large penalty ranks an unusable cell behind the usable ones, yet still lets the
        // nearest be chosen when no cell is usable.
        const float d = std::hypot(c.bounds.center().x - middle.x, c.bounds.center().y - middle.y) + (usable ? 0 : 1e4f);
        if (d < bestDistance) best = &c, bestDistance = d;
    }
    _column = best ? best->column : -1;
    _row = best ? best->row : -1;
    return best != nullptr;
}

// =============================================================================================
// [SECTION] the field's part in the navigation
// =============================================================================================

bool CellCursorScr::moveHighlight(int dx, int dy) {
    if (!current()) return place(); // the first move shows where it starts
    collect();
    // dy counts upwards and rows count downwards: dy = 1 from row 3 leads to row 2. At an edge or
    // a gap the highlight stays where it was.
    if (!at(_column + dx, _row - dy)) return false;
    _column += dx;
    _row -= dy;
    follow();
    return true;
}

bool CellCursorScr::MoveTo(int column, int row) {
    collect();
    if (!at(column, row)) return false;
    _column = column;
    _row = row;
    follow();
    return true;
}

bool CellCursorScr::Highlight(const GameObject& cell) {
    collect();
    for (const Cell& c : cells_)
        if (c.object.get() == &cell) return MoveTo(c.column, c.row);
    return false;
}

void CellCursorScr::pressHighlight() {
    // With no highlight yet, one call both places it and presses the cell it lands on.
    if (!current() && !place()) return;
    GameObject* o = current()->object.get();
    if (CellScr* cell = battleCellOn(*o)) {
        cell->Press();
        return;
    }
    // An editor cell: what the palette has chosen goes there.
    for (auto& c : o->components())
        if (c->typeInfo().name == "CellLevelEditorScr")
            if (const MethodInfo* m = c->typeInfo().findMethod("KeyPress")) {
                if (Result<json> called = m->invoke(*c, {}); !called) log().error("BATTLEFIELD: " + logBracket() + " " + called.error());
            }
}

bool CellCursorScr::isHighlightUsable() const {
    const Cell* c = current();
    if (!c) return false;
    GameObject* o = c->object.get();
    // Looks at the grid cell only, not at buildings on it; road cells, marked isGround, are the
    // unusable ones.
    if (auto* cell = o->getComponent<CellScr>(); cell && !cell->IsLevelEditor) return !cell->isGround;
    return true; // an editor cell: the palette's choice may go anywhere
}

bool CellCursorScr::highlightRect(Rect& screen) const {
    const Cell* c = current();
    Camera* cam = engine().mainCamera();
    if (!c || !cam) return false;
    const Vec3 a = cam->worldToScreen({c->bounds.min.x, c->bounds.min.y, 0});
    const Vec3 b = cam->worldToScreen({c->bounds.max.x, c->bounds.max.y, 0});
    // Minimum and absolute difference give a positive size whichever way the screen's axes run.
    screen = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return true;
}

void CellCursorScr::follow() {
    const Cell* c = current();
    Camera* cam = engine().mainCamera();
    if (!c || !cam) return;
    float covered = 0;
    if (auto* zoom = scene().findFirst<CameraZoomScr>()) covered = zoom->CoveredShare();
    const Vec2 screen = engine().screenSize();
    const Vec3 lo = cam->screenToWorld({0, 0, 0});
    const Vec3 hi = cam->screenToWorld({screen.x * (1 - covered), screen.y, 0});
    const float margin = Margin * c->bounds.size().x;
    // Returns the signed camera move for one axis. With a margin of 0.24, a cell from 3.0 to 3.8
    // and a view from -3 to 3.5, the right edge is short by 3.8 + 0.24 - 3.5 = 0.54, so the camera
    // moves right by that much.
    auto shift = [&](float min, float max, float viewLo, float viewHi) {
        // A view too small for the cell and its margins centres it.
        if (max - min + 2 * margin >= viewHi - viewLo) return (min + max) / 2 - (viewLo + viewHi) / 2;
        if (min - margin < viewLo) return min - margin - viewLo;
        if (max + margin > viewHi) return max + margin - viewHi;
        return 0.f;
    };
    const float dx = shift(c->bounds.min.x, c->bounds.max.x, lo.x, hi.x);
    const float dy = shift(c->bounds.min.y, c->bounds.max.y, lo.y, hi.y);
    if (dx == 0 && dy == 0) return;
    Transform& t = cam->transform();
    Vec3 p = t.position() + Vec3{dx, dy, 0};
    // Within the camera's rectangle of positions: at the whole-field zoom it stands still.
    if (auto* drag = cam->gameObject().getComponent<CameraControllerScr>()) {
        // std::clamp needs its lower bound not above its upper one, hence the ordering of each
        // pair.
        p.x = std::clamp(p.x, std::min(drag->MinX, drag->MaxX), std::max(drag->MinX, drag->MaxX));
        p.y = std::clamp(p.y, std::min(drag->MinY, drag->MaxY), std::max(drag->MinY, drag->MaxY));
    }
    t.setPosition(p);
}

void CellCursorScr::describe(TypeBuilder<CellCursorScr>& t) {
    t.field("_column", &CellCursorScr::_column)
        .field("_row", &CellCursorScr::_row)
        .field("Margin", &CellCursorScr::Margin)
        .method("MoveTo", &CellCursorScr::MoveTo);
}

} // namespace gh
