// Test entry point: registers every component type once, gives the process a temporary folder
// of its own, then runs the tests.

#include "app/Registration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// gtest's TempDir() names TEST_TMPDIR when it is set: pointing it at a folder of this process
// keeps every screenshot, script and preference file a test writes in one place, so that a
// passing run leaves nothing behind in the machine's temporary folder.
std::filesystem::path makeTestFolder() {
    const char* base = std::getenv("TEST_TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/gridhold-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return {};
    setenv("TEST_TMPDIR", pattern.c_str(), 1);
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    gh::registerAllTypes();
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path folder = makeTestFolder();
    const int result = RUN_ALL_TESTS();
    if (!folder.empty()) {
        // What a failing test wrote stays for a look at it.
        if (result != 0) {
            std::fprintf(stderr, "test files kept in %s\n", folder.c_str());
        } else {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }
    return result;
}
