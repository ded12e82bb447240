// The route contract: an enemy reads the children of "WayPoints" + its route number, in child
// order, once at its start.

#include "enemies/EnemyScr.h"
#include "support/HeadlessFixture.h"

#include <initializer_list>

namespace gh {
namespace {

// Route parents must exist before enemy() is called, because the enemy collects its points during
// the one frame run there.
class WaypointRouteTest : public test::HeadlessFixture {
protected:
    // The points become children in the order of the list, and that order is the path.
    GameObject& route(const std::string& name, std::initializer_list<const char*> points) {
        GameObject& parent = scene().createObject(name);
        for (const char* p : points)
            scene().createObject(p, &parent);
        return parent;
    }
    /// An enemy of this route, started on the next frame.
    EnemyScr& enemy(int wayType) {
        // The route number has to be set while the object is inactive; once started, the enemy has
        // already chosen its parent.
        GameObject& o = scene().createObject("Enemy");
        o.setActive(false);
        auto& e = o.addComponent<EnemyScr>();
        e._wayType = wayType;
        o.setActive(true);
        frames(1);
        return e;
    }
    static std::vector<std::string> names(const EnemyScr& e) {
        std::vector<std::string> out;
        // A reference whose object no longer exists is shown as "<gone>" instead of being
        // followed.
        for (auto& p : e._wayPoints)
            out.push_back(p ? p->name() : "<gone>");
        return out;
    }
};

// Route numbers count from zero, so the third route reads WayPoints2. WayPoints3 is there to catch
// a lookup that counts from one.
TEST_F(WaypointRouteTest, TheThirdRouteFollowsTheChildrenOfWayPoints2) {
    route("WayPoints3", {"Wrong"});
    route("WayPoints2", {"A", "B", "C"});
    EnemyScr& e = enemy(WayType::Third);
    ASSERT_TRUE(e.wayPointsParent);
    EXPECT_EQ(e.wayPointsParent->name(), "WayPoints2");
    EXPECT_EQ(names(e), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(WaypointRouteTest, EachEnemyKeepsThePointsItFoundAtItsStart) {
    GameObject& parent = route("WayPoints0", {"A", "B"});
    EnemyScr& early = enemy(WayType::First);
    // The children now run B, A and, with the next line, C. Only the enemy created afterwards may
    // see that order.
    parent.child(1)->setSiblingIndex(0);
    scene().createObject("C", &parent);
    EnemyScr& late = enemy(WayType::First);
    EXPECT_EQ(names(early), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(late), (std::vector<std::string>{"B", "A", "C"}));
}

// The lookup passes over an inactive parent, leaving the reference empty and the list without
// points instead of failing.
TEST_F(WaypointRouteTest, WithoutAnActiveParentTheRouteIsEmpty) {
    route("WayPoints1", {"A"}).setActive(false);
    EnemyScr& e = enemy(WayType::Second);
    EXPECT_FALSE(e.wayPointsParent);
    EXPECT_TRUE(e._wayPoints.empty());
}

} // namespace
} // namespace gh
