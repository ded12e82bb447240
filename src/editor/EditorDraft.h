#pragma once
// The editor's draft: the board, the level settings and every wave as the player left them,
// kept as they edit so that nothing is lost to a battle, a crash or a kill. One file in the
// player's data folder beside the saved levels ("editor-draft.json"), versioned JSON around a
// level document:
//
//   {"format": "gridhold-editor-draft", "version": 1, "savedAs": "Two roads", "wave": 2,
//    "level": {"format": "gridhold-level", "version": 1, ...}}
//
// "savedAs" is the shelf's file key of the level the board was loaded from or last saved as
// ("" for none); "wave" is the wave open on the wave panel, from 0, or -1 while the level
// settings are shown. Without a preference file (tests, headless runs) the draft is kept in
// memory for the run of the program. A damaged file is logged, set aside as .bad, and the
// editor opens empty.

#include "editor/LevelDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace gh {

class Log;
class Prefs;

struct EditorDraft {
    static constexpr int kVersion = 1;
    static constexpr const char* kFormat = "gridhold-editor-draft";
    static constexpr const char* kFileName = "editor-draft.json";

    LevelDocument level; // named as the shelf's name field
    std::string savedAs; // the shelf level's key, or empty
    int wave = -1;       // the wave panel's wave, or -1

    friend bool operator==(const EditorDraft&, const EditorDraft&) = default;
};

/// Reads and checks a draft's text; the level inside passes the level document's checks.
[[nodiscard]] Result<EditorDraft> parseEditorDraft(std::string_view text);
[[nodiscard]] std::string writeEditorDraft(const EditorDraft& draft);

class DraftStore {
public:
    /// The draft file beside the preference file, or memory when there is no file.
    static DraftStore beside(const Prefs& prefs);
    explicit DraftStore(std::string file) : file_(std::move(file)) {}

    [[nodiscard]] const std::string& file() const { return file_; }
    /// The stored draft; none when there is none, or when it is damaged: then it is logged and
    /// set aside (a draft in memory is dropped).
    [[nodiscard]] std::optional<EditorDraft> read(Log& log) const;
    /// The stored text as it is (what a replay starts from); none when there is no draft.
    [[nodiscard]] std::optional<std::string> text() const;
    /// Writes a draft's text (writeEditorDraft) atomically.
    Result<> write(const std::string& text) const;
    /// No draft from now on: the next editor opens with an empty board.
    Result<> remove() const;
    /// Replaces the draft kept in memory (tests; a replay's playback starts from the recorded one).
    static void setMemory(std::optional<std::string> text) { memory_ = std::move(text); }

private:
    std::string file_; // empty: memory
    static inline std::optional<std::string> memory_;
};

} // namespace gh
