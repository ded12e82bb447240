/*
 * Turns pointer events and direct presses on one grid square into a dialog, and carries out what
 * is then decided: placing, upgrading or removing a tower. Press() clones the shop or the tower
 * panel under the canvas and hands it a reference to this cell, through which ShopItemScr later
 * calls BuildTower. A purchase is paid for in ShopItemScr::buy before BuildTower runs, while
 * UpgradeTower and DestroyTower book their own cost and refund on GameManagerScr. Destroyed
 * objects last until the end of the frame, so the checks for towers and dialogs look at
 * isDestroying() as well as at existence.
 */
#include "towers/CellScr.h"

#include "battle/BattleFeedbackScr.h"
#include "battle/GameManagerScr.h"
#include "core/PrefKeys.h"
#include "core/UnitTypes.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/TypeRegistry.h"
#include "towers/ShopScr.h"
#include "towers/TowerScr.h"
#include "towers/UpgradeOrDestroyTowerScr.h"

#include <array>
#include <span>

namespace gh {

namespace {

constexpr const char* kMonitorTemplate = "Prefabs/monitorMTF";

// Where the members of a response unit stand around the cell's centre, in placement order.
constexpr std::array<Vec2, 9> kSquadOf9{
    {{0.2f, 0}, {0.2f, -0.2f}, {0, -0.2f}, {-0.2f, -0.2f}, {-0.2f, 0}, {-0.2f, 0.2f}, {0, 0.2f}, {0.2f, 0.2f}, {0, 0}}};
// As in the pattern of nine, the centre comes last, so the member placed last stands in the middle
// of the cell.
constexpr std::array<Vec2, 5> kSquadOf5{{{0.2f, -0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, 0.2f}, {0, 0}}};
constexpr std::array<Vec2, 3> kSquadOf3{{{0.2f, -0.2f}, {-0.2f, -0.2f}, {0, 0}}};
// The largest squad the lobby hires (the 3 x 3 pattern); a stored size beyond it is taken as it.
constexpr int kLargestSquad = static_cast<int>(kSquadOf9.size());

// `member` must lie in 0 to squadSize - 1, because the tables are indexed without a check. Sizes
// without a pattern put each member on the centre. For example, member 1 of 5 stands at (-0.2,
// 0.2), while member 1 of 4 stands at (0, 0).
Vec2 memberOffset(int squadSize, int member) {
    switch (squadSize) {
    case 9:
        return kSquadOf9[static_cast<size_t>(member)];
    case 5:
        return kSquadOf5[static_cast<size_t>(member)];
    case 3:
        return kSquadOf3[static_cast<size_t>(member)];
    default:
        return {0, 0};
    }
}

// A dialog closed earlier in this frame does not count as open, so a cell can react again before
// the removal is carried out.
template <class T> bool anyOpen(Scene& scene) {
    for (T* c : scene.findAll<T>())
        if (!c->gameObject().isDestroying()) return true;
    return false;
}

} // namespace

// =============================================================================================
// [SECTION] queries
// =============================================================================================

bool CellScr::hasTower() const { return SelfTower && !SelfTower->isDestroying(); }

Vec3 CellScr::centre() const {
    // The battle tiles have their pivot on the top-left corner, so the square's middle is
    // found from what is drawn, not from the cell's origin.
    const Vec3 p = transform().position();
    auto* sr = gameObject().getComponent<SpriteRenderer>();
    if (!sr || !sr->sprite) return p;
    const Vec2 c = sr->bounds().center();
    // The depth stays that of the cell; BuildTower uses x and y alone and places its towers at z
    // 0.
    return {c.x, c.y, p.z};
}

// Looks through the whole scene, not at this cell's own dialog, so a shop opened from one cell
// also blocks hovering and presses on the others.
bool CellScr::isShopOrPanelOpen() const { return anyOpen<ShopScr>(scene()) || anyOpen<UpgradeOrDestroyTowerScr>(scene()); }

// Without a GameManagerScr the battle counts as running, so the cells still react.
bool CellScr::isBattleStopped() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    if (!gm) return false;
    // Defeat and victory set the pause flag too; their panels are checked as well, so a tap
    // under a result panel stays ignored even after Escape has let time run again.
    auto shown = [](const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); };
    return gm->gameIsPaused || shown(gm->gameoverMenu) || shown(gm->winMenu);
}

void CellScr::tint(Color c) {
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->color = c;
}

// =============================================================================================
// [SECTION] pointer
// =============================================================================================

void CellScr::onPointerEnter() {
    // Over a tower the cell takes DestroyColor, over an empty build cell CurrColor.
    if (IsLevelEditor || isGround || isBattleStopped() || isShopOrPanelOpen()) return;
    tint(hasTower() ? DestroyColor : CurrColor);
}

void CellScr::onPointerExit() {
    // While its shop is open the cell stays highlighted after the pointer leaves.
    // ShopScr::CloseShop clears IsShopping and restores the colour.
    if (!IsShopping) tint(BaseColor);
}

// The editor is served first, without the test for UI under the pointer. That test belongs here
// and not in Press(), which also serves the keyboard and pads, where the pointer's place means
// nothing.
void CellScr::onPointerDown() {
    if (IsLevelEditor) {
        handToEditor();
        return;
    }
    if (!engine().isPointerOverUI()) Press();
}

void CellScr::Press() {
    if (IsLevelEditor || isGround || isShopOrPanelOpen() || isBattleStopped()) return;
    // IsShopping is not set for a tower's panel, so there the highlight goes with the next pointer
    // exit; for a shop it lasts until the shop closes.
    tint(CurrColor);
    if (hasTower()) {
        if (TowerScr* tower = SelfTower->getComponent<TowerScr>(); tower && tower->spriteOfRange) tower->spriteOfRange->setActive(true);
        if (GameObject* panel = cloneUnderCanvas(UpgradeOrDestroyTower, "UpgradeOrDestroyTower")) {
            if (auto* p = panel->getComponent<UpgradeOrDestroyTowerScr>())
                p->selfCell = gameObject().refTo(this);
            else
                log().error("TOWERS: " + logBracket() + " the tower panel template has no UpgradeOrDestroyTowerScr");
        }
        return;
    }
    // Set before the shop is made and taken back below if that fails. A null `shop` has already
    // been logged by cloneUnderCanvas; a clone without ShopScr is logged and destroyed here, as it
    // would otherwise stay on the canvas and could not be closed through CloseShop.
    IsShopping = true;
    GameObject* shop = cloneUnderCanvas(ShopPref, "ShopPref");
    ShopScr* s = shop ? shop->getComponent<ShopScr>() : nullptr;
    if (!s) {
        if (shop) {
            log().error("TOWERS: " + logBracket() + " the shop template has no ShopScr");
            scene().destroy(*shop);
        }
        // Without a shop the cell must not stay marked as shopping.
        IsShopping = false;
        tint(BaseColor);
        return;
    }
    // ShopScr::start reads selfCell and lists nothing without it, so it must be set here, before
    // the shop starts.
    s->selfCell = gameObject().refTo(this);
}

// Climbs from this object through its parents and stops at the first component of that type name,
// whether or not it has the operation. If no such component is found, the press has no effect.
void CellScr::handToEditor() {
    // The editor's cell component lives in another subsystem; it is reached through its
    // registered operation so that battle scenes need no editor code.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (c->typeInfo().name == "CellLevelEditorScr") {
                if (const MethodInfo* m = c->typeInfo().findMethod("CustomOnMouseDown")) {
                    if (Result<json> called = m->invoke(*c, {}); !called) log().error("TOWERS: " + logBracket() + " " + called.error());
                }
                return;
            }
}

// Returns null after logging the reason, so callers need not report a null again. `field` serves
// the messages alone.
GameObject* CellScr::cloneUnderCanvas(const TemplateRef& tmpl, const char* field) {
    if (!tmpl) {
        log().error("TOWERS: " + logBracket() + " CellScr." + field + " is not set");
        return nullptr;
    }
    GameObject* canvas = scene().find("Canvas");
    if (!canvas) {
        log().error("TOWERS: " + logBracket() + " no active object \"Canvas\" to place " + field + " under");
        return nullptr;
    }
    return &scene().instantiate(*tmpl.root, canvas, false);
}

// =============================================================================================
// [SECTION] building
// =============================================================================================

void CellScr::DisableColorCurr() { tint(BaseColor); }

// Takes no payment and does not check for a tower already standing here; ShopItemScr::buy has
// charged the price and, for a response unit, cleared CanSpawnMTF before calling. An ordinary
// tower is placed once at the centre. A response unit gets one clone per hired member, and its
// monitor goes on the canvas.
void CellScr::BuildTower(const Tower& tower) {
    log().info("BUILDED");
    int squadSize = prefs().getInt(PrefKeys::CountOfBarrels, 0);
    if (squadSize > kLargestSquad) {
        // A damaged or edited store must not clone members without end.
        log().error("TOWERS: " + logBracket() + " stored squad size " + std::to_string(squadSize) + " is beyond the largest unit's " +
                    std::to_string(kLargestSquad) + "; " + std::to_string(kLargestSquad) + " placed");
        squadSize = kLargestSquad;
    }

    // The members share one parent under the cell, so DestroyTower can remove a whole squad by
    // destroying a single object.
    GameObject& parent = scene().createObject("TowerParent", &gameObject());
    TowerParent = parent.ref();
    const Vec3 at = centre();

    // Returns false when the template is not set, which lets the squad loop stop after one error
    // instead of logging one for each member.
    auto place = [&](Vec2 offset) -> bool {
        if (!TowerPref) {
            log().error("TOWERS: " + logBracket() + " CellScr.TowerPref is not set");
            return false;
        }
        GameObject& t = scene().instantiate(*TowerPref.root, &parent, false);
        // With the cell's centre at (3, 2), member 0 of a squad of nine lands at (3.2, 2).
        t.transform().setPosition({at.x + offset.x, at.y + offset.y, 0});
        if (auto* ts = t.getComponent<TowerScr>())
            ts->selfType = tower.type;
        else
            log().error("TOWERS: " + logBracket() + " the tower template has no TowerScr");
        // Each placement overwrites SelfTower, so for a squad it ends as the last member, the one
        // at the centre. Refunds and upgrades read their record from that member.
        SelfTower = t.ref();
        return true;
    };

    if (tower.type != TowerType::MTF_UNIT) {
        place({0, 0});
    } else {
        // A size of 0 or less places nobody; ShopItemScr::buy turns such a purchase down
        // beforehand.
        for (int k = 0; k < squadSize; ++k) {
            if (!place(memberOffset(squadSize, k))) break;
            log().info("true1");
            if (squadSize != 9) log().info("false");
        }
        // The monitor hangs under the canvas and not under TowerParent, so mtfMon is kept for
        // DestroyTower to remove it separately.
        if (TemplateRef monitor = resources().loadTemplate(kMonitorTemplate)) {
            if (GameObject* canvas = scene().find("Canvas"))
                mtfMon = scene().instantiate(*monitor.root, canvas, false).ref();
            else
                log().error("TOWERS: " + logBracket() + " no active object \"Canvas\" for the response unit's monitor");
        }
    }

    // The removal waits for the end of the frame, so the shop item that called this can still
    // finish its buy().
    for (ShopScr* shop : scene().findAll<ShopScr>())
        if (!shop->gameObject().isDestroying()) shop->CloseShop();
    tint(BaseColor);
    BattleFeedbackScr::cue(scene(), BattleFeedbackScr::Build);
}

// The refund depends on the tower: half the price by the tag "Tower" or for a response unit, the
// full token price by the tag "TowerVRK". A price of 100 gives back 50. Without a GameManagerScr
// the tower is still removed, but nothing is refunded.
void CellScr::DestroyTower() {
    if (!hasTower()) {
        log().info("TOWERS: " + logBracket() + " no tower to remove");
        return;
    }
    GameManagerScr* gm = GameManagerScr::Instance.get();
    TowerScr* ts = SelfTower->getComponent<TowerScr>();
    const Tower record = ts ? ts->selfTower : Tower{};
    const int type = ts ? ts->selfType : -1;
    if (gm) {
        if (SelfTower->compareTag("Tower")) gm->GameMoney += record.Price / 2;
        if (SelfTower->compareTag("TowerVRK")) gm->vrk489Token += record.vrkTokenPrice;
        if (type == TowerType::MTF_UNIT) {
            // buy() cleared this flag when the unit was bought; setting it again lets the shop
            // sell another one.
            gm->CanSpawnMTF = true;
            gm->GameMoney += record.Price / 2;
        }
    }
    if (type == TowerType::MTF_UNIT && mtfMon) {
        scene().destroy(*mtfMon);
        mtfMon.reset();
    }
    if (TowerParent) scene().destroy(*TowerParent);
    BattleFeedbackScr::cue(scene(), BattleFeedbackScr::Sell);
    // The cell is empty from now on, not only once the removal is done at the end of the frame.
    TowerParent.reset();
    SelfTower.reset();
}

// Costs half the price in the tower's record, rounded down: at a price of 75 it needs 37, and with
// 36 nothing happens.
void CellScr::UpgradeTower() {
    GameManagerScr* gm = GameManagerScr::Instance.get();
    TowerScr* ts = hasTower() ? SelfTower->getComponent<TowerScr>() : nullptr;
    if (!gm || !ts) return;
    // A tower at its upgrade limit has nothing left to buy.
    if (ts->upgradeCount == ts->endUpgradeCount) return;
    // Worked out before the upgrade, so the amount checked is the amount charged even if the
    // upgrade alters the record.
    const int half = ts->selfTower.Price / 2;
    if (gm->GameMoney < half) return;
    UpgradeOrDestroyTowerScr::UpgradeTowerUDTS(*SelfTower);
    log().info("UPGRADE");
    gm->GameMoney -= half;
    BattleFeedbackScr::cue(scene(), BattleFeedbackScr::Upgrade);
}

// The strings are the names under which fields and methods are looked up at run time, as
// handToEditor does with findMethod, so renaming a member here also changes what such callers must
// ask for.
void CellScr::describe(TypeBuilder<CellScr>& t) {
    t.field("isGround", &CellScr::isGround)
        .field("BaseColor", &CellScr::BaseColor)
        .field("CurrColor", &CellScr::CurrColor)
        .field("DestroyColor", &CellScr::DestroyColor)
        .field("ShopPref", &CellScr::ShopPref)
        .field("TowerPref", &CellScr::TowerPref)
        .field("UpgradeOrDestroyTower", &CellScr::UpgradeOrDestroyTower)
        .field("SelfTower", &CellScr::SelfTower)
        .field("IsShopping", &CellScr::IsShopping)
        .field("TowerParent", &CellScr::TowerParent)
        .field("mtfMon", &CellScr::mtfMon)
        .field("IsLevelEditor", &CellScr::IsLevelEditor)
        .method("DisableColorCurr", &CellScr::DisableColorCurr)
        .method("Press", &CellScr::Press)
        .method("DestroyTower", &CellScr::DestroyTower)
        .method("UpgradeTower", &CellScr::UpgradeTower);
}

} // namespace gh
