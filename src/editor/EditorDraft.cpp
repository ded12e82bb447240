/*
 * Turns an editor draft into JSON text and back, and keeps that text in a file or in memory.
 * parseEditorDraft accepts a draft only as a whole: the first field that fails ends the reading
 * with an error naming it. DraftStore::read joins the two halves by fetching the stored text,
 * parsing it and clearing a damaged draft out of the way. Stores with an empty path share one
 * static memory slot, so they all see the same draft.
 */
#include "editor/EditorDraft.h"

#include "editor/LevelStore.h"
#include "runtime/AtomicFile.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Prefs.h"

#include <filesystem>
#include <fstream>
#include <limits>

namespace gh {

namespace fs = std::filesystem;

namespace {

/// The wrapper around a level document: a few hundred bytes more than the largest level.
constexpr size_t kMaxDraftBytes = LevelDocument::kMaxTextBytes + 4096;

std::string badField(const std::string& field, const std::string& why) { return field + ": " + why; }

} // namespace

Result<EditorDraft> parseEditorDraft(std::string_view text) {
    // Checked before parsing, so an oversized text costs no JSON work.
    if (text.size() > kMaxDraftBytes)
        return Error{"the draft is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxDraftBytes)};
    const Result<json> read = parseJson(text);
    if (!read) return Error{"the draft is not readable JSON (" + read.error() + ")"};
    const json& root = *read;
    if (!root.is_object()) return Error{"the draft must be an object"};
    // Unknown keys are refused instead of ignored, since the next write would silently drop them.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "format" && it.key() != "version" && it.key() != "savedAs" && it.key() != "wave" && it.key() != "level")
            return Error{badField(it.key(), "unknown field")};
    // A missing field reads as JSON null, which never equals the format string, so absent and
    // wrong are refused alike.
    if (root.value("format", json()) != EditorDraft::kFormat)
        return Error{badField("format", "must be \"" + std::string(EditorDraft::kFormat) + "\"")};
    const json version = root.value("version", json());
    if (!version.is_number_integer() || version.get<long long>() < 1) return Error{badField("version", "must be a whole number from 1")};
    if (version.get<long long>() > EditorDraft::kVersion)
        return Error{
            badField("version", version.dump() + " is newer than this game reads (" + std::to_string(EditorDraft::kVersion) + ")")};
    EditorDraft draft;
    // A missing savedAs counts as empty. Any other text must come out of keyOf unchanged, which
    // shows that it's already a key and not a title still to be converted.
    const json savedAs = root.value("savedAs", json(""));
    if (!savedAs.is_string() ||
        (!savedAs.get_ref<const std::string&>().empty() && LevelStore::keyOf(savedAs.get<std::string>()) != savedAs.get<std::string>()))
        return Error{badField("savedAs", "must be a saved level's key")};
    draft.savedAs = savedAs.get<std::string>();
    auto levelIt = root.find("level");
    if (levelIt == root.end()) return Error{badField("level", "missing")};
    // Dumped back to text so that the level goes through the same parser, with the same checks, as
    // a level on its own.
    Result<LevelDocument> level = parseLevelDocument(levelIt->dump());
    if (!level) return Error{badField("level", level.error())};
    draft.level = std::move(*level);
    // Read after the level because its range depends on the number of waves: with three waves -1
    // to 2 pass and 3 is refused, and with none only -1 is left.
    const json wave = root.value("wave", json(-1));
    const long long waves = static_cast<long long>(draft.level.waves.size());
    if (!wave.is_number_integer() || wave.get<long long>() < -1 || wave.get<long long>() >= waves)
        return Error{badField("wave", wave.dump() + " is outside -1.." + std::to_string(waves - 1))};
    draft.wave = static_cast<int>(wave.get<long long>());
    return draft;
}

std::string writeEditorDraft(const EditorDraft& draft) {
    // ordered_json keeps the fields in the order they are set here.
    ordered_json j;
    j["format"] = EditorDraft::kFormat;
    j["version"] = EditorDraft::kVersion;
    j["savedAs"] = draft.savedAs;
    j["wave"] = draft.wave;
    // The level as its own writer gives it, so the draft holds exactly what a save would.
    j["level"] = ordered_json::parse(writeLevelDocument(draft.level), nullptr, false);
    // The replace handler substitutes invalid UTF-8 in a string; the default handler would throw
    // and the draft would not be written.
    return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// =============================================================================================
// [SECTION] the store
// =============================================================================================

DraftStore DraftStore::beside(const Prefs& prefs) {
    // Only preferences backed by a usable file give a folder to write in; any other kind gets the
    // memory store.
    if (const auto* file = dynamic_cast<const FilePrefs*>(&prefs); file && file->isUsable())
        return DraftStore((fs::path(file->file()).parent_path() / EditorDraft::kFileName).string());
    return DraftStore("");
}

std::optional<std::string> DraftStore::text() const {
    if (file_.empty()) return memory_;
    std::error_code ec;
    // The overload with an error code doesn't throw, so a missing file, a folder of that name or
    // an unreadable path all count as no draft.
    if (!fs::is_regular_file(file_, ec)) return std::nullopt;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than a draft may have, so that a larger file is refused, not cut.
    std::string text(kMaxDraftBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Trims the buffer to what was really read; otherwise the zero bytes after a shorter file
    // would go to the parser.
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::optional<EditorDraft> DraftStore::read(Log& log) const {
    const std::optional<std::string> stored = text();
    if (!stored) return std::nullopt;
    Result<EditorDraft> parsed = parseEditorDraft(*stored);
    if (parsed) return std::move(*parsed);
    if (file_.empty()) {
        // Dropped so that the next read finds no draft and doesn't report the same damage again.
        memory_.reset();
        log.error("EDITOR: the draft is damaged (" + parsed.error() + "); the editor opens empty");
        return std::nullopt;
    }
    const Result<std::string> aside = setFileAside(file_);
    log.error("EDITOR: [" + file_ + "] the draft is damaged (" + parsed.error() + "); " +
              (aside ? "set aside as " + *aside : "it could not be set aside (" + aside.error() + ")") + "; the editor opens empty");
    return std::nullopt;
}

// The text is stored unchecked; a malformed one comes to light only at the next read.
Result<> DraftStore::write(const std::string& text) const {
    if (file_.empty()) {
        memory_ = text;
        return {};
    }
    return writeFileAtomically(file_, text);
}

Result<> DraftStore::remove() const {
    if (file_.empty()) {
        memory_.reset();
        return {};
    }
    std::error_code ec;
    // Removing a file that doesn't exist sets no error code, so calling this without a draft
    // succeeds.
    fs::remove(file_, ec);
    if (ec) return Error{ec.message()};
    return {};
}

} // namespace gh
