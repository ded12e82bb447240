// The preference store: values by key, and the JSON file that keeps them between runs.

#include "runtime/Prefs.h"
#include "runtime/Json.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Tests the preference stores, first in memory and then backed by a file. The file tests plant raw
// bytes with writeAll(), open a FilePrefs on them, and check the values, the log and what is left
// on disk, often through readAll() or a second store. A store reads its file when constructed and
// writes on flush() or when destroyed, so inner scopes decide when the file is complete. The
// fixture gives each test an emptied folder and a fresh log, which lets tests check whole
// directories and exact error counts.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode keeps bytes such as \xff as they are, and truncation drops whatever a store wrote
// there before.
void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST(PrefsTest, IntsAndStringsByKeyWithDefaultsForAbsentOrOtherKinds) {
    MemoryPrefs p;
    EXPECT_EQ(p.getInt("Money"), 0);
    EXPECT_EQ(p.getInt("Money", 7), 7);
    EXPECT_EQ(p.getString("Language", "English"), "English");
    p.setInt("Money", 120);
    p.setString("Language", "Russian");
    EXPECT_EQ(p.getInt("Money", 7), 120);
    EXPECT_EQ(p.getString("Language"), "Russian");
    // Asking for the other kind gives the default rather than a converted value.
    EXPECT_EQ(p.getString("Money", "none"), "none");
    // -1 differs from both the usual default 0 and any stored value here, so it shows that the
    // caller's default came back.
    EXPECT_EQ(p.getInt("Language", -1), -1);
    // A key holds one value: the last one set, of whichever kind.
    p.setString("Money", "lots");
    EXPECT_EQ(p.getInt("Money", -1), -1);
    EXPECT_EQ(p.getString("Money"), "lots");
}

TEST(PrefsTest, DeleteAndClearRemoveKeys) {
    MemoryPrefs p;
    p.setInt("a", 1);
    p.setInt("b", 2);
    p.deleteKey("a");
    // Deleting an absent key is allowed and leaves the others alone.
    p.deleteKey("never there");
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_EQ(p.getInt("a", 5), 5);
    EXPECT_TRUE(p.hasKey("b"));
    p.clear();
    EXPECT_TRUE(p.values().empty());
}

class FilePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process: ctest runs the cases as parallel processes.
        dir = fs::path(::testing::TempDir()) / ("gridhold_prefs_" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an interrupted run could bear the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
        log.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
    Log log;
};

TEST_F(FilePrefsTest, ValuesSurviveAFlushAndANewStoreAsAJsonFile) {
    {
        FilePrefs p(file.string(), log);
        p.setInt("Stars1", 3);
        p.setString("Language", "Русский");
        p.setInt("gone", 1);
        p.deleteKey("gone");
        p.flush();
    }
    // Comparing parsed values leaves key order and spacing in the file free to change.
    json j = json::parse(readAll(file));
    EXPECT_EQ(j, json::parse(R"({"Stars1": 3, "Language": "Русский"})"));
    for (auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(e.path(), file) << "the temporary file is renamed into place";

    FilePrefs again(file.string(), log);
    EXPECT_EQ(again.getInt("Stars1"), 3);
    EXPECT_EQ(again.getString("Language"), "Русский");
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(log.countErrors(), 0u);
}

// The scope's end destroys the store, and that alone must write the value.
TEST_F(FilePrefsTest, ValuesAreWrittenOnExitWithoutAnExplicitFlush) {
    {
        FilePrefs p(file.string(), log);
        p.setInt("Unlocked", 4);
    }
    EXPECT_EQ(FilePrefs(file.string(), log).getInt("Unlocked"), 4);
}

TEST_F(FilePrefsTest, MissingFolderIsCreated) {
    fs::path nested = dir / "a" / "b" / "prefs.json";
    {
        FilePrefs p(nested.string(), log);
        p.setInt("x", 1);
        p.flush();
    }
    EXPECT_TRUE(fs::exists(nested));
}

// One unreadable file: `name` becomes part of the test's name, `content` is the file's text up to
// its terminating zero.
struct DamagedCase {
    const char* name;
    const char* content;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedPrefsTest : public FilePrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedPrefsTest, DamagedFileIsSetAsideWithOneLogLineAndPlayStartsFromDefaults) {
    writeAll(file, GetParam().content);
    FilePrefs p(file.string(), log);
    EXPECT_TRUE(p.values().empty());
    EXPECT_EQ(p.getInt("Money", 10), 10);
    // An ASSERT, because back() on an empty list below would be undefined.
    ASSERT_EQ(log.countErrors(), 1u);
    EXPECT_EQ(log.lines().back().text,
              "PREFS: [" + file.string() + "] damaged preference file set aside as " + file.string() + ".bad; starting from defaults");
    EXPECT_EQ(readAll(file.string() + ".bad"), GetParam().content);

    // New values go to a fresh file; the damaged copy stays for inspection.
    p.setInt("Money", 3);
    // The store is still alive when the next line opens the file again, so the write can't wait
    // for its destructor.
    p.flush();
    EXPECT_EQ(FilePrefs(file.string(), log).getInt("Money"), 3);
    EXPECT_EQ(readAll(file.string() + ".bad"), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPrefsTest,
                         ::testing::Values(DamagedCase{"CutOffMidWrite", "{\"Money\": 12, \"Lang"}, DamagedCase{"Empty", ""},
                                           DamagedCase{"NotAnObject", "[1, 2, 3]"}, DamagedCase{"Garbage", "\x01\x02\xff"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One bad value costs only its own key; the file still counts as good and its other keys load.
TEST_F(FilePrefsTest, ValueOfAnotherKindIsSkippedWithALogLineAndTheRestKept) {
    writeAll(file, R"({"Money": 12, "Odd": [1], "Language": "English"})");
    FilePrefs p(file.string(), log);
    EXPECT_EQ(p.getInt("Money"), 12);
    EXPECT_EQ(p.getString("Language"), "English");
    EXPECT_FALSE(p.hasKey("Odd"));
    EXPECT_TRUE(log.contains("PREFS: [" + file.string() + "] value of \"Odd\" is neither an int nor a string; ignored"));
}

// 250 characters fit the usual 255-byte limit on a file name, but leave too little room for the
// temporary name's suffix.
TEST_F(FilePrefsTest, FailedWriteKeepsTheLastGoodFileAndTheValuesInMemory) {
    // A name that fits the file system while no temporary name beside it does.
    fs::path longName = file.parent_path() / std::string(250, 'p');
    writeAll(longName, R"({"Money": 50})");
    {
        FilePrefs p(longName.string(), log);
        p.setInt("Money", 99);
        p.flush();
        EXPECT_EQ(json::parse(readAll(longName)), json::parse(R"({"Money": 50})"));
        EXPECT_EQ(p.getInt("Money"), 99);
        // Checked inside the scope, before the destructor runs and may try to write again.
        EXPECT_EQ(log.countErrors(), 1u);
        // rfind from position 0 tests for a prefix, so the rest of the message is left open.
        EXPECT_EQ(log.lines().back().text.rfind("PREFS: [" + longName.string() + "] could not create a temporary file", 0), 0u);
    }
    for (auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(e.path(), longName) << "nothing half-written is left behind";
}

// Both stores start empty because the file doesn't exist yet. Flushing `a` writes Money, then `b`,
// which never saw it, replaces the file with Stars1 alone: stores don't merge.
TEST_F(FilePrefsTest, TwoStoresOfOneFileEachWriteAWholeFile) {
    FilePrefs a(file.string(), log), b(file.string(), log);
    a.setInt("Money", 1);
    b.setInt("Stars1", 2);
    a.flush();
    b.flush();
    EXPECT_EQ(json::parse(readAll(file)), json::parse(R"({"Stars1": 2})")) << "the last writer's whole file wins";
    EXPECT_EQ(log.countErrors(), 0u);
}

TEST_F(FilePrefsTest, IntsBeyondTheIntRangeAreClampedWithALogLine) {
    // 4294967298 is 2^32 + 2, so plain narrowing to 32 bits would turn it into 2. 2147483647 is
    // exactly the largest int and must pass without a log line, which leaves three errors from
    // four values.
    writeAll(file, R"({"levels": 4294967298, "MonInLob": -99999999999, "ok": 2147483647, "far": 1e400})");
    FilePrefs p(file.string(), log);
    EXPECT_EQ(p.getInt("levels"), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 itself doesn't fit an int.
    EXPECT_EQ(p.getInt("MonInLob"), -2147483647 - 1);
    EXPECT_EQ(p.getInt("ok"), 2147483647);
    EXPECT_EQ(log.countErrors(), 3u);
    EXPECT_TRUE(log.contains("PREFS: [" + file.string() + "] value of \"levels\" is beyond the int range; 2147483647 used"));
    // A number too large even for a double costs its own key, not the whole file.
    EXPECT_FALSE(p.hasKey("far"));
    EXPECT_TRUE(log.contains("PREFS: [" + file.string() + "] value of \"far\" is neither an int nor a string; ignored"));
}

TEST_F(FilePrefsTest, EveryDamagedFileIsKeptUnderItsOwnNumber) {
    // Each round damages the file, the store sets it aside under the next free name, and its
    // destructor writes a good file that the next round overwrites. The names run .bad, .bad.1,
    // .bad.2.
    for (const char* damage : {"{first", "{second", "{third"}) {
        writeAll(file, damage);
        FilePrefs p(file.string(), log);
        p.setInt("Money", 1);
    }
    EXPECT_EQ(readAll(file.string() + ".bad"), "{first");
    EXPECT_EQ(readAll(file.string() + ".bad.1"), "{second");
    EXPECT_EQ(readAll(file.string() + ".bad.2"), "{third");
    EXPECT_EQ(FilePrefs(file.string(), log).getInt("Money"), 1);
}

TEST_F(FilePrefsTest, FolderOrEmptyNameInPlaceOfTheFileIsRefusedAndPlayGoesOnInMemory) {
    // Makes prefs.json itself a folder, with something in it to show that its contents survive.
    fs::create_directories(file / "inside");
    {
        FilePrefs p(file.string(), log);
        EXPECT_FALSE(p.isUsable());
        p.setInt("Money", 5);
        EXPECT_EQ(p.getInt("Money"), 5);
        p.flush();
    }
    EXPECT_TRUE(fs::is_directory(file / "inside")) << "the folder is neither moved nor written over";
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
    EXPECT_TRUE(log.contains("PREFS: [" + file.string() + "] is a folder, not a preference file; progress is kept for this run only"));

    fs::path before = fs::current_path();
    // With an empty name, a stray temporary file would land in the working folder; moving that to
    // the test's folder makes it visible to the check below.
    fs::current_path(dir);
    {
        FilePrefs p("", log);
        EXPECT_FALSE(p.isUsable());
        p.setInt("Money", 5);
    }
    EXPECT_FALSE(fs::exists(dir / ".tmp"));
    // Restored before TearDown removes the folder, or the process would be left in a deleted one.
    fs::current_path(before);
    EXPECT_TRUE(log.contains("PREFS: no preference file given; progress is kept for this run only"));
}

TEST_F(FilePrefsTest, InvalidUtf8IsRepairedOnTheWayInSoTheSaveAlwaysWorks) {
    // Starts with the three-byte UTF-8 mark and has \xFF inside a string, a byte that no valid
    // UTF-8 contains. The expected EF BF BD is U+FFFD, the replacement character.
    writeAll(file, "\xEF\xBB\xBF{\"Language\": \"Eng\xFFlish\", \"Money\": 3}");
    {
        FilePrefs p(file.string(), log);
        EXPECT_EQ(p.getInt("Money"), 3) << "a byte-order mark is skipped";
        EXPECT_EQ(p.getString("Language"), "Eng\xEF\xBF\xBDlish");
        // A lead byte with nothing after it: text set by the program must be repaired too, not
        // just text read from the file.
        p.setString("Name", "\xC3");
    }
    // With exceptions off, a bad file parses to a discarded value, so the next line can fail with
    // the file's text.
    json j = json::parse(readAll(file), nullptr, false);
    ASSERT_TRUE(j.is_object()) << readAll(file);
    EXPECT_EQ(j["Name"], "\xEF\xBF\xBD");
}

} // namespace
} // namespace gh::test
