#pragma once
// The route check in the editor: while the player lays out the board, every cell that a route's
// enemies would cross off the road is marked on it, and the wave panel says which stretches
// leave the road (a warning: the level can still be played). Trace route lays a route's
// waypoints along its road, or says why it cannot.

#include "editor/LevelBoard.h"
#include "editor/RouteCheck.h"
#include "runtime/Component.h"
#include "runtime/Label.h"
#include "runtime/Ref.h"
#include "runtime/Resources.h"

#include <optional>
#include <string>
#include <vector>

namespace gh {

template <class T> class TypeBuilder;

class RouteCheckScr : public Component {
public:
    TemplateRef MarkPrefab;     // laid on each cell that a route crosses off the road
    Ref<GameObject> MessageBox; // the wave panel's box for the route check's words, shown while it has some
    Ref<Label> MessageText;
    Ref<GameObject> TraceButton;             // in the box while a route leaves the road: traces those routes
    float LookEvery = 0.25f;                 // seconds between two looks at the board
    Color WarnColor{1, 0.62f, 0.45f, 1};     // the words while a route leaves the road or a trace was refused
    Color DoneColor{0.96f, 0.97f, 0.98f, 1}; // the words when they only say what Trace route laid

    /// Looks at the board now: its marks and the words in the box.
    void Check();
    /// Lays the waypoints of route 1, 2 or 3 along its road (its old ones go), or says why not.
    void TraceRoute(int route);
    /// Traces every route that leaves the road.
    void TraceLeaking();
    /// Traces every route that has a spawn point and no waypoints.
    void TraceMissing();

    /// The stretches that leave the road, as the board stood at the last look.
    [[nodiscard]] const std::vector<RouteLeak>& leaks() const { return leaks_; }

    void update() override;
    static void describe(TypeBuilder<RouteCheckScr>& t);

private:
    [[nodiscard]] bool russian() const;
    [[nodiscard]] LevelBoard& board();
    void trace(const std::vector<int>& routes);
    void mark(const LevelBoard& board);
    void say();

    std::vector<RouteLeak> leaks_;
    std::optional<LevelBoard> board_;
    std::string looked_;                 // the board (as a document) at the last look
    std::string traced_, tracedRussian_; // what the last trace did, said until the board changes again
    bool tracedAll_ = true;              // the last trace laid waypoints on every route it was asked for
    std::vector<Ref<GameObject>> marks_;
    double lastLook_ = -1e9;
};

} // namespace gh
