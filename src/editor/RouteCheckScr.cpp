/*
 * Keeps the marks and words of the route check in step with the board. Update calls Check, which
 * captures the board as a document and compares its text with looked_; only a difference leads to
 * a new search for leaks, then mark and say. The Trace methods all end in trace, which writes
 * waypoints to the board and then stores the board's new state as the last look. Thus looked_,
 * leaks_ and the two trace texts have to change together, before mark and say read them.
 */
#include "editor/RouteCheckScr.h"

#include "core/PrefKeys.h"
#include "editor/LevelBoard.h"
#include "runtime/GameObject.h"
#include "runtime/Prefs.h"
#include "runtime/Scene.h"
#include "runtime/Time.h"
#include "runtime/Transform.h"
#include "runtime/TypeRegistry.h"

#include <algorithm>

namespace gh {

namespace {

/// Stretches named in the box; the rest are counted.
constexpr size_t kNamedLeaks = 2;

} // namespace

// Read anew at each say, which is why a trace keeps its words in both languages.
bool RouteCheckScr::russian() const { return prefs().getString(PrefKeys::Language, "") == "Russian"; }

LevelBoard& RouteCheckScr::board() {
    if (!board_) board_.emplace(scene());
    return *board_;
}

// The launch locks the board: its marks go at once, not at the next look.
void RouteCheckScr::update() {
    // lastLook_ starts far in the past, so the first update looks at once. An empty looked_ keeps
    // a locked board from causing a Check in every frame.
    if (time().unscaledTime() - lastLook_ >= LookEvery || (!looked_.empty() && board().isLocked())) Check();
}

void RouteCheckScr::Check() {
    // Set before the early returns, so that a board which is no editor or is locked is also asked
    // again only after LookEvery.
    lastLook_ = time().unscaledTime();
    LevelBoard& board = this->board();
    if (!board.isEditor()) return;
    if (board.isLocked()) {
        // The battle of the board: its routes are what they are now.
        if (!looked_.empty()) {
            leaks_.clear();
            traced_.clear();
            tracedRussian_.clear();
            // The empty text makes this block run once per lock, and makes the first look after
            // unlocking read the board afresh.
            looked_.clear();
            mark(board);
            say();
        }
        return;
    }
    const LevelDocument level = board.capture();
    std::string text = writeLevelDocument(level);
    // An unchanged board keeps its marks and words; nothing is destroyed or laid again.
    if (text == looked_) return;
    // What a trace did is said until the player changes the board again.
    if (!looked_.empty()) {
        traced_.clear();
        tracedRussian_.clear();
    }
    looked_ = std::move(text);
    leaks_ = findRouteLeaks(level);
    // Both read leaks_, so they come after the search.
    mark(board);
    say();
}

void RouteCheckScr::mark(const LevelBoard& board) {
    // The old marks go before the prefab is tested, so without a prefab the board ends up with no
    // marks rather than outdated ones.
    for (const Ref<GameObject>& m : marks_)
        if (GameObject* o = m.get()) scene().destroy(*o);
    marks_.clear();
    if (!MarkPrefab) return;
    std::vector<CellPos> marked;
    for (const RouteLeak& leak : leaks_)
        for (CellPos c : leak.cells)
            if (std::find(marked.begin(), marked.end(), c) == marked.end()) {
                marked.push_back(c);
                GameObject& m = scene().instantiate(*MarkPrefab.root, &gameObject(), false);
                m.transform().setPosition(board.placeOf(c));
                marks_.push_back(m.ref());
            }
}

void RouteCheckScr::say() {
    const bool ru = russian();
    // The words of the last trace come first, then up to two leaks, then a count: five leaks give
    // two lines and "… and 3 more stretches".
    std::string words = ru ? tracedRussian_ : traced_;
    for (size_t i = 0; i < leaks_.size() && i < kNamedLeaks; ++i)
        words += (words.empty() ? "" : "\n") + describeLeak(leaks_[i], ru);
    if (leaks_.size() > kNamedLeaks) {
        const size_t more = leaks_.size() - kNamedLeaks;
        words += ru ? "\n\u2026 и ещё участков: " + std::to_string(more)
                    : "\n\u2026 and " + std::to_string(more) + " more stretch" + (more == 1 ? "" : "es");
    }
    if (Label* l = MessageText.get()) {
        l->text = words;
        // A refused trace keeps the warning colour even when no route leaks.
        l->color = leaks_.empty() && tracedAll_ ? DoneColor : WarnColor;
    }
    if (GameObject* box = MessageBox.get(); box && box->activeSelf() != !words.empty()) box->setActive(!words.empty());
    if (GameObject* b = TraceButton.get(); b && b->activeSelf() != !leaks_.empty()) b->setActive(!leaks_.empty());
}

// =============================================================================================
// [SECTION] tracing
// =============================================================================================

void RouteCheckScr::trace(const std::vector<int>& routes) {
    LevelBoard& board = this->board();
    if (!board.isEditor() || board.isLocked()) return;
    std::string english, russianText;
    tracedAll_ = true;
    // A refusal does not stop the loop: the other routes are still traced, and each route adds its
    // own line to both texts.
    for (int route : routes) {
        const RouteTrace t = traceRoute(board.capture(), route);
        const std::string r = std::to_string(route);
        std::string en, ru;
        if (t.waypoints) {
            board.replaceWaypoints(route, *t.waypoints);
            const size_t n = t.waypoints->size();
            en = "Route " + r + ": " + std::to_string(n) + (n == 1 ? " waypoint" : " waypoints") + " laid along its road";
            ru = "Маршрут " + r + ": точек маршрута по дороге \u2014 " + std::to_string(n);
        } else {
            en = t.why;
            ru = t.whyRussian;
            tracedAll_ = false;
        }
        english += (english.empty() ? "" : "\n") + en;
        russianText += (russianText.empty() ? "" : "\n") + ru;
    }
    // Captured again because the waypoints have just changed. If looked_ held the board from
    // before the trace, the next Check would see a difference and clear the words set here.
    const LevelDocument level = board.capture();
    looked_ = writeLevelDocument(level);
    leaks_ = findRouteLeaks(level);
    traced_ = std::move(english);
    tracedRussian_ = std::move(russianText);
    lastLook_ = time().unscaledTime();
    mark(board);
    say();
}

void RouteCheckScr::TraceRoute(int route) {
    // Other numbers are ignored, since a document holds waypoints for routes 1 to 3 only.
    if (route >= 1 && route <= 3) trace({route});
}

void RouteCheckScr::TraceLeaking() {
    // Brings leaks_ up to date first: the last look may be up to LookEvery old.
    Check();
    std::vector<int> routes;
    for (const RouteLeak& leak : leaks_)
        if (std::find(routes.begin(), routes.end(), leak.route) == routes.end()) routes.push_back(leak.route);
    trace(routes);
}

void RouteCheckScr::TraceMissing() {
    LevelBoard& board = this->board();
    if (!board.isEditor()) return;
    const LevelDocument level = board.capture();
    std::vector<int> routes;
    // Waypoint lists are indexed from 0, so route 1 is at index 0. A lock is left for trace to
    // test.
    for (const LevelSpawnPoint& s : level.spawnPoints)
        if (level.waypoints[static_cast<size_t>(s.route - 1)].empty()) routes.push_back(s.route);
    trace(routes);
}

void RouteCheckScr::describe(TypeBuilder<RouteCheckScr>& t) {
    t.field("MarkPrefab", &RouteCheckScr::MarkPrefab)
        .field("MessageBox", &RouteCheckScr::MessageBox)
        .field("MessageText", &RouteCheckScr::MessageText)
        .field("TraceButton", &RouteCheckScr::TraceButton)
        .field("LookEvery", &RouteCheckScr::LookEvery)
        .field("WarnColor", &RouteCheckScr::WarnColor)
        .field("DoneColor", &RouteCheckScr::DoneColor)
        .method("Check", &RouteCheckScr::Check)
        .method("TraceRoute", &RouteCheckScr::TraceRoute)
        .method("TraceLeaking", &RouteCheckScr::TraceLeaking)
        .method("TraceMissing", &RouteCheckScr::TraceMissing);
}

} // namespace gh
