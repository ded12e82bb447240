// Resources by path (sprites, clips, animation sets, templates, texts) and the log.

#include "support/HeadlessFixture.h"

#include "runtime/Resources.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace gh::test {
namespace {

// Checks that Resources turns paths without extension into sprites, clips, animation sets,
// templates and texts, that it reads a data folder's index, and that Log keeps, counts and writes
// its lines. The fixture tests run an engine over a data folder and judge it by the returned refs
// and by the number and wording of the logged errors. The index tests build a Log and a Resources
// over a folder directly, with no engine. The tests of damaged files write a whole data folder
// first, because the engine receives its path on construction. Folders made by these tests carry
// the process id and are removed afterwards.
class ResourcesTest : public HeadlessFixture {
protected:
    ResourcesTest() : HeadlessFixture(testDataDir()) {}
    Resources& res() { return engine.resources(); }
};

// The second load of a path must compare equal to the first ref, and another path must not. The
// unequal check rules out a loader that hands one sprite to everybody.
TEST_F(ResourcesTest, SamePathGivesTheSameSpriteObject) {
    SpriteRef a = res().loadSprite("Test/Runtime/square");
    ASSERT_TRUE(a);
    EXPECT_EQ(res().loadSprite("Test/Runtime/square"), a);
    EXPECT_NE(res().loadSprite("Test/Runtime/boxed"), a);
    EXPECT_EQ(a->path, "Test/Runtime/square");
}

// One image with the sizes expected of it in pixels and in world units, and its pivot.
struct SizeCase {
    const char* name;
    const char* path;
    int pixelWidth, pixelHeight;
    // World size is pixels divided by pixels per unit. At the default of 100, a 64x32 image is
    // 0.64 by 0.32 units; the 200x100 image with a settings file expects 4 by 2, which means 50
    // pixels per unit.
    float worldWidth, worldHeight;
    Vec2 pivot;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Failures then show the case name instead of a dump of bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class SpriteSizeTest : public ResourcesTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SpriteSizeTest, SpriteSizeComesFromTheImageAndItsOptionalSettings) {
    const SizeCase& c = GetParam();
    SpriteRef s = res().loadSprite(c.path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelWidth, c.pixelWidth);
    EXPECT_EQ(s->pixelHeight, c.pixelHeight);
    // The world size is the result of a float division, so it is compared within a few units in
    // the last place rather than bit for bit.
    EXPECT_FLOAT_EQ(s->width(), c.worldWidth);
    EXPECT_FLOAT_EQ(s->height(), c.worldHeight);
    EXPECT_EQ(s->pivot, c.pivot);
    EXPECT_EQ(errorCount(), 0u);
}

// The lambda at the end turns the case name into the test's name. GoogleTest accepts letters,
// digits and underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Images, SpriteSizeTest,
                         ::testing::Values(SizeCase{"SvgWidthAndHeight", "Test/Runtime/square", 64, 32, 0.64f, 0.32f, {0.5f, 0.5f}},
                                           SizeCase{"SvgViewBoxOnly", "Test/Runtime/boxed", 120, 80, 1.2f, 0.8f, {0.5f, 0.5f}},
                                           SizeCase{"Png", "Test/Runtime/dot", 3, 2, 0.03f, 0.02f, {0.5f, 0.5f}},
                                           SizeCase{"SpriteSettingsFile", "Test/Runtime/big", 200, 100, 4, 2, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A request that must come back empty, with the log line it has to leave. The loaders return
// different types, so each case wraps its call in a function giving a bool, and one test body
// serves them all.
struct MissingCase {
    const char* name;
    std::function<bool(Resources&)> load; // true when the result is empty
    const char* line;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingResourceTest : public ResourcesTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingResourceTest, MissingResourceIsOneLogLineAndAnEmptyResult) {
    EXPECT_TRUE(GetParam().load(res()));
    EXPECT_TRUE(GetParam().load(res())); // asked again: still empty, not logged again
    // The count is taken after both loads, so 1 instead of 2 shows that a miss is remembered per
    // path.
    EXPECT_EQ(errorCount(), 1u);
    EXPECT_TRUE(logged(GetParam().line));
}

// The last two cases ask for a path that climbs out with ".." and for an absolute path. Both must
// end as an ordinary missing text, whether or not such a file exists on the machine.
INSTANTIATE_TEST_SUITE_P(Kinds, MissingResourceTest,
                         ::testing::Values(MissingCase{"Sprite", [](Resources& r) { return !r.loadSprite("Test/Runtime/none"); },
                                                       "RESOURCES: missing sprite \"Test/Runtime/none\""},
                                           MissingCase{"Clip", [](Resources& r) { return !r.loadClip("Test/Runtime/none"); },
                                                       "RESOURCES: missing audio clip \"Test/Runtime/none\""},
                                           MissingCase{"AnimationSet",
                                                       [](Resources& r) { return !r.loadAnimationSet("Test/Runtime/none"); },
                                                       "RESOURCES: missing animation set \"Test/Runtime/none\""},
                                           MissingCase{"Template", [](Resources& r) { return !r.loadTemplate("Prefabs/Test/none"); },
                                                       "RESOURCES: missing template \"Prefabs/Test/none\""},
                                           MissingCase{"Text", [](Resources& r) { return !r.loadText("Test/Runtime/none"); },
                                                       "RESOURCES: missing text \"Test/Runtime/none\""},
                                           MissingCase{"PathOutOfTheResourceTree", [](Resources& r) { return !r.loadText("../build"); },
                                                       "RESOURCES: missing text \"../build\""},
                                           MissingCase{"AbsolutePath", [](Resources& r) { return !r.loadText("/etc/hostname"); },
                                                       "RESOURCES: missing text \"/etc/hostname\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, TextClipAndAnimationSetLoadByPathWithoutExtension) {
    auto text = res().loadText("Test/Runtime/notes");
    ASSERT_TRUE(text);
    // The text is compared whole, including the final newline, so trimming or converting line ends
    // in the loader would fail here.
    EXPECT_EQ(*text, "first line\nsecond line\n");

    AudioClipRef clip = res().loadClip("Test/Runtime/beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(res().loadClip("Test/Runtime/beep"), clip);

    AnimationSetRef anim = res().loadAnimationSet("Test/Runtime/blink");
    ASSERT_TRUE(anim);
    const AnimationClip* blink = anim->find("Blink");
    ASSERT_NE(blink, nullptr);
    // A clip loops by default, as the damaged-file test below expects, so false here shows that
    // the value came from the file.
    EXPECT_FALSE(blink->loop);
    ASSERT_EQ(blink->frames.size(), 2u);
    EXPECT_EQ(blink->frames[0], res().loadSprite("Test/Runtime/square")); // frames are the shared sprites
    EXPECT_EQ(anim->find("Idle")->fps, 10);
    EXPECT_EQ(anim->find("Nope"), nullptr);
    // The failed lookup of "Nope" is covered by this count as well: find answers null for an
    // unknown name and logs no error.
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ResourcesTest, TemplatesUnderPrefabsAreListedForValidation) {
    auto paths = res().templatePaths();
    // Checks membership and not the whole list, so templates can be added to the test data without
    // touching this test.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Prefabs/Test/Runtime/Tower"), paths.end());
    EXPECT_EQ(errorCount(), 0u);
}

// =============================================================================================
// [SECTION] the data's index
// =============================================================================================

// The *.json files under `folder`, as '/'-separated paths relative to it without ".json".
std::vector<std::string> jsonFilesUnder(const std::filesystem::path& folder, bool recursive) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // With the error_code overloads below, a folder that cannot be opened gives an empty list
    // instead of an exception, and the comparison in the calling test then shows the difference.
    std::error_code ec;
    auto add = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file() || e.path().extension() != ".json") return;
        // generic_string puts '/' between the parts on each platform, which is how the index
        // spells its paths.
        std::string rel = fs::relative(e.path(), folder).generic_string();
        // 5 is the length of ".json": "Test/Runtime/Tower.json" has 23 characters and keeps its
        // first 18. The extension check above makes the subtraction valid.
        out.push_back(rel.substr(0, rel.size() - 5));
    };
    // The two iterators are unrelated types, so the loop is written once for each. Templates are
    // searched through subfolders, scenes in their own folder alone.
    if (recursive)
        for (auto& e : fs::recursive_directory_iterator(folder, ec))
            add(e);
    else
        for (auto& e : fs::directory_iterator(folder, ec))
            add(e);
    // Directory order is unspecified, while the callers compare element by element. The index
    // therefore has to be in this plain byte order too, with capitals before small letters.
    std::sort(out.begin(), out.end());
    return out;
}

class DataIndexTest : public ::testing::TestWithParam<const char*> {};

// The index stands in for the folders wherever the data cannot be listed (an Android package).
TEST_P(DataIndexTest, IndexNamesEveryTemplateAndSceneOnDisk) {
    // The parameter is a short key that is resolved to a folder when the test runs; anything other
    // than "assets" means the test data.
    const std::string data = std::string(GetParam()) == "assets" ? assetsDir() : testDataDir();
    Log log;
    log.setEcho(false);
    Resources resources(data, log);
    DataIndex index = resources.readIndex();
    // The message shows the last log line as the reason. The empty check is needed because back()
    // on an empty list is undefined.
    ASSERT_TRUE(index.found) << (log.lines().empty() ? "" : log.lines().back().text);
    std::vector<std::string> templates;
    // The listing is relative to the Prefabs folder, while the index names templates the way
    // loadTemplate takes them. Putting the same prefix on each name leaves the sorted order as it
    // was.
    for (auto& t : jsonFilesUnder(data + "/Resources/Prefabs", true))
        templates.push_back("Prefabs/" + t);
    // Whole lists are compared, so a file absent from the index, an entry without a file and a
    // wrong order all fail.
    EXPECT_EQ(index.templates, templates) << data << "/index.json is out of date: run python3 tools/make_index.py";
    EXPECT_EQ(index.scenes, jsonFilesUnder(data + "/scenes", false))
        << data << "/index.json is out of date: run python3 tools/make_index.py";
    EXPECT_EQ(log.countErrors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DataFolders, DataIndexTest, ::testing::Values("assets", "tests_data"));

// The content of an index file, the entries that must survive reading it, and the complaints
// expected in order.
struct BadIndexCase {
    const char* name;
    const char* text; // index.json, or null for none
    std::vector<std::string> templates, scenes;
    std::vector<std::string> lines; // the error lines, in order
};
void PrintTo(const BadIndexCase& c, std::ostream* os) { *os << c.name; }

// Gives each case a fresh folder that holds at most an index.json. Resources is built by the test
// itself, after SetUp has written the file.
class BadIndexTest : public ::testing::TestWithParam<BadIndexCase> {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("gridhold_bad_index_" + std::to_string(getpid()));
        // Cases run in one process share this folder name, and an earlier process may have had the
        // same id. An index.json left behind would turn the "Missing" case into a different one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before readIndex opens it. A null text leaves the folder without an index.
        if (GetParam().text) std::ofstream(dir / "index.json") << GetParam().text;
        log.setEcho(false);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    Log log;
};

TEST_P(BadIndexTest, BadIndexOrEntriesAreOneLineEachAndTheRestIsKept) {
    const BadIndexCase& c = GetParam();
    Resources resources(dir.string(), log);
    DataIndex index = resources.readIndex();
    EXPECT_EQ(index.templates, c.templates);
    EXPECT_EQ(index.scenes, c.scenes);
    std::vector<std::string> lines;
    // Everything up to the first "] " is cut off, so the expected lines hold just the message
    // behind the bracketed source. All lines are collected, not errors alone, so an additional
    // info line fails the comparison too.
    for (auto& l : log.lines())
        lines.push_back(l.text.substr(l.text.find("] ") + 2));
    EXPECT_EQ(lines, c.lines);
}

// Entries are numbered from 0 in the messages: in the last case "Prefabs/Cell" is entry 0 and is
// kept, and the number 7 is entry 1. The scenes list drops a climbing path, a path with a slash
// and an empty name, and still keeps "level1".
INSTANTIATE_TEST_SUITE_P(
    Indexes, BadIndexTest,
    ::testing::Values(
        BadIndexCase{"Missing", nullptr, {}, {}, {"no index of the templates and scenes; write it with python3 tools/make_index.py"}},
        BadIndexCase{"NotJson",
                     "{\"templates\": [",
                     {},
                     {},
                     {"not valid JSON; expected {\"templates\": [...], \"scenes\": [...]}, written by python3 tools/make_index.py"}},
        BadIndexCase{"ListsOfTheWrongKind",
                     R"({"templates": "Prefabs/Cell", "scenes": 3})",
                     {},
                     {},
                     {"\"templates\" is not a list; none read", "\"scenes\" is not a list; none read"}},
        BadIndexCase{
            "EntriesOutsideTheirFolders",
            R"({"templates": ["Prefabs/Cell", 7, "../Prefabs/x", "Sprites/Tower", "/etc/passwd"], "scenes": ["level1", "../level1", "a/b", ""]})",
            {"Prefabs/Cell"},
            {"level1"},
            {"entry 1 of \"templates\" is not a template path under Prefabs/; skipped",
             "entry 2 of \"templates\" is not a template path under Prefabs/; skipped",
             "entry 3 of \"templates\" is not a template path under Prefabs/; skipped",
             "entry 4 of \"templates\" is not a template path under Prefabs/; skipped",
             "entry 1 of \"scenes\" is not a scene name; skipped", "entry 2 of \"scenes\" is not a scene name; skipped",
             "entry 3 of \"scenes\" is not a scene name; skipped"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged side files of a sprite or an animation set: one line, defaults, no crash.
class DamagedResourceTest : public HeadlessFixture {
protected:
    // makeDataDir runs while the base's argument is evaluated, so the files exist before the
    // engine starts. No member of this class is constructed at that point, which is why the
    // helpers are static.
    DamagedResourceTest() : HeadlessFixture(makeDataDir()) {}
    // This body runs before the base class is torn down, so nothing in the base destructor may
    // depend on these files.
    ~DamagedResourceTest() override { std::filesystem::remove_all(folder()); }

    // The path lives in a function-local static because it is set before the object exists. Tests
    // read it again to build the log line they expect.
    static std::string& folder() {
        static std::string dir;
        return dir;
    }
    static std::string makeDataDir() {
        namespace fs = std::filesystem;
        // One folder per process: ctest runs the cases as parallel processes.
        fs::path d = fs::path(::testing::TempDir()) / ("gridhold_damaged_resources_" + std::to_string(getpid()));
        // Tests of one process reuse the folder name, so each one starts by clearing it.
        fs::remove_all(d);
        fs::create_directories(d / "Resources");
        std::ofstream(d / "build.json") << R"({"scenes": []})";
        // Each call opens, writes and closes a file in one statement, so the bytes are there when
        // the engine looks for them.
        auto put = [&](const char* name, const char* text) { std::ofstream(d / "Resources" / name) << text; };
        put("pic.svg", R"(<svg width="10" height="20"></svg>)");
        // This is valid JSON with values of the wrong type, so parsing succeeds and the checks on
        // the single settings are what gets tested.
        put("pic.sprite.json", R"({"pixelsPerUnit": "many", "pivot": ["left", null]})");
        put("anim.anim.json", R"({"triggers": {"Go": {"fps": "fast", "loop": 1, "frames": ["pic", 7]}}})");
        // "." contains no digit, and 1e40 lies above the largest float, about 3.4e38.
        put("odd.svg", R"(<svg width="." height="1e40"></svg>)");
        put("far.svg", R"(<svg width="10" height="20"></svg>)");
        // 1e300 fits a double but not the allowed range, while -1e400 does not fit a double
        // either. The two take different ways through number reading and still have to end in one
        // message.
        put("far.sprite.json", R"({"pixelsPerUnit": 1e300, "pivot": [0.5, -1e400]})");
        // "Go" is damaged and "Stop" is not, so the test can tell a fallback for one trigger from
        // a fallback for the whole file.
        put("far.anim.json", R"({"triggers": {"Go": {"fps": 1e400, "frames": ["far"]}, "Stop": {"fps": 12}}})");
        folder() = d.string();
        return folder();
    }
};

TEST_F(DamagedResourceTest, SpriteSettingsOfTheWrongKindFallBackToDefaults) {
    SpriteRef s = engine.resources().loadSprite("pic");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelsPerUnit, 100);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    // Both settings are wrong, yet they share one line, because a sprite's settings are reported
    // per file.
    EXPECT_EQ(errorCount(), 1u);
}

TEST_F(DamagedResourceTest, AnimationSettingsOfTheWrongKindFallBackToDefaults) {
    AnimationSetRef a = engine.resources().loadAnimationSet("anim");
    ASSERT_TRUE(a);
    const AnimationClip* go = a->find("Go");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->fps, 10);
    EXPECT_TRUE(go->loop);
    // The list holds "pic" and the number 7. The number is dropped and the valid frame stays.
    EXPECT_EQ(go->frames.size(), 1u);
    // A lower bound, because loading the frame "pic" also reads its own damaged settings file,
    // which has an error line of its own.
    EXPECT_GE(errorCount(), 1u);
}

TEST_F(DamagedResourceTest, NumbersBeyondTheirRangeAreNamedAndTheDefaultsKept) {
    SpriteRef s = engine.resources().loadSprite("far");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pixelsPerUnit, 100);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    // 1e300 was read as a double and is printed back as 1e+300; -1e400 fits no double and appears
    // as it was written.
    EXPECT_TRUE(logged("RESOURCES: [far.sprite.json] pixelsPerUnit 1e+300, pivot [0.5,-1e400]: expected {\"pixelsPerUnit\": 0.01 to "
                       "100000, \"pivot\": [x, y] within -100..100}; defaults used"))
        << log.lines().back().text;
    AnimationSetRef a = engine.resources().loadAnimationSet("far");
    ASSERT_TRUE(a);
    ASSERT_NE(a->find("Go"), nullptr);
    EXPECT_EQ(a->find("Go")->fps, 10);
    EXPECT_EQ(a->find("Go")->frames.size(), 1u);
    // The undamaged trigger in the same file keeps its 12 instead of falling back to 10.
    EXPECT_EQ(a->find("Stop")->fps, 12);
    EXPECT_TRUE(logged("RESOURCES: [" + folder() +
                       "/Resources/far.anim.json] trigger \"Go\" fps 1e400: expected {\"fps\": number above 0 "
                       "up to 1000, \"loop\": true|false, \"frames\": [sprite paths]}; defaults used"))
        << log.lines().back().text;
    // One line for each of the two damaged files. The frame "far" is the sprite loaded at the
    // start of the test, and its settings must not be reported a second time.
    EXPECT_EQ(errorCount(), 2u);
}

TEST_F(DamagedResourceTest, UnreadableImageSizeGivesASpriteWithoutExtent) {
    SpriteRef s = engine.resources().loadSprite("odd");
    ASSERT_TRUE(s);
    // The product is 0 as soon as one side is 0, so the test does not fix which side could not be
    // read.
    EXPECT_EQ(s->pixelWidth * s->pixelHeight, 0);
    EXPECT_EQ(errorCount(), 1u);
}

// =============================================================================================
// [SECTION] log
// =============================================================================================

TEST(LogTest, LinesAreReadBackInOrderWithTheirLevel) {
    Log log;
    log.setEcho(false);
    log.info("BUILDED");
    log.error("ADS ARE NOT READY");
    log.info("BUILDED");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[1].level, Log::Level::Error);
    EXPECT_TRUE(log.contains("ADS ARE NOT READY"));
    // contains compares whole lines: the beginning of a logged line is not a match.
    EXPECT_FALSE(log.contains("ADS ARE NOT"));
    EXPECT_EQ(log.countErrors(), 1u);
    // A mark is the count of lines written so far. Passing it later limits a search or count to
    // what came after: the error above is not counted from here on.
    const size_t mark = log.written();
    EXPECT_FALSE(log.contains("BUILDED", mark));
    log.info("SALARY");
    EXPECT_TRUE(log.contains("SALARY", mark));
    EXPECT_EQ(log.countErrors(mark), 0u);
}

TEST(LogTest, HoursOfLinesKeepOnlyTheNewestInMemoryAndMarksStayTrue) {
    Log log;
    log.setEcho(false);
    for (size_t i = 0; i < 3 * Log::kKeptLines; ++i)
        log.info("line " + std::to_string(i));
    const size_t mark = log.written();
    log.error("after the mark");
    // written counts each line ever logged, while lines() is capped. Marks are such counts, so
    // they stay valid when old lines are dropped.
    EXPECT_EQ(log.written(), 3 * Log::kKeptLines + 1);
    EXPECT_EQ(log.lines().size(), Log::kKeptLines);
    EXPECT_EQ(log.lines().front().text, "line " + std::to_string(2 * Log::kKeptLines + 1));
    EXPECT_FALSE(log.contains("line 0"));
    // The line just before the mark is still in memory, so this tests the mark and not the
    // dropping of old lines.
    EXPECT_FALSE(log.contains("line " + std::to_string(3 * Log::kKeptLines - 1), mark));
    EXPECT_TRUE(log.contains("after the mark", mark));
    EXPECT_EQ(log.countErrors(mark), 1u);
    ASSERT_EQ(log.since(mark).size(), 1u);
    // Two before the mark is line number 3 * kKeptLines - 2, the third newest, so it is still
    // held.
    EXPECT_EQ(log.since(mark - 2).front().text, "line " + std::to_string(3 * Log::kKeptLines - 2));
}

TEST(LogTest, LinesGoToTheLogFileAsWell) {
    std::string path = ::testing::TempDir() + "/gridhold_log_test_" + std::to_string(getpid()) + ".txt";
    std::filesystem::remove(path);
    {
        // The Log lives in its own scope so that it is destroyed, and its file closed with it,
        // before the file is read back.
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(path));
        log.info("WATPOINT");
        log.error("Set Translation Asset!");
    }
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "info: WATPOINT");
    EXPECT_EQ(b, "error: Set Translation Asset!");
    std::filesystem::remove(path);
}

} // namespace
} // namespace gh::test
