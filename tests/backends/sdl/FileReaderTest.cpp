// The readers of the shipped data: the standard library's (headless tests) and SDL's (the
// window, headless play of the program, an Android package) read alike.

#include "runtime/FileReader.h"
#include "backends/sdl/SdlFileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Runs the same three tests against each reader, so a difference between the two shows up as a
// failure of one case. A case carries a function that returns the reader, and `reader()` calls it
// when a test needs it. Before every test a folder is built anew with an empty file, a binary
// file, a large file and a directory, and it is removed afterwards.
struct ReaderCase {
    const char* name;
    const FileReader& (*reader)();
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name rather than as
// raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class FileReaderTest : public ::testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::path(::testing::TempDir()) / ("gridhold_reader_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder.json");
        std::ofstream(dir / "empty.txt");
        // The length 6 is needed: without it the string would end at the NUL, after "a".
        std::ofstream(dir / "bytes.bin", std::ios::binary) << std::string("a\0b\r\n\xff", 6);
        // Larger than one buffer of the readers, so a read goes round their loop.
        std::ofstream(dir / "big.txt", std::ios::binary) << std::string(40000, 'x') << "end";
    }
    void TearDown() override { fs::remove_all(dir); }
    const FileReader& reader() const { return GetParam().reader(); }
    std::string at(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_P(FileReaderTest, ReadsEveryByteOfAFile) {
    EXPECT_EQ(reader().read(at("bytes.bin")), std::string("a\0b\r\n\xff", 6));
    auto big = reader().read(at("big.txt"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 40003u);
    EXPECT_EQ(big->substr(big->size() - 3), "end");
    // An empty file gives an empty string, not the nullopt of a missing one.
    EXPECT_EQ(reader().read(at("empty.txt")), std::string());
    EXPECT_TRUE(reader().isFile(at("empty.txt")));
}

TEST_P(FileReaderTest, ALimitReadsTheStartOnly) {
    EXPECT_EQ(reader().read(at("bytes.bin"), 3), std::string("a\0b", 3));
    EXPECT_EQ(reader().read(at("big.txt"), 20000), std::string(20000, 'x'));
    EXPECT_EQ(reader().read(at("bytes.bin"), 100), std::string("a\0b\r\n\xff", 6));
}

TEST_P(FileReaderTest, MissingFilesAndFoldersAreNoFiles) {
    // The empty name makes `at` return the test folder itself; the truly empty path is checked
    // after the loop.
    for (const char* name : {"missing.txt", "folder.json", ""}) {
        EXPECT_FALSE(reader().isFile(at(name))) << name;
        EXPECT_EQ(reader().read(at(name)), std::nullopt) << name;
    }
    EXPECT_FALSE(reader().isFile(""));
    EXPECT_EQ(reader().read(""), std::nullopt);
}

const FileReader& sdlReader() {
    static const SdlFileReader sdl;
    return sdl;
}

INSTANTIATE_TEST_SUITE_P(Readers, FileReaderTest,
                         ::testing::Values(ReaderCase{"Standard", standardFileReader}, ReaderCase{"Sdl", sdlReader}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gh::test
