#pragma once
// How the game reads the data it ships with (build.json, scenes, everything under Resources/).
// A desktop or a browser reads it from files; an Android package keeps it inside the APK,
// where only SDL_RWops reaches it, so the SDL backend brings a reader of its own and every
// read of shipped data goes through the backend's reader. Player data in the per-user folder
// (preferences, saved levels) is the filesystem's and does not come through here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gh {

class FileReader {
public:
    /// The limit that reads a whole file.
    static constexpr size_t kWholeFile = SIZE_MAX;

    virtual ~FileReader() = default;

    /// The file's bytes (at most `limit` of them), or nullopt when it cannot be opened or read.
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& file, size_t limit = kWholeFile) const = 0;
    /// True when `file` is a file that can be opened for reading (a folder is not).
    [[nodiscard]] virtual bool isFile(const std::string& file) const = 0;
};

/// Reads files with the standard library: the headless backend's reader.
class StdFileReader final : public FileReader {
public:
    [[nodiscard]] std::optional<std::string> read(const std::string& file, size_t limit = kWholeFile) const override;
    [[nodiscard]] bool isFile(const std::string& file) const override;
};

/// The standard library's reader, for backends and tools that bring none of their own.
const FileReader& standardFileReader();

} // namespace gh
