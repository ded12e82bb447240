// Scene and template files: every field kind loads, dumps and loads back; template instances
// with overrides; templates as deep copies; bad input is one log line and the rest loads.

#include "support/HeadlessFixture.h"

#include "runtime/AudioSource.h"
#include "runtime/Camera.h"
#include "runtime/Dropdown.h"
#include "runtime/SceneLoader.h"
#include "runtime/SpriteRenderer.h"
#include "runtime/Text.h"
#include "runtime/TypeRegistry.h"
#include "testbench/StateDump.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace gh::test {
namespace {

// =============================================================================================
// [SECTION] a component with a field of every kind
// =============================================================================================

enum class Mode { Walk = 0, Fly = 1, Swim = 2 };

// The innermost record of a nested list: waves hold groups, and a group holds plain values, a
// template and a list of references. It is no component; describe gives the loader the names used
// in files and the members they belong to.
struct TestGroup {
    int count = 0;
    float rate = 1;
    TemplateRef prefab;
    Vec3 start{};
    std::vector<Ref<GameObject>> path;
    static void describe(RecordBuilder<TestGroup>& r) {
        r.field("count", &TestGroup::count)
            .field("rate", &TestGroup::rate)
            .field("prefab", &TestGroup::prefab)
            .field("start", &TestGroup::start)
            .field("path", &TestGroup::path);
    }
};

// The middle level of the nesting. Errors inside it are reported with the whole way down, as in
// waves[0].groups[0].count.
struct TestWave {
    std::string name;
    std::vector<TestGroup> groups;
    static void describe(RecordBuilder<TestWave>& r) { r.field("name", &TestWave::name).field("groups", &TestWave::groups); }
};

// The numbers and flags start at zero or false and the lists empty, so a value loaded from a file
// can be told from one that was never set.
class TestKinds : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string title;
    Color tint;
    Color tint255; // on the 0..255 scale in files
    Vec2 offset;
    Vec3 place;
    // Files store the number of the enumerator: 2 is Swim.
    Mode mode = Mode::Walk;
    Ref<GameObject> target;
    Ref<Text> label;
    TemplateRef prefab;
    SpriteRef icon;
    AudioClipRef sound;
    AnimationSetRef anim;
    std::vector<int> numbers;
    std::vector<Ref<GameObject>> targets;
    std::vector<SpriteRef> icons;
    std::vector<TestWave> waves;
    // One value for all instances and all tests of the process, so the fixture sets it back to 0.
    static int shared;

    // Adds instead of assigning, so a test can tell from the sum both that the argument arrived
    // and how often the method was called.
    void Bump(int by) { count += by; }

    // The names given here are the keys in scene files and dumps. FieldOptions{true} puts tint255
    // on the 0..255 scale; a static field is registered through a plain pointer, separately from
    // the members.
    static void describe(TypeBuilder<TestKinds>& t) {
        t.field("count", &TestKinds::count)
            .field("speed", &TestKinds::speed)
            .field("flag", &TestKinds::flag)
            .field("title", &TestKinds::title)
            .field("tint", &TestKinds::tint)
            .field("tint255", &TestKinds::tint255, FieldOptions{true})
            .field("offset", &TestKinds::offset)
            .field("place", &TestKinds::place)
            .field("mode", &TestKinds::mode)
            .field("target", &TestKinds::target)
            .field("label", &TestKinds::label)
            .field("prefab", &TestKinds::prefab)
            .field("icon", &TestKinds::icon)
            .field("sound", &TestKinds::sound)
            .field("anim", &TestKinds::anim)
            .field("numbers", &TestKinds::numbers)
            .field("targets", &TestKinds::targets)
            .field("icons", &TestKinds::icons)
            .field("waves", &TestKinds::waves)
            .staticField("shared", &TestKinds::shared)
            .method("Bump", &TestKinds::Bump);
    }
};
int TestKinds::shared = 0;

// Runs before each test of the fixture against the one global registry, so registering the same
// name again has to be harmless.
void registerKinds() {
    auto b = TypeRegistry::global().add<TestKinds>("TestKinds");
    TestKinds::describe(b);
}

/// Numbers, and lists of them, equal within float precision; everything else exactly.
::testing::AssertionResult sameJson(const json& found, const json& want) {
    // A std::function, because the lambda calls itself for nested values and needs a name it can
    // capture.
    std::function<bool(const json&, const json&)> same = [&](const json& a, const json& b) {
        // Fields are floats while the wanted JSON holds doubles, so 0.2 comes back slightly off.
        // This also makes 1 and 1.0 equal, whichever way a number is stored.
        if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
        if (a.is_array() && b.is_array()) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!same(a[i], b[i])) return false;
            return true;
        }
        if (a.is_object() && b.is_object()) {
            // With equal sizes, finding each key of one object in the other proves that both have
            // the same keys, so an additional field in the dump fails as well.
            if (a.size() != b.size()) return false;
            for (auto& [k, v] : a.items())
                if (!b.contains(k) || !same(v, b[k])) return false;
            return true;
        }
        // Reached by strings, booleans and null, and by two values of different kinds, which are
        // then unequal.
        return a == b;
    };
    if (same(found, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "found " << found.dump() << "\n want " << want.dump();
}

class SceneFileTest : public HeadlessFixture {
protected:
    SceneFileTest() : HeadlessFixture(testDataDir()) {}
    void SetUp() override {
        // The type has to be known before a scene file names it, otherwise its entry is an unknown
        // component type.
        registerKinds();
        TestKinds::shared = 0;
    }
    std::string file(const std::string& name) { return testDataDir() + "/runtime/" + name; }
    /// Writes a file into this process's own temporary folder; its path.
    std::string temporaryFile(const std::string& name, const std::string& content) {
        // The process id keeps test processes that run side by side out of each other's files.
        std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("gridhold_scene_files_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        // Binary mode keeps the bytes exactly as given, which the tests with damaged bytes rely
        // on. The stream is closed at the end of the statement, before the path is used.
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    // The assertions return from this helper alone, so a test goes on after a failed load.
    // GoogleTest allows ASSERT macros in functions returning void, hence the return type.
    void loadKinds() {
        ASSERT_TRUE(engine.loadSceneFileNow(file("kinds.json")));
        ASSERT_EQ(errorCount(), 0u) << log.lines().front().text;
    }
    // Takes a new dump on each call, so it shows the state at that moment. The entry is returned
    // by value because the dump is local; an unknown path records a failure and gives an empty
    // object so that the test can continue.
    json dumpedObject(const std::string& path) {
        json state = dumpState(engine, 0);
        for (auto& o : state["objects"])
            if (o["path"] == path) return o;
        ADD_FAILURE() << "no object " << path << " in the dump";
        return json::object();
    }
};

TEST_F(SceneFileTest, EveryFieldKindLoadsAndDumpsAsWritten) {
    loadKinds();
    json holder = dumpedObject("Holder");
    EXPECT_EQ(holder["tag"], "Kinds");
    EXPECT_TRUE(sameJson(holder["position"], {1, 2, 3}));
    EXPECT_TRUE(sameJson(holder["rotation"], 90));
    // References are dumped as object paths and resources as load paths. "label" and "target" show
    // the same path although one refers to the Text component and the other to its object.
    json want = json::parse(R"({
        "count": 7, "speed": 2.5, "flag": true, "title": "Ünïcode \"quoted\"",
        "tint": [1, 0.5, 0.25, 1], "tint255": [255, 51, 0, 255], "offset": [1.5, -2], "place": [1, 2, 3], "mode": 2,
        "target": "Canvas/Label", "label": "Canvas/Label", "prefab": "Prefabs/Test/Runtime/Tower",
        "icon": "Test/Runtime/square", "sound": "Test/Runtime/beep", "anim": "Test/Runtime/blink",
        "numbers": [1, 2, 3], "targets": ["Canvas", "Canvas/Label"], "icons": ["Test/Runtime/square", "Test/Runtime/dot"],
        "waves": [
          {"name": "first", "groups": [{"count": 3, "rate": 0.5, "prefab": "Prefabs/Test/Runtime/Tower", "start": [0, 1, 0], "path": ["Canvas"]}]},
          {"name": "second", "groups": []}
        ],
        "shared": 5
    })");
    EXPECT_TRUE(sameJson(holder["components"]["TestKinds"], want));

    // The loaded values are the live objects, not just text.
    auto* kinds = scene().findFirst<TestKinds>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->mode, Mode::Swim);
    // 51 on the file's scale is 51 / 255 = 0.2 in memory, so the conversion happens on loading and
    // is undone in the dump.
    EXPECT_FLOAT_EQ(kinds->tint255.g, 0.2f);
    EXPECT_EQ(kinds->label.get(), scene().findByPath("Canvas/Label")->getComponent<Text>());
    EXPECT_EQ(kinds->icon, engine.resources().loadSprite("Test/Runtime/square"));
    EXPECT_EQ(kinds->waves[0].groups[0].path[0].get(), scene().findByPath("Canvas"));
    ASSERT_TRUE(kinds->anim);
    EXPECT_NE(kinds->anim->find("Blink"), nullptr);
}

TEST_F(SceneFileTest, DumpedFieldsLoadBackIntoAFreshComponentUnchanged) {
    loadKinds();
    auto* original = scene().findFirst<TestKinds>();
    json dumped = dumpComponent(*original);

    auto& copyObject = scene().createObject("Copy");
    // The new component holds the defaults, so equality at the end has to come from applyFields.
    // The static field is the exception: both components share it.
    auto& copy = copyObject.addComponent<TestKinds>();
    LoadContext ctx;
    ctx.resources = &engine.resources();
    ctx.log = &log;
    ctx.scene = &scene();
    // File, object path and type are the labels that appear in error lines, as in "SCENE: [file /
    // object] Type.field"; the pointers above them serve to resolve references and resources.
    ctx.file = "round trip";
    ctx.objectPath = "Copy";
    ctx.type = "TestKinds";
    EXPECT_TRUE(applyFields(copy, dumped, ctx));
    EXPECT_EQ(ctx.errors, 0);
    // Compared exactly and not with sameJson: the same floats must give the same text, or files
    // would drift each time they are saved.
    EXPECT_EQ(dumpComponent(copy), dumped);
}

TEST_F(SceneFileTest, TemplateInstanceTakesItsOverridesAndKeepsItsOwnReferences) {
    loadKinds();
    // The part is a template instance whose scene entry overrides some of the template's fields.
    json part = dumpedObject("Part");
    EXPECT_TRUE(sameJson(part["position"], {5, 0, 0}));
    const json& kinds = part["components"]["TestKinds"];
    EXPECT_EQ(kinds["count"], 11);
    EXPECT_EQ(kinds["title"], "overridden");
    EXPECT_EQ(kinds["target"], "Part/Child"); // the template's reference moved to the instance
    EXPECT_EQ(kinds["targets"], json::parse(R"(["Part", "Part/Child"])"));
    json child = dumpedObject("Part/Child");
    EXPECT_TRUE(sameJson(child["position"], {5, 9, 0}));
    EXPECT_EQ(child["components"]["Text"]["text"], "child text");

    // The template itself is untouched.
    TemplateRef tmpl = engine.resources().loadTemplate("Test/Runtime/KindsPart");
    ASSERT_TRUE(tmpl);
    // The instance shows 11 and the template still 1, so the overrides were applied to a copy.
    EXPECT_EQ(tmpl.root->getComponent<TestKinds>()->count, 1);
    EXPECT_EQ(tmpl.root->findByPath("Child")->getComponent<Text>()->text, "part child");
}

TEST_F(SceneFileTest, ButtonBindingCallsTheRegisteredMethodWithItsArgument) {
    loadKinds();
    frames(1);
    engine.pointer().simulateClick(*scene().findByPath("Canvas/Bump"));
    // The file sets 7, so 10 means that the method was called once with 3.
    EXPECT_EQ(scene().findFirst<TestKinds>()->count, 10);
    EXPECT_EQ(errorCount(), 0u);
}

// One JSON number, or something that is not a number, written into an int or a float field. An
// empty line marks the cases that must be accepted.
struct NumberCase {
    const char* name;
    const char* field; // "count" (int) or "speed" (float)
    std::string value; // JSON
    double result;     // what the field holds after
    const char* line;  // the error line after "TestKinds.FIELD: " ({V}: the value as written), or "" when it is taken
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberFieldTest : public SceneFileTest, public ::testing::WithParamInterface<NumberCase> {};

// A number that does not fit its field is one line naming the file, the object, the field and
// the number; the field keeps the value it had.
TEST_P(NumberFieldTest, NumberFieldsTakeWhatFitsTheirKindOnly) {
    const NumberCase& c = GetParam();
    auto& k = scene().createObject("K").addComponent<TestKinds>();
    // -7 is neither the default nor the result of any case, so a field left alone can be told from
    // one that was reset to 0.
    k.count = -7;
    k.speed = -7;
    // Scene and resources stay unset: number fields need neither.
    LoadContext ctx;
    ctx.log = &log;
    ctx.file = "numbers";
    ctx.objectPath = "K";
    ctx.type = "TestKinds";
    // The value is pasted in as text and read with parseJson, so that a number like 1e400, which
    // fits no double, still reaches applyFields and can be named in the error.
    const Result<json> read = parseJson(std::string("{\"") + c.field + "\": " + c.value + "}");
    ASSERT_TRUE(read && read->is_object()) << read.error();
    const json& fields = *read;
    const bool taken = std::string(c.line).empty();
    EXPECT_EQ(applyFields(k, fields, ctx), taken);
    // Each int and each float is exact as a double, so one comparison serves both fields.
    EXPECT_EQ(std::string(c.field) == "count" ? double(k.count) : double(k.speed), taken ? c.result : -7.0);
    if (!taken) {
        std::string line = c.line;
        // Cases whose number is printed differently from how it was written spell it out
        // themselves: -3e9 is reported as -3000000000.0 and 1e300 as 1e+300.
        if (size_t at = line.find("{V}"); at != std::string::npos) line.replace(at, 3, c.value);
        EXPECT_TRUE(logged(std::string("SCENE: [numbers / K] TestKinds.") + c.field + ": " + line)) << log.lines().back().text;
    }
}

// For numbers that appear in the message just as the file has them.
constexpr const char* kBeyondInt = "{V} is beyond the int range (-2147483648 to 2147483647); the field keeps its value";
constexpr const char* kBeyondFloat = "{V} is beyond the float range (-3.4e38 to 3.4e38); the field keeps its value";

// 3.0 is taken by an int because it is whole; 2.5 is not. -2147483648 is the lowest int and must
// pass, while 3000000000 lies above 2147483647. For floats, 3.4e38 is just below the largest value
// and is expected rounded to float. 1e-400 is too small for a double and reads as 0 without an
// error, unlike numbers that are too large.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFieldTest,
    ::testing::Values(NumberCase{"Whole", "count", "3", 3, ""}, NumberCase{"WholeWrittenAsFloat", "count", "3.0", 3, ""},
                      NumberCase{"Negative", "count", "-2147483648", -2147483648.0, ""},
                      NumberCase{"Fraction", "count", "2.5", 0, "expected an int, found 2.5"},
                      NumberCase{"BeyondTheIntRange", "count", "3000000000", 0, kBeyondInt},
                      NumberCase{"FarBelowTheIntRange", "count", "-3e9", 0,
                                 "-3000000000.0 is beyond the int range (-2147483648 to 2147483647); the field keeps its value"},
                      NumberCase{"HugeInt", "count", "1e300", 0,
                                 "1e+300 is beyond the int range (-2147483648 to 2147483647); the field keeps its value"},
                      NumberCase{"IntTooLargeForADouble", "count", "1e400", 0, kBeyondInt},
                      NumberCase{"Text", "count", "\"3\"", 0, "expected an int, found \"3\""},
                      NumberCase{"Bool", "count", "true", 0, "expected an int, found true"}, NumberCase{"Float", "speed", "2.5", 2.5, ""},
                      NumberCase{"LargestFloat", "speed", "3.4e38", double(3.4e38f), ""},
                      NumberCase{"TooSmallForADoubleReadsAsZero", "speed", "1e-400", 0, ""},
                      NumberCase{"BeyondTheFloatRange", "speed", "1e300", 0,
                                 "1e+300 is beyond the float range (-3.4e38 to 3.4e38); the field keeps its value"},
                      NumberCase{"FarBelowTheFloatRange", "speed", "-1e39", 0,
                                 "-1e+39 is beyond the float range (-3.4e38 to 3.4e38); the field keeps its value"},
                      NumberCase{"FloatTooLargeForADouble", "speed", "1e400", 0, kBeyondFloat},
                      NumberCase{"FloatFarBelowADouble", "speed", "-2.5E+999", 0, kBeyondFloat},
                      NumberCase{"FloatWithHundredsOfDigits", "speed", "1" + std::string(400, '0'), 0, kBeyondFloat}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, MethodArgumentOutOfItsRangeIsABadArgument) {
    auto& k = scene().createObject("K").addComponent<TestKinds>();
    const MethodInfo* bump = k.typeInfo().findMethod("Bump");
    ASSERT_NE(bump, nullptr);
    // An empty error text means success. 2.9 is cut to 2 here, whereas an int field in a file
    // refuses a fraction.
    EXPECT_EQ(bump->invoke(k, {2.9}).error(), "");
    EXPECT_EQ(k.count, 2); // an int parameter takes the whole part
    // The whole part of 1e300 fits no int, and converting it anyway would be undefined, so it has
    // to be refused before the conversion.
    EXPECT_EQ(bump->invoke(k, {1e300}).error(), "bad argument");
    EXPECT_EQ(bump->invoke(k, {"many"}).error(), "bad argument");
    EXPECT_EQ(bump->invoke(k, {}).error(), "Bump takes 1 argument(s), got 0");
    // None of the three refused calls reached the method.
    EXPECT_EQ(k.count, 2);
}

// =============================================================================================
// [SECTION] templates
// =============================================================================================

TEST_F(SceneFileTest, TemplateIsLoadedOnceAndEveryCloneIsADeepCopyWithItsOwnReferences) {
    TemplateRef tower = engine.resources().loadTemplate("Prefabs/Test/Runtime/Tower");
    ASSERT_TRUE(tower);
    // The second load compares equal to the first, so clones made from either come from the same
    // template.
    EXPECT_EQ(engine.resources().loadTemplate("Prefabs/Test/Runtime/Tower"), tower);

    GameObject& a = scene().instantiate(*tower.root);
    GameObject& b = scene().instantiate(*tower.root);
    EXPECT_EQ(a.tag(), "Tower");
    ASSERT_EQ(a.childCount(), 2u);
    // Resources are shared by a deep copy: the clone has its own renderer but refers to the same
    // sprite.
    EXPECT_EQ(a.getComponent<SpriteRenderer>()->sprite, tower.root->getComponent<SpriteRenderer>()->sprite);
    EXPECT_EQ(a.getComponent<SpriteRenderer>()->color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(a.findChild("Barrel")->transform().localRotation(), 30);

    // A component reference inside the tree points into each clone.
    EXPECT_EQ(a.getComponent<Dropdown>()->captionText.get(), a.findChild("Caption")->getComponent<Text>());
    EXPECT_EQ(b.getComponent<Dropdown>()->captionText.get(), b.findChild("Caption")->getComponent<Text>());
    // So does an object reference in a button binding: a click plays this clone's sound only.
    frames(1);
    // Clicking the second clone would reveal a binding that still points to the template or to the
    // clone made first.
    engine.pointer().simulateClick(b);
    EXPECT_EQ(b.getComponent<AudioSource>()->playCount, 1);
    EXPECT_EQ(a.getComponent<AudioSource>()->playCount, 0);
    EXPECT_EQ(tower.root->getComponent<AudioSource>()->playCount, 0);

    // Changing a clone changes neither the template nor the other clone.
    a.findChild("Barrel")->getComponent<SpriteRenderer>()->sortingOrder = 9;
    EXPECT_EQ(b.findChild("Barrel")->getComponent<SpriteRenderer>()->sortingOrder, 1);
    // 1 is the value from the template file, so neither object has seen the change to 9.
    EXPECT_EQ(tower.root->findChild("Barrel")->getComponent<SpriteRenderer>()->sortingOrder, 1);
}

TEST_F(SceneFileTest, ReferenceToAnObjectOutsideTheCopiedTreeStaysOnThatObject) {
    auto& outside = scene().createObject("Outside");
    auto& holder = scene().createObject("Holder");
    auto& inner = scene().createObject("Inner", &holder);
    auto& k = holder.addComponent<TestKinds>();
    k.target = outside.ref();
    // One list mixes a reference inside the copied tree with one outside it, so the decision has
    // to be made per entry and not per field.
    k.targets = {inner.ref(), outside.ref()};
    GameObject& copy = scene().instantiate(holder);
    auto* c = copy.getComponent<TestKinds>();
    EXPECT_EQ(c->target.get(), &outside);
    // The inner reference now means the copy's own child, found by name below the copy.
    EXPECT_EQ(c->targets[0].get(), copy.findChild("Inner"));
    EXPECT_EQ(c->targets[1].get(), &outside);
}

// Where a clone ends up under a moved and scaled parent, with either its local values or its world
// placement kept.
struct PlacementCase {
    const char* name;
    bool keepWorld;
    // The parent lies at (10, 0) with scale 2 and the piece at (1, 2). Keeping the local values
    // gives 10 + 2 * 1 = 12 and 0 + 2 * 2 = 4. Keeping the world placement gives (1, 2) again, for
    // which the local position has to become (-4.5, 1).
    Vec3 expectedWorld;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class TemplatePlacementTest : public SceneFileTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TemplatePlacementTest, CloneUnderAParentKeepsEitherItsLocalOrItsWorldPlacement) {
    auto& parent = scene().createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    // The template belongs to no scene, so its local position is also its world position. It has
    // to stay alive until instantiate has copied it.
    auto tmpl = std::make_unique<GameObject>("Piece");
    tmpl->transform().setLocalPosition({1, 2, 0});
    GameObject& clone = scene().instantiate(*tmpl, &parent, GetParam().keepWorld);
    EXPECT_EQ(clone.parent(), &parent);
    Vec3 w = clone.transform().position();
    // Keeping the world placement means calculating back through the parent's scale, so small
    // rounding is allowed.
    EXPECT_NEAR(w.x, GetParam().expectedWorld.x, 1e-5);
    EXPECT_NEAR(w.y, GetParam().expectedWorld.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Placement, TemplatePlacementTest,
                         ::testing::Values(PlacementCase{"LocalValuesUnderTheParent", false, {12, 4, 0}},
                                           PlacementCase{"WorldPlacementKept", true, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// =============================================================================================
// [SECTION] bad input
// =============================================================================================

struct BadCase {
    const char* name;
    const char* file; // under runtime/bad/
    const char* line; // the error line; {F} stands for the file's path
    // False for files that are refused as a whole; the checks on the remaining objects are then
    // skipped.
    bool restLoads = true;
    // The exact number of error lines, so that one mistake is not reported twice by different
    // layers.
    size_t errors = 1;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, BadInputIsOneLineNamingFileObjectAndFieldAndTheRestLoads) {
    const BadCase& c = GetParam();
    std::string path = file(std::string("bad/") + c.file);
    std::string line = c.line;
    // Each expected line must contain {F}: without it find gives npos, and replace throws.
    line.replace(line.find("{F}"), 3, path);

    bool loaded = engine.loadSceneFileNow(path);
    // One frame is run so that errors from the objects' first frame are part of the count as well.
    frames(1);
    EXPECT_TRUE(logged(line)) << "log:\n"
                              << [&] {
                                     // The whole log is put together by a lambda called on the
                                     // spot, which is evaluated just when the check fails.
                                     std::string all;
                                     for (auto& l : log.lines())
                                         all += l.text + "\n";
                                     return all;
                                 }();
    EXPECT_EQ(errorCount(), c.errors);
    if (!c.restLoads) return;
    EXPECT_TRUE(loaded);
    // The files that load follow one pattern: the mistake concerns A or something in it, and B
    // follows with the text "after", which shows that reading went on.
    GameObject* b = scene().findByPath("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getComponent<Text>()->text, "after");
    // Searched by name and not by path, because in some files A is under a Canvas.
    GameObject* a = scene().find("A");
    ASSERT_NE(a, nullptr);
    // The text may be on A or on an object below it. It shows that the damaged object itself keeps
    // its valid parts.
    const Text* kept = a->getComponentInChildren<Text>();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, "kept");
}

// The references beyond a number, to a missing object and to an object lacking the component fail
// in different ways, so each has its own case. Numbers inside nested records are named with their
// full way, list positions counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSceneTest,
    ::testing::Values(
        BadCase{"BadJson", "bad_json.json", "SCENE: [{F}] not valid JSON; scene not loaded", false},
        BadCase{"NotASceneFile", "not_a_scene.json", "SCENE: [{F}] a scene file is {\"objects\": [...]}; scene not loaded", false},
        BadCase{"NameThatIsNoString", "name_not_string.json", "SCENE: [{F} / A/GameObject] \"name\" must be a string"},
        BadCase{"ReferenceWithAnIndexBeyondAnyNumber", "huge_index.json",
                "SCENE: [{F} / Canvas/A] Dropdown.captionText: unresolved reference \"Canvas#99999999999/A\""},
        BadCase{"UnknownComponentType", "unknown_type.json", "SCENE: [{F} / A] unknown component type \"Nope\""},
        BadCase{"UnknownField", "unknown_field.json", "SCENE: [{F} / A] Text.colour: unknown field \"colour\" on Text"},
        BadCase{"WrongKind", "wrong_kind.json", "SCENE: [{F} / A] Text.fontSize: expected a float, found \"big\""},
        BadCase{"ColourTooShort", "bad_colour.json", "SCENE: [{F} / A] Text.color: expected a colour [r, g, b, a] on 0..1, found [1,0]"},
        BadCase{"UnresolvedReference", "unresolved.json",
                "SCENE: [{F} / Canvas/A] Dropdown.captionText: unresolved reference \"Canvas/Nowhere\""},
        BadCase{"ReferenceToAnObjectWithoutThatComponent", "wrong_component.json",
                "SCENE: [{F} / A] Dropdown.captionText: object \"B/C\" has no such component"},
        BadCase{"MissingSprite", "missing_sprite.json", "SCENE: [{F} / A] SpriteRenderer.sprite: missing resource \"Test/Runtime/none\"",
                true, 2}, // and the resource loader's own line
        BadCase{"WrongKindInANestedRecord", "nested_record.json",
                "SCENE: [{F} / A] TestKinds.waves[0].groups[0].count: expected an int, found \"three\""},
        BadCase{"OverrideOfAnUnknownChild", "unknown_child.json", "SCENE: [{F} / A/Nope] no object \"Nope\" in the template instance"},
        BadCase{"OverrideOfAComponentTheInstanceLacks", "set_missing_component.json", "SCENE: [{F} / A] no component Slider to set"},
        BadCase{"ChildEntryThatIsNoObject", "bad_entry.json", "SCENE: [{F} / A] an object entry must be a JSON object, found 42"},
        BadCase{"FloatPastTheFloatRange", "float_range.json",
                "SCENE: [{F} / A/Camera] Camera.orthographicSize: 1e+300 is beyond the float range (-3.4e38 to 3.4e38); the field keeps "
                "its value"},
        BadCase{"NumberTooLargeForADouble", "double_overflow.json",
                "SCENE: [{F} / A] Transform.localPosition[1]: -1e999 is beyond the float range (-3.4e38 to 3.4e38); the field keeps "
                "its value"},
        BadCase{"IntPastItsTypeInANestedRecord", "int_range.json",
                "SCENE: [{F} / A] TestKinds.waves[0].groups[0].count: 3000000000 is beyond the int range (-2147483648 to 2147483647); "
                "the field keeps its value"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the lines above name keeps its default: the camera its size, the object its place, and
// in a template file alike.
TEST_F(SceneFileTest, NumbersPastTheirFieldsLeaveTheFieldsAtTheirDefaults) {
    ASSERT_TRUE(engine.loadSceneFileNow(file("bad/float_range.json")));
    // Compared with a newly made Camera, so the test follows if the default size is changed.
    EXPECT_EQ(scene().findByPath("A/Camera")->getComponent<Camera>()->orthographicSize, Camera{}.orthographicSize);
    ASSERT_TRUE(engine.loadSceneFileNow(file("bad/double_overflow.json")));
    // One coordinate is out of range and the position as a whole stays at zero.
    EXPECT_EQ(scene().findByPath("A")->transform().localPosition(), (Vec3{0, 0, 0}));

    // The speed fits a double but not a float; the rotation and the scale fit neither. The count
    // of 4 is valid and must be applied next to the bad speed.
    const Result<json> read = parseJson(R"({"name": "Part", "components": [{"type": "TestKinds", "count": 4, "speed": 2.5e39}],
                                    "children": [{"name": "Child", "rotation": 1e400, "scale": -1e400}]})");
    ASSERT_TRUE(read && read->is_object()) << read.error();
    const json& part = *read;
    // Calls the loader directly, with no file on disk. The name passed below serves as the file
    // name in the messages.
    SceneLoader loader(engine.resources(), log);
    std::unique_ptr<GameObject> root = loader.loadTemplate(part, "Prefabs/Part.json");
    ASSERT_TRUE(root);
    // One each for the speed, the rotation and the scale; the loader keeps its own count, apart
    // from the log's.
    EXPECT_EQ(loader.errors(), 3);
    EXPECT_EQ(root->getComponent<TestKinds>()->count, 4);
    EXPECT_EQ(root->getComponent<TestKinds>()->speed, 0);
    EXPECT_EQ(root->findChild("Child")->transform().localRotation(), 0);
    EXPECT_EQ(root->findChild("Child")->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(logged("SCENE: [Prefabs/Part.json / Part] TestKinds.speed: 2.5e+39 is beyond the float range (-3.4e38 to 3.4e38); the "
                       "field keeps its value"));
    // The file's short key "rotation" is reported under the field it sets,
    // Transform.localRotation, and 1e400 appears as written because no double holds it.
    EXPECT_TRUE(logged("SCENE: [Prefabs/Part.json / Part/Child] Transform.localRotation: 1e400 is beyond the float range (-3.4e38 to "
                       "3.4e38); the field keeps its value"));
    EXPECT_TRUE(logged("SCENE: [Prefabs/Part.json / Part/Child] Transform.localScale: -1e400 is beyond the float range (-3.4e38 to "
                       "3.4e38); the field keeps its value"));
}

/// Scene files whose bytes are damaged: written to a temporary folder by the test.
struct BadBytes {
    const char* name;
    // A std::string, since some contents are put together at run time from tens of thousands of
    // brackets.
    std::string content;
    const char* line; // the error line ({F}: the file), or "" when the file loads cleanly
};
void PrintTo(const BadBytes& c, std::ostream* os) { *os << c.name; }

class BadBytesTest : public SceneFileTest, public ::testing::WithParamInterface<BadBytes> {};

TEST_P(BadBytesTest, DamagedBytesAreOneLineOrRepairedAndTheGameGoesOn) {
    const BadBytes& c = GetParam();
    std::string path = temporaryFile(std::string(c.name) + ".json", c.content);
    // A good scene is loaded first, so that a refused file has something to leave in place.
    ASSERT_TRUE(engine.loadSceneNow("RuntimeFirst"));
    bool loaded = engine.loadSceneFileNow(path);
    frames(1);
    std::string line = c.line;
    if (line.empty()) {
        EXPECT_TRUE(loaded);
        // Repaired bytes are not reported as errors.
        EXPECT_EQ(errorCount(), 0u);
        // B is the undamaged object in each file that is expected to load.
        ASSERT_NE(scene().findByPath("B"), nullptr);
        // Whatever was repaired, the state dump works.
        EXPECT_NO_THROW((void)dumpJson(dumpState(engine, 0)));
        return;
    }
    line.replace(line.find("{F}"), 3, path);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(logged(line)) << log.lines().back().text;
    // The scene loaded at the beginning is still the current one: a refused file does not replace
    // it.
    EXPECT_EQ(scene().name(), "RuntimeFirst");
}

// Nested empty lists: a depth of 3 gives "[[[]]]".
std::string nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The first file begins with a UTF-8 byte order mark, which must be skipped. The next two contain
// bytes that are not valid UTF-8, such as a lone 0xE9. The last two pass the depth limit, one
// through a key that is no object field and one through real child objects.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBytesTest,
    ::testing::Values(BadBytes{"ByteOrderMark", "\xEF\xBB\xBF{\"objects\": [{\"name\": \"B\"}]}", ""},
                      BadBytes{"InvalidUtf8InAName", "{\"objects\": [{\"name\": \"B\"}, {\"name\": \"caf\xE9\"}]}", ""},
                      BadBytes{"InvalidUtf8InAText",
                               "{\"objects\": [{\"name\": \"B\", \"components\": [{\"type\": \"Text\", \"text\": \"\xFF\xC3\"}]}]}", ""},
                      BadBytes{"ValueNested50000Deep", "{\"objects\": [{\"name\": \"B\", \"comment\": " + nested(50000) + "}]}",
                               "SCENE: [{F}] nested deeper than 128 levels; scene not loaded"},
                      BadBytes{"ChildrenNested100Deep",
                               [] {
                                   std::string s = "{\"objects\": [";
                                   // Each round opens an object and a list, so 100 children make
                                   // 200 levels. With the outer object and its list that is 202,
                                   // above the limit of 128, although the objects are just 100
                                   // deep.
                                   for (int i = 0; i < 100; ++i)
                                       s += "{\"name\": \"N\", \"children\": [";
                                   for (int i = 0; i < 100; ++i)
                                       s += "]}";
                                   return s + "]}";
                               }(),
                               "SCENE: [{F}] nested deeper than 128 levels; scene not loaded"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both ways a load can fail before there is a scene: content that does not parse, and a
// file that does not exist.
TEST_F(SceneFileTest, BadSceneFileLeavesThePlayingSceneAsItWas) {
    ASSERT_TRUE(engine.loadSceneNow("RuntimeFirst"));
    EXPECT_FALSE(engine.loadSceneFileNow(file("bad/bad_json.json")));
    EXPECT_FALSE(engine.loadSceneFileNow(file("bad/no_such_file.json")));
    EXPECT_EQ(scene().name(), "RuntimeFirst");
    // An object of the first scene is still found, so the scene kept its content and not just its
    // name.
    EXPECT_NE(scene().findByPath("Board"), nullptr);
}

} // namespace
} // namespace gh::test
