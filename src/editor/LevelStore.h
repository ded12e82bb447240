#pragma once
// The player's saved levels: one level document per file in a "levels" folder beside the
// preference file, written atomically (a temporary file, flushed, then renamed). Without a
// folder (in-memory preferences, as in tests and headless runs) the levels are kept in memory
// for the run of the program.

#include "editor/LevelDocument.h"

#include <map>
#include <string>
#include <vector>

namespace gh {

class Prefs;

struct SavedLevel {
    std::string key;  // the file's name without ".json": what Load and Delete take
    std::string name; // the level's own name (the key while it is damaged)
    bool damaged = false;
    std::string problem; // why a damaged file cannot be read
    int waves = 0, pieces = 0;
};

class LevelStore {
public:
    /// A folder "levels" beside the preference file, or memory when there is no file.
    static LevelStore beside(const Prefs& prefs);
    /// The folder "levels" beside this preference file.
    static LevelStore besideFile(const std::string& prefsFile);
    explicit LevelStore(std::string folder) : folder_(std::move(folder)) {}

    [[nodiscard]] const std::string& folder() const { return folder_; }
    /// The file key of a level name: letters, digits (any script), spaces, "-" and "_" are kept,
    /// everything else (path separators, dots, control characters) becomes "_".
    [[nodiscard]] static std::string keyOf(const std::string& name);

    /// Every saved level, damaged ones included, sorted by key.
    [[nodiscard]] std::vector<SavedLevel> list() const;
    [[nodiscard]] bool exists(const std::string& key) const;
    /// Writes the level under its name's key.
    Result<> save(const LevelDocument& level);
    [[nodiscard]] Result<LevelDocument> load(const std::string& key) const;
    Result<> remove(const std::string& key);
    /// Every saved level's text by key, as stored, damaged ones included (what a replay
    /// starts from).
    [[nodiscard]] std::map<std::string, std::string> texts() const;
    /// Replaces the levels kept in memory (a replay's playback starts from the recorded ones).
    static void setMemory(std::map<std::string, std::string> levels) { memory_ = std::move(levels); }

    static constexpr size_t kMaxKeyBytes = 48;

private:
    [[nodiscard]] std::string pathOf(const std::string& key) const;
    [[nodiscard]] std::string read(const std::string& key, bool& found) const;

    std::string folder_; // empty: memory
    /// The levels kept in memory, for the run (they outlive scene changes).
    static inline std::map<std::string, std::string> memory_;
};

} // namespace gh
