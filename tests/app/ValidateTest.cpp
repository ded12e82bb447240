// Validation of a data folder: the templates and scenes come from its index, and what the
// index names but the folder lacks, or what is missing from the build list, is an error.

#include "app/Validate.h"
#include "backends/headless/HeadlessBackend.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh data folder with two empty scenes, of which the build list names just
// "Only". No index.json is written, so a test that wants one adds it before calling validate().
class ValidateFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal clears what an earlier run with the same id may have left.
        dir = fs::path(::testing::TempDir()) / ("gridhold_validate_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        // Each temporary stream closes at the end of its statement, so the file is complete before
        // anything reads it.
        std::ofstream(dir / "build.json") << R"({"scenes": ["Only"]})";
        std::ofstream(dir / "scenes/Only.json") << R"({"objects": []})";
        std::ofstream(dir / "scenes/Extra.json") << R"({"objects": []})";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string validate() {
        // The engine is built from the backend, preferences and log, so it is declared after them
        // and destroyed before them. Echo is off to keep the expected errors out of the test's
        // output.
        Log log;
        log.setEcho(false);
        HeadlessBackend backend;
        MemoryPrefs prefs;
        Engine engine(backend, prefs, log, dir.string());
        std::ostringstream out;
        validateAll(engine, out);
        return out.str();
    }
    fs::path dir;
};

TEST_F(ValidateFolderTest, WhatTheIndexNamesIsChecked) {
    // Two of the three names fail: Prefabs/Gone has no file, and Extra has one but is absent from
    // the build list. "Only" passes, hence 1 template, 2 scenes and 2 errors.
    std::ofstream(dir / "index.json") << R"({"templates": ["Prefabs/Gone"], "scenes": ["Extra", "Only"]})";
    std::string out = validate();
    EXPECT_NE(out.find("error: Prefabs/Gone: RESOURCES: missing template \"Prefabs/Gone\""), std::string::npos) << out;
    EXPECT_NE(out.find("error: Extra: SCENE: [" + (dir / "scenes/Extra.json").string() + "] scene is not in the build list"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("validation failed: 1 templates, 2 scenes, 2 errors"), std::string::npos) << out;
}

// A number past its field's range is named, not played as an infinite camera or a wrapped count.
TEST_F(ValidateFolderTest, NumbersPastTheirFieldsRangeAreNamedWithTheirFileObjectAndField) {
    // SetUp() makes just the scenes folder, and an ofstream does not create missing folders.
    fs::create_directories(dir / "Resources/Prefabs");
    // Replaces the empty scene from SetUp(). 1e300 fits a double but not a float, whose largest
    // value is about 3.4e38.
    std::ofstream(dir / "scenes/Only.json") << R"({"objects": [{"name": "Main Camera", "components": [{"type": "Camera",
                                                   "orthographicSize": 1e300}]}]})";
    // 1e999 is too large even for a double, and the message is expected to quote it as written,
    // while 1e300 comes back as 1e+300. The bad number sits in a child, so the path must read
    // Far/Deep.
    std::ofstream(dir / "Resources/Prefabs/Far.json") << R"({"name": "Far", "children": [{"name": "Deep", "position": [1e999, 0]}]})";
    std::ofstream(dir / "index.json") << R"({"templates": ["Prefabs/Far"], "scenes": ["Only"]})";
    std::string out = validate();
    EXPECT_NE(out.find("error: Prefabs/Far: SCENE: [" + (dir / "Resources/Prefabs/Far.json").string() +
                       " / Far/Deep] Transform.localPosition[0]: 1e999 is beyond the float range"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("error: Only: SCENE: [" + (dir / "scenes/Only.json").string() +
                       " / Main Camera] Camera.orthographicSize: 1e+300 is beyond the float range"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("validation failed: 1 templates, 1 scenes, 2 errors"), std::string::npos) << out;
}

// Without an index no template is known and the scenes come from build.json alone: "Only" is
// counted, Extra is not, and the missing index is the single error.
TEST_F(ValidateFolderTest, AFolderWithoutAnIndexFailsAndSaysHowToWriteIt) {
    std::string out = validate();
    EXPECT_NE(out.find("error: index.json: RESOURCES: [" + (dir / "index.json").string() +
                       "] no index of the templates and scenes; write it with python3 tools/make_index.py"),
              std::string::npos)
        << out;
    // The build list's scenes are still checked.
    EXPECT_NE(out.find("validation failed: 0 templates, 1 scenes, 1 errors"), std::string::npos) << out;
}

} // namespace
} // namespace gh::test
