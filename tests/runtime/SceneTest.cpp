// Scene order of searches, references to removed objects, deferred removal.

#include "Probe.h"
#include "support/HeadlessFixture.h"

#include "runtime/Scene.h"

#include <cmath>
#include <functional>
#include <map>

namespace gh::test {
namespace {

// Builds small trees of objects in a headless scene and checks what a game can observe of them:
// the order that searches and updates follow, world placement under moving parents, and when
// removed objects vanish from searches and references. Objects carry a Probe whose label stands
// for the object, so results are compared as lists of labels, and callbacks are read back from a
// trace of "label:event" lines. The trace is cleared before each test, and again where a test
// wants one stretch of frames alone. Removal is only asked for by destroy(), so tests run a frame
// before they look for its effects.
class SceneTest : public HeadlessFixture {
public:
    using HeadlessFixture::frames;
    using HeadlessFixture::scene;

    void SetUp() override {
        registerProbeTypes();
        clearTrace();
    }

    /// A probe on an object tagged "Probe"; every object shares the name "Same".
    Probe& make(const std::string& label, GameObject* parent = nullptr) {
        // With one name for all, find("Same") has to pick by scene order, so its answer can be
        // held against the first expected label.
        Probe& p = addProbe(scene(), "Same", label, parent);
        p.gameObject().setTag("Probe");
        return p;
    }

    // Returns labels and not pointers, so an expected order can be written as literals and a
    // mismatch prints readably.
    std::vector<std::string> byType() {
        std::vector<std::string> out;
        for (Probe* p : scene().findAll<Probe>())
            out.push_back(p->label);
        return out;
    }
    std::vector<std::string> byTag() {
        std::vector<std::string> out;
        // Each object tagged "Probe" must carry a Probe, because the component is dereferenced
        // without a check.
        for (GameObject* o : scene().findWithTag("Probe"))
            out.push_back(o->getComponent<Probe>()->label);
        return out;
    }
    std::vector<std::string> byForEach() {
        std::vector<std::string> out;
        scene().forEach<Probe>([&](Probe& p) { out.push_back(p.label); });
        return out;
    }
};

struct OrderCase {
    const char* name;
    // Builds on the roots a (children a1, a2), m (child m1) and z, after a first search.
    std::function<void(SceneTest&, std::map<std::string, Probe*>&)> change;
    // Must not be empty: front() is read from it, and its size tells how many update lines make up
    // one round.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SceneOrderTest : public SceneTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SceneOrderTest, SearchesByTypeTagAndNameFollowDepthFirstPreOrder) {
    std::map<std::string, Probe*> p;
    // Creation order is a, m, z, a1, m1, a2, which differs on purpose from the depth-first order
    // a, a1, a2, m, m1, z. A search that answered in creation order would fail at once.
    p["a"] = &make("a");
    p["m"] = &make("m");
    p["z"] = &make("z");
    p["a1"] = &make("a1", &p["a"]->gameObject());
    p["m1"] = &make("m1", &p["m"]->gameObject());
    p["a2"] = &make("a2", &p["a"]->gameObject());
    // Search once first, so that the change meets indexes that were already sorted.
    ASSERT_EQ(byType(), (std::vector<std::string>{"a", "a1", "a2", "m", "m1", "z"}));
    // Besides comparing the two, this runs the tag search once, so that its index too has been
    // used before the change.
    ASSERT_EQ(byTag(), byType());

    // The change may destroy probes, which leaves their pointers in the map dangling, so the map
    // is not read after this call. Inside a change only the six labels above may be looked up:
    // operator[] would insert a null pointer for another one.
    GetParam().change(*this, p);

    EXPECT_EQ(byType(), GetParam().expected);
    EXPECT_EQ(byTag(), GetParam().expected);
    EXPECT_EQ(byForEach(), GetParam().expected);
    EXPECT_EQ(scene().find("Same")->getComponent<Probe>()->label, GetParam().expected.front());
    EXPECT_EQ(scene().findFirst<Probe>()->label, GetParam().expected.front());

    // The engine's own walks go the same way: a frame's updates, and each fixed step.
    clearTrace();
    // Several frames give several rounds of lines, and the loop below keeps just the first
    // expected.size() of each kind. With six live probes, the first six update lines are kept and
    // those of later frames are dropped.
    frames(3);
    std::vector<std::string> updated, stepped;
    for (const std::string& line : traceOf("")) {
        // Each trace line has to contain a colon; with npos as the start, compare() would throw
        // std::out_of_range.
        size_t colon = line.find(':');
        // The whole tail from the colon is compared, so "a1:update" matches with the colon at 2
        // and yields "a1", while "a1:fixedUpdate" does not match here.
        if (line.compare(colon, std::string::npos, ":update") == 0 && updated.size() < GetParam().expected.size())
            updated.push_back(line.substr(0, colon));
        if (line.compare(colon, std::string::npos, ":fixedUpdate") == 0 && stepped.size() < GetParam().expected.size())
            stepped.push_back(line.substr(0, colon));
    }
    EXPECT_EQ(updated, GetParam().expected);
    EXPECT_EQ(stepped, GetParam().expected);
}

// The case name becomes part of the test name, so it must be unique in this list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, SceneOrderTest,
    ::testing::
        Values(OrderCase{"Unchanged", [](SceneTest&, auto&) {}, {"a", "a1", "a2", "m", "m1", "z"}},
               OrderCase{"ChildAddedToAnEarlierObject",
                         [](SceneTest& t, auto& p) { t.make("a3", &p["a"]->gameObject()); },
                         {"a", "a1", "a2", "a3", "m", "m1", "z"}},
               OrderCase{"CloneUnderAMiddleObject",
                         [](SceneTest& t, auto& p) {
                             GameObject& tmpl = p["z"]->gameObject();
                             // The copy becomes the last child of m, behind m1 and ahead of the
                             // root z. It also keeps the tag of its source, or the search by tag
                             // would miss it.
                             GameObject& clone = t.scene().instantiate(tmpl, &p["m"]->gameObject());
                             // The copy starts with the label "z" of its source and needs its own
                             // to be told apart in the results.
                             clone.getComponent<Probe>()->label = "clone";
                         },
                         {"a", "a1", "a2", "m", "m1", "clone", "z"}},
               OrderCase{"CloneOfASubtreeAsRoot",
                         [](SceneTest& t, auto& p) {
                             // Without a parent the copy goes behind the last root, and its
                             // children keep the order of the source: child(0) is the copy of a1,
                             // child(1) that of a2.
                             GameObject& clone = t.scene().instantiate(p["a"]->gameObject());
                             clone.getComponent<Probe>()->label = "copy";
                             clone.child(0)->getComponent<Probe>()->label = "copy1";
                             clone.child(1)->getComponent<Probe>()->label = "copy2";
                         },
                         {"a", "a1", "a2", "m", "m1", "z", "copy", "copy1", "copy2"}},
               OrderCase{"RootMovedUnderAnEarlierObject",
                         [](SceneTest&, auto& p) { p["z"]->gameObject().setParent(&p["a"]->gameObject()); },
                         {"a", "a1", "a2", "z", "m", "m1"}},
               OrderCase{"ChildMovedToTheRoots",
                         [](SceneTest&, auto& p) { p["a1"]->gameObject().setParent(nullptr); },
                         {"a", "a2", "m", "m1", "z", "a1"}},
               OrderCase{"SiblingMovedToTheFront",
                         [](SceneTest&, auto& p) { p["a2"]->gameObject().setSiblingIndex(0); },
                         {"a", "a2", "a1", "m", "m1", "z"}},
               OrderCase{"RootMovedToTheFront",
                         [](SceneTest&, auto& p) { p["z"]->gameObject().setSiblingIndex(0); },
                         {"z", "a", "a1", "a2", "m", "m1"}},
               OrderCase{"MoveThenAdd",
                         [](SceneTest& t, auto& p) {
                             // Two changes with no search between them: m2 has to land behind m1
                             // in the new order, where m's tree already stands ahead of a.
                             p["m"]->gameObject().setSiblingIndex(0);
                             t.make("m2", &p["m"]->gameObject());
                         },
                         {"m", "m1", "m2", "a", "a1", "a2", "z"}},
               OrderCase{"InactiveObjectsAreLeftOut",
                         [](SceneTest&, auto& p) {
                             p["a"]->gameObject().setActive(false); // and its children with it
                             // Only the child is switched off here, so m itself must stay in the
                             // results.
                             p["m1"]->gameObject().setActive(false);
                         },
                         {"m", "z"}},
               OrderCase{"RemovedObjectsLeaveTheIndexes",
                         [](SceneTest& t, auto& p) {
                             // m1 is not named but goes with its parent. The frame that follows
                             // carries out the removal.
                             t.scene().destroy(p["m"]->gameObject());
                             t.frames(1);
                         },
                         {"a", "a1", "a2", "z"}},
               OrderCase{"ChildAddedToTheLastRoot",
                         [](SceneTest& t, auto& p) { t.make("z1", &p["z"]->gameObject()); },
                         {"a", "a1", "a2", "m", "m1", "z", "z1"}},
               OrderCase{
                   "RemovalsThenClonesAtTheEnd",
                   [](SceneTest& t, auto& p) {
                       // Takes one object out from among a's children and one whole tree from
                       // between the roots, so the clones below are appended to indexes that have
                       // just shrunk.
                       t.scene().destroy(p["a1"]->gameObject());
                       t.scene().destroy(p["m"]->gameObject());
                       t.frames(1);
                       GameObject& clone = t.scene().instantiate(p["a"]->gameObject());
                       clone.getComponent<Probe>()->label = "copy";
                       // With a1 gone, a has a single child left, so child(0) is the copy of a2.
                       clone.child(0)->getComponent<Probe>()->label = "copy2";
                       t.make("last");
                   },
                   {"a", "a2", "z", "copy", "copy2", "last"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, WorldPlacementSetUnderParentsIsKeptAndASetThatChangesNothingTellsNoCache) {
    // Compares x and y only, within 0.0001; z plays no part in these checks.
    auto near = [](Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; };
    GameObject& root = scene().createObject("Root");
    GameObject& left = scene().createObject("Left", &root);
    GameObject& right = scene().createObject("Right", &root);
    left.transform().setLocalPosition({1, 0, 0});
    left.transform().setLocalRotation(90);
    right.transform().setLocalPosition({-5, 2, 0});
    right.transform().setLocalScale({2, 2, 1});
    GameObject& unit = scene().createObject("Unit", &left);
    Transform& t = unit.transform();
    // Watched before the epoch is read, so that a needless notice would show in placementEpoch()
    // and not just in the object's own stamp.
    t.watch();

    const Vec3 post{3, 4, 0};
    // Left stands at (1, 0) turned by 90 degrees, so the offset (2, 4) is turned back and the
    // local position becomes (4, -2).
    t.setPosition(post);
    EXPECT_TRUE(near(t.position(), post));
    // Read after the first placement, so the comparison below covers only the three repeated sets.
    const std::uint64_t stamp = t.stamp(), epoch = scene().placementEpoch();
    t.setPosition(post); // standing still: nothing changes, no cache is told
    // The angle read is a world angle, so setting it back passes through the parent's 90 degrees
    // and must still come out as no change.
    t.setRotation(t.rotation());
    t.setLocalScale(t.localScale());
    EXPECT_EQ(t.stamp(), stamp);
    EXPECT_EQ(scene().placementEpoch(), epoch);

    // The parents move: the same world point is a new local one.
    root.transform().setLocalPosition({0, 1, 0});
    // Left now stands at (1, 1), so the local position has to become (3, -2). Skipping the call
    // because the same point was asked for before would leave the unit at (3, 5).
    t.setPosition(post);
    EXPECT_TRUE(near(t.position(), post));
    // Under another parent whose chain shares the newest version (the root moved last).
    unit.setParent(&right, false);
    // Right stands at (-5, 3) with scale 2. The local (3, -2) left over from Left would put the
    // unit at (-5 + 6, 3 - 4) = (1, -1).
    t.setPosition(post);
    EXPECT_TRUE(near(t.position(), post));
    EXPECT_TRUE(near(t.localPosition(), {4, 0.5f, 0})); // (3 - -5) / 2, (4 - 3) / 2

    // A change in sign only is a change.
    t.setLocalPosition({0, 0, 0});
    const std::uint64_t before = t.stamp();
    // -0.f == 0.f holds, so a setter that compared by value would drop this call; the sign bit has
    // to count.
    t.setLocalPosition({-0.f, 0, 0});
    EXPECT_NE(t.stamp(), before);
    EXPECT_TRUE(std::signbit(t.localPosition().x));
}

TEST_F(SceneTest, TurnTowardADirectionIsTheTurnSetAtOnceBitForBit) {
    // Each pair: one object turned toward the direction (worked out when read), a twin turned
    // by setRotation() at the same moment; a child of each shows the turn in its position.
    struct Case {
        const char* what;
        // The offset is in degrees and is added to the angle of the direction.
        float dx, dy, offset;
        float parentTurn; // of the common parent; a parent turning later must not count
    };
    // The last two directions have no length. std::atan2 then gives 0 or -0 and does not fail, so
    // the world turn is the offset alone.
    const Case cases[] = {
        {"root, east", 1, 0, -270, 0},
        {"a slanted step", 0.0313f, -0.4871f, -270, 0},
        {"under a turned parent", -2, 1, -90, 33.3f},
        {"no direction", 0, 0, -270, 12},
        {"straight down", 0, -0.f, 0, -45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = scene().createObject("Parent");
        parent.transform().setLocalRotation(c.parentTurn);
        // A parentTurn of 0 also means no parent: the pair are then roots, and the parent's later
        // turn cannot touch them.
        GameObject& lazy = scene().createObject("Lazy", c.parentTurn != 0 ? &parent : nullptr);
        GameObject& eager = scene().createObject("Eager", c.parentTurn != 0 ? &parent : nullptr);
        // The child sits 0.4 away from the centre, so a wrong turn of its parent shows up as a
        // wrong world position.
        for (GameObject* o : {&lazy, &eager})
            scene().createObject("Child", o).transform().setLocalPosition({0, 0.4f, 0});
        lazy.transform().setRotationToward(c.dx, c.dy, c.offset);
        eager.transform().setRotation(std::atan2(c.dy, c.dx) * kRadToDeg + c.offset);
        // Nothing may read the lazy object's rotation before this line, or the turn would be
        // worked out early and the case would prove nothing. For (-2, 1) with offset -90 the world
        // turn is about 63.4, so the local one is about 30.1 under 33.3 degrees; using the later
        // 43.3 would give about 20.1.
        parent.transform().setLocalRotation(c.parentTurn + 10); // after the turn: both keep their local one
        // Bits are compared because float equality would take 0 and -0 for the same value.
        EXPECT_EQ(bitCast<std::uint32_t>(lazy.transform().localRotation()), bitCast<std::uint32_t>(eager.transform().localRotation()));
        EXPECT_EQ(bitCast<std::uint32_t>(lazy.transform().rotation()), bitCast<std::uint32_t>(eager.transform().rotation()));
        EXPECT_EQ(lazy.child(0)->transform().position(), eager.child(0)->transform().position());
        // Under a parent the pair is already going with it, and the two calls below are repeats,
        // which destroy() allows. As roots they need their own calls. The frame then clears the
        // scene for the next case.
        scene().destroy(parent);
        scene().destroy(lazy);
        scene().destroy(eager);
        frames(1);
    }
}

TEST_F(SceneTest, EachWatcherIsToldOfTheChangesItsCacheReads) {
    GameObject& route = scene().createObject("Route");
    GameObject& point = scene().createObject("Point", &route);
    GameObject& walker = scene().createObject("Walker");
    // Changes to landmarks are read from landmarkEpoch() and those to an object's own position
    // from placementEpoch(), so each kind of watcher is checked against its own counter.
    point.transform().watch(Transform::Watcher::Landmark);
    route.transform().watch(Transform::Watcher::Landmark);
    walker.transform().watch(Transform::Watcher::OwnPosition);
    auto placement = [&] { return scene().placementEpoch(); };
    auto landmarks = [&] { return scene().landmarkEpoch(); };

    std::uint64_t before = placement();
    walker.transform().setRotationToward(1, 1, 0); // its own turn leaves its position as it was
    walker.transform().setLocalRotation(40);
    walker.transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(placement(), before);
    walker.transform().setPosition({1, 2, 0});
    EXPECT_NE(placement(), before);
    // The baseline is read again so that the next check covers the change of parent alone.
    before = placement();
    // Nothing has moved Route yet, so it is the new parent itself that has to count as a change.
    walker.setParent(&route, true);
    EXPECT_NE(placement(), before);

    before = landmarks();
    route.transform().setLocalRotation(15); // turns the point about the route's origin
    EXPECT_NE(landmarks(), before);
    before = landmarks();
    // No frame is run before the check: the epoch must move when removal is asked for, not when it
    // is carried out.
    scene().destroy(route); // asked for: the point is on its way out from now on
    EXPECT_NE(landmarks(), before);
}

TEST_F(SceneTest, SearchesByTypeAreByExactTypeAndCanIncludeInactiveObjects) {
    make("p");
    auto& o = scene().createObject("other");
    o.addComponent<OtherProbe>().label = "o";
    make("hidden").gameObject().setActive(false);
    // The object stays active here and only the component is off, which also keeps it out of the
    // default search.
    make("disabled").enabled = false;
    EXPECT_EQ(byType(), (std::vector<std::string>{"p"}));
    ASSERT_EQ(scene().findAll<OtherProbe>().size(), 1u);
    // The three are p, hidden and disabled. The OtherProbe stays out even with inactive objects
    // included, since the type has to match exactly.
    EXPECT_EQ(scene().findAll<Probe>(true).size(), 3u);
    EXPECT_EQ(o.getComponent<Probe>()->label, "o"); // on an object, a derived type matches
}

TEST_F(SceneTest, TagChangedAtRunTimeMovesTheObjectBetweenTagSearchesInSceneOrder) {
    Probe& a = make("a");
    Probe& b = make("b");
    Probe& c = make("c");
    ASSERT_EQ(byTag(), (std::vector<std::string>{"a", "b", "c"}));
    // b is retagged before a, so a list in order of tagging would begin with b; the check on
    // element 0 expects a.
    b.gameObject().setTag("Enemy");
    a.gameObject().setTag("Enemy");
    EXPECT_EQ(byTag(), (std::vector<std::string>{"c"}));
    ASSERT_EQ(scene().findWithTag("Enemy").size(), 2u);
    EXPECT_EQ(scene().findWithTag("Enemy")[0], &a.gameObject());
    // Coming back to the tag, a must take its place ahead of c and not be appended behind it.
    a.gameObject().setTag("Probe");
    EXPECT_EQ(byTag(), (std::vector<std::string>{"a", "c"}));
    scene().destroy(b.gameObject());
    frames(1);
    EXPECT_TRUE(scene().findWithTag("Enemy").empty());
    EXPECT_TRUE(scene().findWithTag("Nobody").empty());
    (void)c;
}

TEST_F(SceneTest, FindByNameSkipsInactiveObjectsAndFindByPathDoesNot) {
    auto& menu = scene().createObject("Canvas");
    auto& pause = scene().createObject("PauseMenu", &menu);
    scene().createObject("Resume", &pause);
    pause.setActive(false);
    EXPECT_EQ(scene().find("PauseMenu"), nullptr);
    // find() takes a path as well, but still leaves out inactive objects, unlike findByPath().
    EXPECT_EQ(scene().find("Canvas/PauseMenu"), nullptr);
    EXPECT_EQ(scene().findByPath("Canvas/PauseMenu"), &pause);
    EXPECT_EQ(scene().findByPath("Canvas/PauseMenu/Resume")->name(), "Resume");
    EXPECT_EQ(scene().findByPath("Canvas/Nothing"), nullptr);
    EXPECT_EQ(scene().findWithTag("Untagged").size(), 1u); // only the active Canvas
}

// The tree's bookkeeping is the scene's: an object, a component and a scene open no setter of
// it to game code (a game or a test changes the tree through setParent, addChild, adopt, destroy).
// clang-format off
template <class O>
concept OpensObjectBookkeeping =
    requires(O& o) { o.childList(); } || requires(O& o) { o.setParentRaw(nullptr); } ||
    requires(O& o) { o.setScene(nullptr, nullptr); } || requires(O& o) { o.clearLife(); } ||
    requires(O& o) { o.markDestroying(); } || requires(O& o) { o.markRemoved(); } ||
    requires(O& o) { o.refreshActive(true); } || requires(O& o) { o.order; } || requires(O& o) { o.order_; };
// Each requires clause is false when the call does not compile from here, be it private or absent,
// and one that compiles is enough to make the concept true and stop the build. A renamed or new
// bookkeeping member has to be entered in these lists, as an outdated name passes unnoticed.
template <class C>
concept OpensComponentBookkeeping =
    requires(C& c, GameObject& o) { c.attach(o); } || requires(C& c) { c.markAwake(); } ||
    requires(C& c) { c.markStarted(); } || requires(C& c) { c.markRemoved(); } ||
    requires(C& c) { c.setPhases(true, true); } || requires(C& c) { c.markScheduled(); };
template <class S>
concept OpensSceneBookkeeping =
    requires(S& s) { s.rootList(); } || requires(S& s) { s.structureChanged(true); } ||
    requires(S& s, GameObject& o) { s.onActiveChanged(o, true); } || requires(S& s, Component& c) { s.onComponentAdded(c); };
// clang-format on
static_assert(!OpensObjectBookkeeping<GameObject>);
// Checked on a component type as game code would derive it, and from outside the class.
static_assert(!OpensComponentBookkeeping<Probe>);
static_assert(!OpensSceneBookkeeping<Scene>);

TEST_F(SceneTest, AChildAddedInCodeTakesItsPlaceInTheTree) {
    // Outside a scene (a template made in code): linked, its active flags following the parent's.
    auto tmpl = std::make_unique<GameObject>("Template");
    // Switched off before the part is added, so the part has to take on its parent's state at the
    // moment of joining.
    tmpl->setActive(false);
    auto part = std::make_unique<GameObject>("Part");
    part->addComponent<Probe>().label = "part";
    // Ownership passes to the template and the unique_ptr is left empty, so the part is reached
    // through the returned reference from here on.
    GameObject& placed = tmpl->addChild(std::move(part));
    EXPECT_EQ(placed.parent(), tmpl.get());
    EXPECT_EQ(tmpl->findByPath("Part"), &placed);
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_FALSE(placed.activeInHierarchy());
    tmpl->setActive(true);
    EXPECT_TRUE(placed.activeInHierarchy());
    // Being active is not enough to wake: the template is in no scene.
    EXPECT_FALSE(traced("part:awake"));

    // Its copies carry the child; in a scene, a child added is taken in and awoken at once.
    GameObject& copy = scene().instantiate(*tmpl);
    ASSERT_NE(copy.findByPath("Part"), nullptr);
    // One awake for two parts: the copy's woke, the template's did not.
    EXPECT_EQ(countOf("part:awake"), 1);
    auto late = std::make_unique<GameObject>("Late");
    late->addComponent<Probe>().label = "late";
    GameObject& added = copy.addChild(std::move(late));
    EXPECT_EQ(added.scene(), &scene());
    EXPECT_TRUE(traced("late:awake"));
    // Counts the copy's part and the late one; the template's part is not in the scene and must
    // not be found.
    EXPECT_EQ(scene().findAll<Probe>().size(), 2u);
}

TEST_F(SceneTest, ObjectsOfATemplateCannotBeMovedIntoOrOutOfTheScene) {
    auto tmpl = std::make_unique<GameObject>("Template");
    GameObject* partPtr = &tmpl->addChild(std::make_unique<GameObject>("Part"));
    GameObject& live = scene().createObject("Live");

    // Neither in a scene nor under a parent, the template has no list of siblings to move in, so
    // the call must do nothing.
    tmpl->setSiblingIndex(3);
    // The unique_ptr in this test owns the template, while the scene owns its live objects. Each
    // of these moves would mix the two owners, so each must be refused and leave both trees as
    // they were.
    tmpl->setParent(&live);
    partPtr->setParent(nullptr);
    partPtr->setParent(&live);
    live.setParent(partPtr);
    EXPECT_EQ(tmpl->parent(), nullptr);
    EXPECT_EQ(partPtr->parent(), tmpl.get());
    EXPECT_EQ(live.parent(), nullptr);
    EXPECT_EQ(live.childCount(), 0u);
    EXPECT_EQ(scene().roots().size(), 1u);
}

TEST_F(SceneTest, DuplicateNamesGetNumberedPathsThatResolveBack) {
    auto& parent = scene().createObject("Cells");
    scene().createObject("Cell", &parent);
    auto& second = scene().createObject("Cell", &parent);
    // The number counts earlier siblings of the same name, so the second "Cell" gets #1.
    EXPECT_EQ(second.path(), "Cells/Cell#1");
    EXPECT_EQ(scene().findByPath("Cells/Cell#1"), &second);
}

TEST_F(SceneTest, LogLinesNameAnObjectByItsSceneAndPathAndATemplatePartByItsPathAlone) {
    auto& parent = scene().createObject("Cells");
    scene().createObject("Cell", &parent);
    Probe& probe = addProbe(scene(), "Cell", "second", &parent);
    EXPECT_EQ(probe.logBracket(), "[" + scene().name() + " / Cells/Cell#1]");
    auto tmpl = std::make_unique<GameObject>("Template");
    EXPECT_EQ(tmpl->logBracket(), "[Template]");
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesThenCompareEqualToNone) {
    Probe& root = make("root");
    Probe& child = make("child", &root.gameObject());
    Ref<GameObject> rootRef = root.gameObject().ref();
    Ref<Probe> childRef = child.gameObject().refTo(&child);
    // Copied while the object is still there, to show that a copy loses its target together with
    // the reference it came from.
    Ref<Probe> copyOfRef = childRef;

    bool presentDuringUpdate = false;
    bool destroyingSeen = false;
    Probe& killer = make("killer");
    killer.onUpdate = [&](Probe& self) {
        // The count already stands at 1 in the first call, so the destruction is asked for once,
        // in the first frame.
        if (self.updates != 1) return;
        self.scene().destroy(root.gameObject());
        // Still there for the rest of the frame, but on its way out.
        presentDuringUpdate = rootRef != nullptr && self.scene().findByPath("Same") == &root.gameObject();
        // Only root was asked to go; its child must count as being destroyed from the same moment.
        destroyingSeen = childRef->gameObject().isDestroying();
    };
    frames(1);
    EXPECT_TRUE(presentDuringUpdate);
    EXPECT_TRUE(destroyingSeen);
    EXPECT_TRUE(rootRef == nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(copyOfRef.get(), nullptr);
    EXPECT_EQ(countOf("root:onDestroy"), 1);
    EXPECT_EQ(countOf("child:onDestroy"), 1);
    EXPECT_EQ(scene().findByPath("Same"), &killer.gameObject());
}

TEST_F(SceneTest, RemovalsAtTheEndInTheMiddleAndAfterAReorderLeaveEverySearchInSceneOrder) {
    // Every index loses what goes and keeps the order of the rest, whether the removed trees
    // sit at the end of the scene order (shots), in the middle, or the scene was reordered.
    make("a");
    Probe& b = make("b");
    make("b1", &b.gameObject());
    make("c");
    frames(1);
    std::vector<Probe*> shots;
    for (const char* label : {"s1", "s2", "s3"})
        shots.push_back(&make(label));
    frames(1);
    const auto updateOrder = [&] {
        clearTrace();
        frames(1);
        std::vector<std::string> out;
        for (const std::string& l : traceOf(""))
            if (l.size() > 7 && l.substr(l.size() - 7) == ":update") out.push_back(l.substr(0, l.size() - 7));
        return out;
    };
    // Matches the searches only while each object left is a root, which holds once b1 has gone
    // with b.
    const auto rootLabels = [&] {
        std::vector<std::string> out;
        for (auto& r : scene().roots())
            out.push_back(r->getComponent<Probe>()->label);
        return out;
    };

    // The order is a, b, b1, c, s1, s2, s3. One frame has to drop two objects from the end and the
    // pair b, b1 from the middle.
    scene().destroy(shots[2]->gameObject());
    scene().destroy(shots[1]->gameObject());
    scene().destroy(b.gameObject());
    frames(1);
    const std::vector<std::string> left{"a", "c", "s1"};
    EXPECT_EQ(byType(), left);
    EXPECT_EQ(byTag(), left);
    EXPECT_EQ(rootLabels(), left);
    EXPECT_EQ(updateOrder(), left);

    // Moved to the front, then the last one goes with a new one after it.
    shots[0]->gameObject().setSiblingIndex(0);
    // The order becomes s1, a, c, d, e, so d is taken out from just ahead of the newest object,
    // after a reorder in the same frame.
    Probe& d = make("d");
    make("e");
    scene().destroy(d.gameObject());
    frames(1);
    const std::vector<std::string> reordered{"s1", "a", "c", "e"};
    EXPECT_EQ(byType(), reordered);
    EXPECT_EQ(byTag(), reordered);
    EXPECT_EQ(rootLabels(), reordered);
    EXPECT_EQ(updateOrder(), reordered);
}

TEST_F(SceneTest, DestroyedObjectGetsNoMoreUpdatesInItsLastFrame) {
    Probe& first = make("first");
    Probe& second = make("second");
    // first stands ahead of second in scene order, so the call comes before second has had its
    // turn in this frame.
    first.onUpdate = [&](Probe& self) { self.scene().destroy(second.gameObject()); };
    frames(1);
    EXPECT_EQ(countOf("second:update"), 0);
    EXPECT_EQ(countOf("second:onDestroy"), 1);
}

TEST_F(SceneTest, DestroyAskedTwiceRemovesOnceAndOnDestroyMayDestroyMore) {
    Probe& a = make("a");
    Probe& b = make("b");
    // b is asked for while the removal of a is already running, and must still go in that same
    // pass, since only one frame is run.
    a.onDestroyed = [&](Probe& self) { self.scene().destroy(b.gameObject()); };
    scene().destroy(a.gameObject());
    scene().destroy(a.gameObject());
    frames(1);
    EXPECT_EQ(countOf("a:onDestroy"), 1);
    EXPECT_EQ(countOf("b:onDestroy"), 1);
    EXPECT_TRUE(scene().roots().empty());
}

TEST_F(SceneTest, ObjectAddedToADyingTreeByOnDestroyGoesWithIt) {
    Probe& doomed = make("doomed");
    // The spark joins a live tree in the scene, so it wakes and is owed an onDestroy as well. It
    // is tagged so that the tag search below would show it if it were left behind.
    doomed.onDestroyed = [](Probe& self) { addProbe(self.scene(), "Spark", "spark", &self.gameObject()).gameObject().setTag("Probe"); };
    scene().destroy(doomed.gameObject());
    frames(1);
    EXPECT_EQ(countOf("spark:awake"), 1);
    EXPECT_EQ(countOf("spark:onDestroy"), 1);
    // Inactive objects are included so that a leftover could not hide by being switched off.
    EXPECT_TRUE(scene().findAll<Probe>(true).empty());
    EXPECT_TRUE(scene().findWithTag("Probe").empty());
    EXPECT_TRUE(scene().roots().empty());
}

TEST_F(SceneTest, ObjectThatNeverWokeIsRemovedWithoutOnDestroy) {
    // Serves as the control: its update line shows that the frame ran and was traced, which gives
    // the two checks for missing lines their meaning.
    Probe& p = make("sleeper");
    clearTrace();
    auto& hidden = scene().createObject("hidden");
    // Has to come before adopt(), or the inner object would join an active parent and wake.
    hidden.setActive(false);
    auto o = std::make_unique<GameObject>("inner");
    o->addComponent<Probe>().label = "never";
    scene().adopt(std::move(o), &hidden);
    scene().destroy(hidden);
    frames(1);
    EXPECT_FALSE(traced("never:awake"));
    EXPECT_FALSE(traced("never:onDestroy"));
    EXPECT_TRUE(traced("sleeper:update"));
    (void)p;
}

TEST_F(SceneTest, ReferencesToTheOldSceneCompareEqualToNoneAfterASceneChange) {
    // Only the reference is kept, as the Probe itself does not outlive the scene.
    Ref<GameObject> old = make("old").gameObject().ref();
    engine.newEmptyScene("Next");
    EXPECT_TRUE(old == nullptr);
    // No frame is run here, so onDestroy has to come from the scene change itself.
    EXPECT_EQ(countOf("old:onDestroy"), 1);
}

} // namespace
} // namespace gh::test
