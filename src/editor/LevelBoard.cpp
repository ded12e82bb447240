/*
 * Translates between the level editor's scene and a LevelDocument. The constructor finds the
 * editor's components and arranges its cells into a grid; if that fails it leaves a message in
 * error_, which fits() returns. capture() reads the board, settings and waves, while apply()
 * checks with fits() and then lays the level out through the same palette state and cells a player
 * uses. Spawn points have to stand before the waves are written, because each wave group refers to
 * a live spawn point. launch() writes settings and waves once more and starts the battle.
 */
#include "editor/LevelBoard.h"

#include "battle/GameManagerScr.h"
#include "core/GameControllerScr.h"
#include "editor/BuildManagerScr.h"
#include "editor/CellLevelEditorScr.h"
#include "editor/DropDownMenuScr.h"
#include "editor/GameStatsLevelEditorScr.h"
#include "editor/GroupRouteScr.h"
#include "editor/InventoryLevelEditorScr.h"
#include "editor/LevelDraftScr.h"
#include "editor/WaveStatsPanelScr.h"
#include "enemies/EnemySpawnScr.h"
#include "runtime/Dropdown.h"
#include "runtime/GameObject.h"
#include "runtime/Image.h"
#include "runtime/Scene.h"
#include "runtime/Transform.h"

#include <algorithm>
#include <cmath>

namespace gh {

namespace {

/// Cells stand on a grid; positions closer than this are the same column or row.
constexpr float kSamePlace = 0.01f;

// Destroyed objects stay among their parent's children until the end of the frame, so a plain null
// test would still count them.
bool isLive(const GameObject* o) { return o && !o->isDestroying(); }

// Keeps the children's order, which matters to the callers: waypoints are read in walking order
// and spawn points are addressed by their index here. A null parent gives an empty list.
std::vector<GameObject*> liveChildren(const GameObject* parent) {
    std::vector<GameObject*> out;
    if (!parent) return out;
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (GameObject* c = parent->child(i); isLive(c)) out.push_back(c);
    return out;
}

/// Sorted distinct values (ascending), merging those within kSamePlace.
std::vector<float> distinct(std::vector<float> v) {
    // Each value is compared with the last one kept, not with its neighbour: 0, 0.008 and 0.016
    // give 0 and 0.016. Sorting first is what makes this single comparison enough.
    std::sort(v.begin(), v.end());
    std::vector<float> out;
    for (float x : v)
        if (out.empty() || x - out.back() > kSamePlace) out.push_back(x);
    return out;
}

// Uses the same tolerance as distinct(), so a value that was merged there is still found here.
// Returns -1 when nothing is near enough.
int indexIn(const std::vector<float>& values, float v) {
    for (size_t i = 0; i < values.size(); ++i)
        if (std::fabs(values[i] - v) <= kSamePlace) return static_cast<int>(i);
    return -1;
}

// Returns a pointer to member rather than a template, so one mapping serves reading, testing and
// choosing on whatever build state it is applied to. A new PieceKind needs a case here, or it
// falls through to the tower place.
TemplateRef BuildManagerScr::*templateOf(PieceKind kind) {
    switch (kind) {
    case PieceKind::TowerPlace:
        return &BuildManagerScr::TowerPlacementPrefab;
    case PieceKind::FirstRoadLine:
        return &BuildManagerScr::FirstRoadLinePrefab;
    case PieceKind::SecondRoadLine:
        return &BuildManagerScr::SecondRoadLinePrefab;
    case PieceKind::RotatedRoad:
        return &BuildManagerScr::RotatedRoadPrefab;
    case PieceKind::TRoad:
        return &BuildManagerScr::TRoadPrefab;
    case PieceKind::XRoad:
        return &BuildManagerScr::XRoadPrefab;
    }
    return &BuildManagerScr::TowerPlacementPrefab;
}

// Pointers to the fields of one group inside a Wave, which lets loops treat the three separately
// named sets alike. They are valid only while that Wave stays where it is.
struct GroupFields {
    TemplateRef* enemy;
    int* count;
    float* rate;
    int* index;
    Ref<GameObject>* start;
};

// Every index from 2 upwards yields the third group, so callers keep g below 3.
GroupFields groupOf(Wave& w, size_t g) {
    switch (g) {
    case 0:
        return {&w.enemyFir, &w.countFirst, &w.firstSpawnRate, &w.enemyIndex, &w.startPosFir};
    case 1:
        return {&w.enemySec, &w.countSecond, &w.secondSpawnRate, &w.enemyIndexSec, &w.startPosSec};
    default:
        return {&w.enemyThird, &w.countThird, &w.thirdSpawnRate, &w.enemyIndexThird, &w.startPosThird};
    }
}

std::string size(int cols, int rows) { return std::to_string(cols) + " x " + std::to_string(rows); }

} // namespace

// Asks only for what a battle needs to begin: a spawn point, and waypoints on each route that has
// one. Waypoints on a route without a spawn point are accepted. The routes must lie in 1 to 3,
// since route - 1 is used as an index.
Result<> checkPlayable(const LevelDocument& level) {
    if (level.spawnPoints.empty()) return Error{"the level has no spawn point"};
    for (const LevelSpawnPoint& s : level.spawnPoints)
        if (level.waypoints[static_cast<size_t>(s.route - 1)].empty())
            return Error{"route " + std::to_string(s.route) + " has a spawn point but no waypoints"};
    return {};
}

// =============================================================================================
// [SECTION] finding the editor
// =============================================================================================

LevelBoard::LevelBoard(Scene& scene) : scene_(&scene) {
    // The registered instance comes first; the search covers a build state that has not registered
    // itself yet.
    build_ = BuildManagerScr::Instance.get();
    if (!build_) build_ = scene.findFirst<BuildManagerScr>(true);
    palette_ = scene.findFirst<InventoryLevelEditorScr>(true);
    settings_ = scene.findFirst<GameStatsLevelEditorScr>(true);
    waves_ = scene.findFirst<WaveStatsPanelScr>(true);
    spawner_ = scene.findFirst<EnemySpawnScr>(true);
    const std::vector<CellLevelEditorScr*> cells = scene.findAll<CellLevelEditorScr>(true);
    if (!build_ || !palette_ || !settings_ || !waves_ || !spawner_ || cells.empty()) {
        // Only the first missing part is named, in the order of the tests.
        error_ = "scene \"" + scene.name() + "\" is no level editor (it lacks " +
                 (!build_      ? "a BuildManagerScr"
                  : !palette_  ? "an InventoryLevelEditorScr"
                  : !settings_ ? "a GameStatsLevelEditorScr"
                  : !waves_    ? "a WaveStatsPanelScr"
                  : !spawner_  ? "an EnemySpawnScr"
                               : "editor cells") +
                 ")";
        return;
    }
    // Placed things stand at their cell's position relative to the grid's parent.
    std::vector<float> xs, ys;
    // The grid's size is not stored anywhere in the scene objects read here, so it is derived from
    // the distinct x and y positions of the cells.
    for (CellLevelEditorScr* c : cells) {
        xs.push_back(c->transform().localPosition().x);
        ys.push_back(c->transform().localPosition().y);
    }
    xs_ = distinct(xs);
    ys_ = distinct(ys);
    std::reverse(ys_.begin(), ys_.end()); // row 0 at the top
    cols_ = static_cast<int>(xs_.size());
    rows_ = static_cast<int>(ys_.size());
    cells_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), nullptr);
    for (CellLevelEditorScr* c : cells) {
        const Vec3 p = c->transform().localPosition();
        // Row by row: on a board of 3 columns, column 2 of row 1 goes to 1 * 3 + 2 = 5. Both
        // lookups succeed because the lists were made from these same positions.
        const size_t at = static_cast<size_t>(indexIn(ys_, p.y)) * static_cast<size_t>(cols_) + static_cast<size_t>(indexIn(xs_, p.x));
        if (cells_[at]) {
            error_ = "two editor cells stand on one square of the board";
            return;
        }
        cells_[at] = c;
    }
    // A square left null is a hole in the grid. Other methods use the entries without a null test,
    // so such a board is reported as an error.
    if (std::find(cells_.begin(), cells_.end(), nullptr) != cells_.end()) error_ = "the editor cells do not fill a rectangle";
}

// The only place that checks board limits; a position outside gives nullptr instead of a
// neighbouring row's cell.
CellLevelEditorScr* LevelBoard::cellAt(CellPos at) const {
    if (at.col < 0 || at.row < 0 || at.col >= cols_ || at.row >= rows_) return nullptr;
    return cells_[static_cast<size_t>(at.row) * static_cast<size_t>(cols_) + static_cast<size_t>(at.col)];
}

// Compares the object's world position with the cells' local coordinates, so it relies on the two
// agreeing. An object off the grid has no cell and gives nullopt.
std::optional<CellPos> LevelBoard::cellOf(const GameObject& placed) const {
    const Vec3 p = placed.transform().position();
    const int col = indexIn(xs_, p.x), row = indexIn(ys_, p.y);
    if (col < 0 || row < 0) return std::nullopt;
    return CellPos{col, row};
}

// The palette's reference is preferred and the scene path is the fallback. Routes count from 1 but
// the object names from 0, so route 1 is found as "WayPoints0".
GameObject* LevelBoard::routeParent(int route) const {
    const Ref<GameObject>* parents[3] = {&palette_->FirstWayPointParent, &palette_->SecondWayPointParent, &palette_->ThirdWayPointParent};
    if (route < 1 || route > 3) return nullptr;
    if (GameObject* p = parents[route - 1]->get()) return p;
    return scene_->findByPath("WayPoints" + std::to_string(route - 1));
}

// Looks in the palette first and then by path, as routeParent() does, and may return nullptr.
GameObject* LevelBoard::spawnParent() const {
    if (GameObject* p = palette_->SpawnPointParent.get()) return p;
    return scene_->findByPath("SpawnPointParent");
}

// The wave panel opens with the hand-over (and the launch hides it with the editor's UI).
bool LevelBoard::handedOver() const { return waves_->gameObject().activeInHierarchy() || waves_->isStarted(); }

// Returns -1 before the hand-over, when no wave is being edited. Afterwards the index is held
// within the wave count: with 5 waves, an index of 5 gives 4.
int LevelBoard::panelWave() const {
    if (!handedOver()) return -1;
    const GameManagerScr* gm = GameManagerScr::Instance.get();
    const int waves = std::clamp(gm ? gm->WaveCountToWin : settings_->_waveCount, LevelDocument::kMinWaves, LevelDocument::kMaxWaves);
    return std::clamp(waves_->_waveIndex, 0, waves - 1);
}

// Covers cells, all three routes and spawn points, because waypoints and spawn points are not a
// cell's building. Objects already being destroyed under the route and spawn parents do not count.
bool LevelBoard::isEmpty() const {
    for (CellLevelEditorScr* c : cells_)
        if (c->hasBuilding()) return false;
    for (int r = 1; r <= 3; ++r)
        if (!liveChildren(routeParent(r)).empty()) return false;
    return liveChildren(spawnParent()).empty();
}

void LevelBoard::clear() { palette_->RemoveAllBuildings(); }

// The first cell answers for the whole board; a board without cells counts as unlocked.
bool LevelBoard::isLocked() const { return !cells_.empty() && cells_.front()->GameIsStarted; }

// Depth is set to 0 rather than taken from the cell. A position outside the board gives a default
// Vec3, which cannot be told from a real place at the origin.
Vec3 LevelBoard::placeOf(CellPos at) const {
    const CellLevelEditorScr* cell = cellAt(at);
    return cell ? Vec3{cell->transform().localPosition().x, cell->transform().localPosition().y, 0} : Vec3{};
}

void LevelBoard::replaceWaypoints(int route, const std::vector<CellPos>& cells) {
    GameObject* parent = routeParent(route);
    if (!parent || !build_->WayPointPrefab) return;
    // The old waypoints remain as children until the end of the frame, beside the new ones;
    // liveChildren() tells them apart by their destroying state.
    for (GameObject* w : liveChildren(parent))
        scene_->destroy(*w);
    // Laid as the player lays them: the route's waypoint chosen, the cells pressed in order.
    const TemplateRef chosenBefore = build_->_buildingToBuild;
    const int routeBefore = build_->_wayPointType;
    build_->_buildingToBuild = build_->WayPointPrefab;
    build_->_wayPointType = route;
    for (CellPos at : cells)
        if (CellLevelEditorScr* cell = cellAt(at)) {
            // Set by hand so that the cell accepts a waypoint whatever its present state;
            // positions outside the board are skipped.
            cell->CanSpawnWayPoint = true;
            cell->placeChosen();
        }
    // Puts back the player's own choice, so that the next press on a cell places what was selected
    // before this call.
    build_->_buildingToBuild = chosenBefore;
    build_->_wayPointType = routeBefore;
}

// =============================================================================================
// [SECTION] capturing
// =============================================================================================

LevelDocument LevelBoard::capture() const {
    // Expects a board whose constructor found no error, since cells and components are used
    // without null tests. The scene is only read.
    LevelDocument level;
    level.cols = cols_;
    level.rows = rows_;
    for (int row = 0; row < rows_; ++row)
        for (int col = 0; col < cols_; ++col) {
            CellLevelEditorScr* cell = cellAt({col, row});
            if (!cell->hasBuilding()) continue;
            const GameObject& building = *cell->SelfBuilding;
            for (size_t k = 0; k < kPieceKinds; ++k) {
                const TemplateRef& t = build_->*templateOf(static_cast<PieceKind>(k));
                // A building is recognised by having the same name as its template's root object.
                // The kinds are tried in order and the first match wins; a building that matches
                // none is left out of the level.
                if (!t || t.root->name() != building.name()) continue;
                const float turn = building.transform().localRotation() - t.root->transform().localRotation();
                const int quarter = static_cast<int>(std::lround(turn / 90.f));
                // Brings the turn into 0 to 270 even when it is negative, since % keeps the sign:
                // -90 degrees is quarter -1, then (-1 + 4) % 4 = 3, stored as 270.
                level.buildings.push_back({{col, row}, static_cast<PieceKind>(k), ((quarter % 4 + 4) % 4) * 90});
                break;
            }
        }
    for (int r = 1; r <= 3; ++r)
        for (GameObject* w : liveChildren(routeParent(r)))
            if (auto at = cellOf(*w)) level.waypoints[static_cast<size_t>(r - 1)].push_back(*at);
    for (GameObject* s : liveChildren(spawnParent())) {
        const int route = spawnPointRoute(*s);
        auto at = cellOf(*s);
        // Spawn points without a valid route, or standing off the grid, are dropped.
        if (route >= 1 && at) level.spawnPoints.push_back({route, *at});
    }

    const GameManagerScr* gm = GameManagerScr::Instance.get();
    // After the hand-over the battle manager holds the current numbers; before it, the settings
    // do. The clamps below keep the captured values within the document's limits in either case.
    const bool given = handedOver() && gm;
    level.energy = std::clamp(given ? gm->GameMoney : settings_->_energyCount, LevelDocument::kMinEnergy, LevelDocument::kMaxEnergy);
    level.lives = std::clamp(given ? gm->LivesCount : settings_->_liveCount, 0, LevelDocument::kMaxLives);
    const int waveCount =
        std::clamp(given ? gm->WaveCountToWin : settings_->_waveCount, LevelDocument::kMinWaves, LevelDocument::kMaxWaves);
    const std::vector<GameObject*> spawnPoints = liveChildren(spawnParent());
    for (int w = 0; w < waveCount; ++w) {
        // A copy, so the panel's unsaved values can be laid over it below without changing the
        // spawner's record. A wave past the spawner's list starts from an empty record.
        Wave record = w < static_cast<int>(spawner_->waves.size()) ? spawner_->waves[static_cast<size_t>(w)] : Wave{};
        if (given && w == waves_->_waveIndex) {
            // The wave on the panel: its counts and rates are stored only by Next.
            record.countFirst = waves_->_enemyCountFirst;
            record.countSecond = waves_->_enemyCountSecond;
            record.countThird = waves_->_enemyCountThird;
            record.firstSpawnRate = waves_->_spawnRateValueFirst;
            record.secondSpawnRate = waves_->_spawnRateValueSecond;
            record.thirdSpawnRate = waves_->_spawnRateValueThird;
        }
        LevelWave wave;
        for (size_t g = 0; g < static_cast<size_t>(LevelDocument::kMaxGroups); ++g) {
            GroupFields f = groupOf(record, g);
            // A group starts at the spawn point of its place, or (a level that names routes) at
            // another one; a group beyond the spawn points that names none is no group.
            const auto from = std::find_if(spawnPoints.begin(), spawnPoints.end(), [&](GameObject* p) { return f.start->get() == p; });
            LevelGroup lg;
            // A route is written only when the group starts somewhere other than the spawn point
            // of its own place. If group 0 starts at the second spawn point, that point's route is
            // stored; if it starts at the first, the route is left at its default.
            if (from != spawnPoints.end() && from - spawnPoints.begin() != static_cast<std::ptrdiff_t>(g))
                lg.route = spawnPointRoute(**from);
            else if (g >= level.spawnPoints.size())
                break;
            lg.enemy = std::clamp(*f.index, -1, LevelDocument::kEnemyKinds - 1);
            lg.count = std::clamp(*f.count, 0, LevelDocument::kMaxGroupCount);
            // The finite test has to come first, because std::clamp passes a NaN through
            // unchanged.
            lg.rate = std::isfinite(*f.rate) ? std::clamp(*f.rate, 0.f, LevelDocument::kMaxRate) : 0.5f;
            wave.groups.push_back(lg);
        }
        level.waves.push_back(std::move(wave));
    }
    return level;
}

// =============================================================================================
// [SECTION] applying
// =============================================================================================

Result<> LevelBoard::fits(const LevelDocument& level) const {
    // Goes through everything apply() relies on without changing the scene, so a refused level
    // leaves the editor as it was. The document's own check runs before the others because they
    // index by route and piece.
    if (!isEditor()) return Error{error_};
    if (Result<> sound = checkLevelDocument(level); !sound) return sound;
    if (level.cols != cols_ || level.rows != rows_)
        return Error{"the level's board is " + size(level.cols, level.rows) + " cells, this editor's is " + size(cols_, rows_)};
    // The victory comes with the start of the wave after the last one: one record more.
    if (level.waves.size() + 1 > spawner_->waves.size())
        return Error{"the level has " + std::to_string(level.waves.size()) + " waves, this editor plays at most " +
                     std::to_string(spawner_->waves.empty() ? 0 : spawner_->waves.size() - 1)};
    for (const LevelBuilding& b : level.buildings)
        if (!(build_->*templateOf(b.piece)))
            return Error{std::string("this editor has no template for the piece \"") + pieceName(b.piece) + "\""};
    bool anyWaypoint = false;
    for (int r = 1; r <= 3; ++r)
        if (!level.waypoints[static_cast<size_t>(r - 1)].empty()) {
            anyWaypoint = true;
            if (!routeParent(r)) return Error{"this editor has no route parent \"WayPoints" + std::to_string(r - 1) + "\""};
        }
    if (anyWaypoint && !build_->WayPointPrefab) return Error{"this editor has no waypoint template"};
    if (!level.spawnPoints.empty() && (!build_->SpawnPointPrefab || !spawnParent())) return Error{"this editor cannot place spawn points"};
    const auto* catalogue = scene_->findFirst<GameControllerScr>(true);
    // Without a catalogue the count is 0, so only groups with the enemy index -1 pass.
    const int enemies = catalogue ? static_cast<int>(catalogue->AllEnemies.size()) : 0;
    for (size_t w = 0; w < level.waves.size(); ++w)
        for (size_t g = 0; g < level.waves[w].groups.size(); ++g)
            if (level.waves[w].groups[g].enemy >= enemies)
                return Error{"waves[" + std::to_string(w) + "].groups[" + std::to_string(g) +
                             "].enemy: " + std::to_string(level.waves[w].groups[g].enemy) + " is not in this editor's catalogue of " +
                             std::to_string(enemies)};
    return {};
}

Result<> LevelBoard::apply(const LevelDocument& level) {
    // Both refusals come before the first change; past this point nothing is checked again, and
    // the cells and templates are used directly.
    if (Result<> fit = fits(level); !fit) return fit;
    if (!isEmpty()) return Error{"the board is not empty"};

    // Laid out as the player lays it: choose in the palette, press the cell.
    const TemplateRef chosenBefore = build_->_buildingToBuild;
    const int routeBefore = build_->_wayPointType;
    for (const LevelBuilding& b : level.buildings) {
        CellLevelEditorScr* cell = cellAt(b.at);
        build_->_buildingToBuild = build_->*templateOf(b.piece);
        cell->placeChosen();
        // One call for each 90 degrees, so a rotation of 270 turns the piece three times.
        for (int turn = 0; turn < b.rotation / 90; ++turn)
            cell->RotateBuilding();
    }
    // A flag may stand on a cell whose building was removed: such a cell once held one.
    build_->_buildingToBuild = build_->WayPointPrefab;
    for (int r = 1; r <= 3; ++r)
        for (CellPos at : level.waypoints[static_cast<size_t>(r - 1)]) {
            CellLevelEditorScr* cell = cellAt(at);
            cell->CanSpawnWayPoint = true;
            build_->_wayPointType = r;
            cell->placeChosen();
        }
    build_->_buildingToBuild = build_->SpawnPointPrefab;
    for (const LevelSpawnPoint& s : level.spawnPoints) {
        CellLevelEditorScr* cell = cellAt(s.at);
        // Lets the cell take a spawn point regardless of its building, as is done for waypoints
        // above.
        cell->CanSpawnSpawnPoint = true;
        build_->_wayPointType = s.route;
        cell->placeChosen();
    }
    // The loops above overwrote the palette's choice; it is restored so the player's selection
    // survives.
    build_->_buildingToBuild = chosenBefore;
    build_->_wayPointType = routeBefore;

    settings_->_energyCount = level.energy;
    settings_->_waveCount = static_cast<int>(level.waves.size());
    settings_->_liveCount = level.lives;
    settings_->UpdateText();

    // Must follow the placing of the spawn points: writeWaves() looks them up among the live
    // children and stores references to them.
    writeWaves(level);

    // The wave panel opens on the first wave: its working values and choices are that wave's.
    const auto& first = level.waves.front().groups;
    // A place without a group gets a default LevelGroup, which overwrites whatever the panel held
    // for it before.
    auto groupValue = [&](size_t g) { return g < first.size() ? first[g] : LevelGroup{}; };
    waves_->_enemyCountFirst = groupValue(0).count;
    waves_->_enemyCountSecond = groupValue(1).count;
    waves_->_enemyCountThird = groupValue(2).count;
    waves_->_spawnRateValueFirst = groupValue(0).rate;
    waves_->_spawnRateValueSecond = groupValue(1).rate;
    waves_->_spawnRateValueThird = groupValue(2).rate;
    for (size_t g = 0; g < waves_->_panels.size() && g < 3; ++g) {
        DropDownMenuScr* panel = waves_->_panels[g].get();
        if (!panel) continue;
        // A place without a group takes the spawn point of the same index, so its panel still gets
        // a fitting template. An empty result leaves the panel's template alone.
        if (TemplateRef t = groupEnemy(g < first.size() ? level.spawnOf(first[g], g) : static_cast<int>(g), g)) panel->Enemy = t;
        // The records are written above; the choice is only shown.
        panel->showChoice(groupValue(g).enemy + 1);
    }
    return {};
}

// Each group walks the route of the spawn point it starts from.
TemplateRef LevelBoard::groupEnemy(int spawn, size_t group) const {
    // The route's own template from GroupRouteScr has priority. If the spawn index is out of
    // range, or that route has no template, the template now on the group's panel is used, and
    // failing that an empty one.
    const std::vector<GameObject*> spawnPoints = liveChildren(spawnParent());
    const int route =
        spawn >= 0 && static_cast<size_t>(spawn) < spawnPoints.size() ? spawnPointRoute(*spawnPoints[static_cast<size_t>(spawn)]) : 0;
    const auto* routes = waves_->gameObject().getComponent<GroupRouteScr>();
    if (routes && route >= 1 && static_cast<size_t>(route) <= routes->RouteEnemies.size() &&
        routes->RouteEnemies[static_cast<size_t>(route - 1)])
        return routes->RouteEnemies[static_cast<size_t>(route - 1)];
    if (group < waves_->_panels.size())
        if (DropDownMenuScr* panel = waves_->_panels[group].get()) return panel->Enemy;
    return {};
}

// Writes the level's waves into the spawner's records, never past the end of either list. Records
// after the level's last wave keep their contents. All three groups of a record are written, so a
// group the level lacks is reset to defaults, with an empty template and start, instead of keeping
// old values.
void LevelBoard::writeWaves(const LevelDocument& level) {
    const std::vector<GameObject*> spawnPoints = liveChildren(spawnParent());
    for (size_t w = 0; w < level.waves.size() && w < spawner_->waves.size(); ++w) {
        Wave& record = spawner_->waves[w];
        for (size_t g = 0; g < 3; ++g) {
            GroupFields f = groupOf(record, g);
            const bool given = g < level.waves[w].groups.size();
            const LevelGroup lg = given ? level.waves[w].groups[g] : LevelGroup{};
            // A group starts at the spawn point of its place, or of the route it names.
            const int spawn = given ? level.spawnOf(lg, g) : -1;
            *f.index = lg.enemy;
            *f.enemy = lg.enemy >= 0 ? groupEnemy(spawn, g) : TemplateRef{};
            *f.count = lg.count;
            *f.rate = lg.rate;
            *f.start = spawn >= 0 && static_cast<size_t>(spawn) < spawnPoints.size() ? spawnPoints[static_cast<size_t>(spawn)]->ref()
                                                                                     : Ref<GameObject>{};
        }
    }
}

// The settings are sent before the panel is activated, so the battle manager has its numbers when
// the panel opens. From then on handedOver() is true and capture() reads from the manager.
void LevelBoard::handOver() {
    settings_->SendDataToGameManager();
    waves_->gameObject().setActive(true);
}

// Refuses an unplayable level before touching anything. It does not place pieces: the board must
// already hold the level, because writeWaves() links the groups to the spawn points standing
// there.
Result<> LevelBoard::launch(const LevelDocument& level) {
    if (Result<> playable = checkPlayable(level); !playable) return playable;
    // The draft keeps the level as launched, before the hand-over resets the settings' counters.
    if (auto* draft = scene_->findFirst<LevelDraftScr>(true)) draft->launching(level, panelWave());
    // Taken from the level again, since the counters may have changed since it was applied, and
    // SendDataToGameManager() passes on what they hold.
    settings_->_energyCount = level.energy;
    settings_->_waveCount = static_cast<int>(level.waves.size());
    settings_->_liveCount = level.lives;
    settings_->SendDataToGameManager();
    // The level played is the level given, whatever the wave panel stored with its Next.
    writeWaves(level);
    // The panel may not have its spawner yet at this point, so the reference is filled in before
    // launch(); an existing one is kept.
    if (!waves_->_enemySpawner) waves_->_enemySpawner = spawner_->gameObject().refTo(spawner_);
    waves_->launch();
    if (GameManagerScr* gm = GameManagerScr::Instance.get()) gm->UpdateText();
    return {};
}

} // namespace gh
