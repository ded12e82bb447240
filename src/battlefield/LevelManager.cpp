/*
 * Builds a battlefield from a text of digits, one cell object per digit, as soon as the scene
 * starts. The level number gives the resource name, the text is split into rows, and each digit
 * picks a tile sprite that also decides whether the cell is road. Every cell is cloned from one
 * template, placed from the view's top-left corner and recorded in a table by row and column. The
 * camera must therefore stand at its starting place and size when the build runs. A fault in the
 * data is logged and ends the build, leaving the cells made so far in place.
 */
#include "battlefield/LevelManager.h"

#include "runtime/Camera.h"
#include "runtime/Engine.h"
#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/Scene.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"
#include "towers/CellScr.h"

#include <algorithm>
#include <limits>

namespace gh {

namespace {

// Level 3 gives "Level3Ground".
std::string levelFileName(int level) { return "Level" + std::to_string(level) + "Ground"; }

} // namespace

void LevelManager::start() { CreateLevel(); }

// Changes the number only; the new field appears when CreateLevel() next runs.
void LevelManager::IncrementLevel() {
    // Adding one to the largest int would be undefined behaviour, so the number stops there.
    if (whichLevel == std::numeric_limits<int>::max()) {
        log().error("LEVEL: " + logBracket() + " no level number after " + std::to_string(whichLevel) + "; the level stays " +
                    levelFileName(whichLevel));
        return;
    }
    ++whichLevel;
}

// Rows are separated by '!', not by line breaks: "01!23" gives "01" and "23", and a '!' at the end
// adds an empty last row. An empty result means that the resource was not found, since an empty
// text still gives one empty row.
std::vector<std::string> LevelManager::LoadLevelText(int i) {
    std::optional<std::string> text = resources().loadText(levelFileName(i));
    if (!text) return {};
    // Files saved on any system give the same rows: every kind of line break goes.
    std::string flat;
    flat.reserve(text->size());
    for (char c : *text)
        if (c != '\r' && c != '\n') flat.push_back(c);
    std::vector<std::string> rows;
    size_t from = 0;
    for (;;) {
        size_t bang = flat.find('!', from);
        if (bang == std::string::npos) {
            rows.push_back(flat.substr(from));
            break;
        }
        rows.push_back(flat.substr(from, bang - from));
        from = bang + 1;
    }
    return rows;
}

void LevelManager::CreateLevel() {
    const std::string file = levelFileName(whichLevel);
    Camera* camera = engine().mainCamera();
    if (!camera) {
        log().error("LEVEL: " + logBracket() + " no camera to place the cells of " + file + "; no cells built");
        return;
    }
    // The view's top-left corner; a view wider than the scene was made for (a phone's) shows
    // more at the right, and the field stays where the routes expect it.
    const Vec2 screen = engine().screenSize();
    // The narrower of the two shapes counts: a screen of shape 2.0 in a scene designed for 1.6 is
    // laid out with 1.6. A screen height of zero falls back to 16:9 instead of dividing by zero.
    const float aspect = std::min(screen.y > 0 ? screen.x / screen.y : 16.f / 9.f, scene().designAspect);
    const Vec3 at = camera->transform().position();
    // orthographicSize is half the view's height: a camera at (0, 0) with size 5 and shape 1.6
    // puts the corner at (-8, 5).
    const Vec3 corner{at.x - camera->orthographicSize * aspect, at.y + camera->orthographicSize, 0};

    std::vector<std::string> rows = LoadLevelText(whichLevel);
    if (rows.empty()) {
        log().error("LEVEL: " + logBracket() + " level file " + file + " not found; no cells built");
        return;
    }

    // A negative size becomes 0 and builds nothing; the upper bounds are those of the table that
    // CreateCell() fills.
    const int width = std::clamp(fieldWidth, 0, kMaxWidth);
    const int height = std::clamp(fieldHeight, 0, kMaxHeight);
    if (fieldWidth > kMaxWidth || fieldHeight > kMaxHeight)
        log().error("LEVEL: " + logBracket() + " " + file + " asks for " + std::to_string(fieldWidth) + " x " +
                    std::to_string(fieldHeight) + " cells; the grid is cut to " + std::to_string(width) + " x " + std::to_string(height));

    // Returns nothing, so that "return stop(...)" leaves CreateLevel() and both loops at once. The
    // row and column in the message count from 0.
    auto stop = [&](int x, int y, const std::string& why) {
        log().error("LEVEL: " + logBracket() + " " + file + " row " + std::to_string(y) + ", column " + std::to_string(x) + ": " + why +
                    "; the grid stops here");
    };
    for (int y = 0; y < height; ++y) {
        // Length is checked only as cells are reached, so a short file still yields its leading
        // cells, and surplus rows or columns are ignored.
        if (y >= static_cast<int>(rows.size())) return stop(0, y, "the file has only " + std::to_string(rows.size()) + " rows");
        const std::string& row = rows[static_cast<size_t>(y)];
        for (int x = 0; x < width; ++x) {
            if (x >= static_cast<int>(row.size())) return stop(x, y, "the row has only " + std::to_string(row.size()) + " columns");
            const char ch = row[static_cast<size_t>(x)];
            if (ch < '0' || ch > '9') return stop(x, y, "\"" + std::string(1, ch) + "\" is not a digit");
            const size_t digit = static_cast<size_t>(ch - '0');
            if (digit >= tileSpr.size()) return stop(x, y, "no tile sprite for digit " + std::to_string(digit));
            const SpriteRef& spr = tileSpr[digit];
            // A road cell is one whose sprite is one of the road sprites 1..5 (the very same
            // sprite, not a look-alike).
            bool road = false;
            // The search ends at the first match, so a short sprite list matters only if it runs
            // out before one. With three different sprites, digit 2 matches at k = 2 and is road,
            // while digit 0 reaches k = 3 and stops the grid. A digit outside 1 to 5 is road too
            // if its entry holds one of those sprites.
            for (size_t k = 1; k <= 5 && !road; ++k) {
                if (k >= tileSpr.size())
                    return stop(x, y,
                                "the tile sprites end at entry " + std::to_string(tileSpr.size() - 1) + ", before road sprite " +
                                    std::to_string(k));
                road = tileSpr[k] == spr;
            }
            if (!CreateCell(road, spr, x, y, corner)) return stop(x, y, "the cell could not be made");
        }
    }
}

bool LevelManager::CreateCell(bool isGround, const SpriteRef& spr, int x, int y, Vec3 corner) {
    if (!cellPref) {
        log().error("LEVEL: " + logBracket() + " no cell template (cellPref)");
        return false;
    }
    // Checked on the template before cloning, so a failure leaves no stray object in the scene and
    // the clone's components can be used below without a test.
    if (!cellPref.root->getComponent<SpriteRenderer>() || !cellPref.root->getComponent<CellScr>()) {
        log().error("LEVEL: " + logBracket() + " cell template " + cellPref.path + " needs a SpriteRenderer and a CellScr");
        return false;
    }
    if (x < 0 || x >= kMaxWidth || y < 0 || y >= kMaxHeight) {
        log().error("LEVEL: " + logBracket() + " no cell column " + std::to_string(x) + ", row " + std::to_string(y) + " in the " +
                    std::to_string(kMaxWidth) + " x " + std::to_string(kMaxHeight) + " table");
        return false;
    }
    GameObject& cell = scene().instantiate(*cellPref.root, cellParent.get(), false);
    auto* renderer = cell.getComponent<SpriteRenderer>();
    // The sprite goes in before the bounds are read, because the step between cells comes from the
    // size of this sprite and not the template's.
    renderer->sprite = spr;
    // Each cell steps by its own sprite's size, so tiles of other sizes give an irregular layout.
    const Vec2 size = renderer->bounds().size();
    // With the corner at (-8, 5) and a size of 0.8, column 3 of row 2 lands at (-5.6, 3.4); y
    // falls as rows go down.
    cell.transform().setPosition({corner.x + size.x * static_cast<float>(x), corner.y - size.y * static_cast<float>(y), 0});
    // A scene may have given the table in another shape; it is brought back to full size before
    // a cell goes in, so no write lands outside it.
    if (allCells.size() < kMaxHeight) allCells.resize(kMaxHeight);
    std::vector<Ref<GameObject>>& row = allCells[static_cast<size_t>(y)];
    if (row.size() < kMaxWidth) row.resize(kMaxWidth);
    // The table is indexed row first: allCells[y][x].
    row[static_cast<size_t>(x)] = cell.ref();
    // Only ever set to true here; a cell that is not road keeps the template's value.
    if (isGround) cell.getComponent<CellScr>()->isGround = true;
    return true;
}

void LevelManager::describe(TypeBuilder<LevelManager>& t) {
    t.field("whichLevel", &LevelManager::whichLevel)
        .field("fieldWidth", &LevelManager::fieldWidth)
        .field("fieldHeight", &LevelManager::fieldHeight)
        .field("cellPref", &LevelManager::cellPref)
        .field("cellParent", &LevelManager::cellParent)
        .field("tileSpr", &LevelManager::tileSpr)
        .field("allCells", &LevelManager::allCells)
        .method("CreateLevel", &LevelManager::CreateLevel)
        .method("IncrementLevel", &LevelManager::IncrementLevel)
        .method("LoadLevelText", &LevelManager::LoadLevelText);
}

} // namespace gh
