/*
 * Stores each level as JSON text under a key made from its name: one ".json" file per key in a
 * folder, or an entry of an in-memory map when the folder is empty. Saving goes from name to key
 * to path. Reading, testing and removing take a key, and refuse one that the name-to-key rule
 * would change. Text is parsed and checked on every load, and the listing loads each level it
 * finds, so a bad file shows up there with its error.
 */
#include "editor/LevelStore.h"

#include "runtime/AtomicFile.h"
#include "runtime/Prefs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace gh {

namespace fs = std::filesystem;

LevelStore LevelStore::beside(const Prefs& prefs) {
    if (const auto* file = dynamic_cast<const FilePrefs*>(&prefs)) return besideFile(file->file());
    return LevelStore("");
}

LevelStore LevelStore::besideFile(const std::string& prefsFile) {
    return LevelStore((fs::path(prefsFile).parent_path() / "levels").string());
}

// Dots and slashes become '_', so a key stays a plain file name: "a/b.c" gives "a_b_c". Different
// names can share a key, and saving the second then replaces the first.
std::string LevelStore::keyOf(const std::string& name) {
    std::string key;
    for (unsigned char c : name) {
        const bool keep = c >= 0x80 || std::isalnum(c) || c == ' ' || c == '-' || c == '_';
        key += keep ? static_cast<char>(c) : '_';
    }
    // Whole UTF-8 characters only: a cut in the middle of one would give a broken name.
    if (key.size() > kMaxKeyBytes) {
        size_t cut = kMaxKeyBytes;
        // key[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut
        // moves back to the lead byte, so the whole character goes.
        while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
            --cut;
        key.resize(cut);
    }
    // Trimmed after the cut, which may itself leave a space at the end; such a key would not map
    // to itself and read() would refuse it.
    while (!key.empty() && key.back() == ' ')
        key.pop_back();
    while (!key.empty() && key.front() == ' ')
        key.erase(key.begin());
    return key.empty() ? "level" : key;
}

std::string LevelStore::pathOf(const std::string& key) const { return (fs::path(folder_) / (key + ".json")).string(); }

std::string LevelStore::read(const std::string& key, bool& found) const {
    found = false;
    if (keyOf(key) != key) return {}; // never a path of its own
    if (folder_.empty()) {
        auto it = memory_.find(key);
        if (it == memory_.end()) return {};
        found = true;
        return it->second;
    }
    std::ifstream in(pathOf(key), std::ios::binary);
    if (!in) return {};
    found = true;
    // One byte over the limit, so an oversized file still reaches the parser as too large without
    // being read whole.
    std::string text(LevelDocument::kMaxTextBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

bool LevelStore::exists(const std::string& key) const {
    if (keyOf(key) != key) return false;
    if (folder_.empty()) return memory_.contains(key);
    std::error_code ec;
    return fs::exists(pathOf(key), ec);
}

std::vector<SavedLevel> LevelStore::list() const {
    std::vector<std::string> keys;
    if (folder_.empty()) {
        for (auto& [k, v] : memory_)
            keys.push_back(k);
    } else {
        std::error_code ec;
        // With the error code, a folder that does not exist yet gives an empty list instead of an
        // exception.
        for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json") keys.push_back(it->path().stem().string());
        std::sort(keys.begin(), keys.end());
    }
    std::vector<SavedLevel> out;
    for (const std::string& key : keys) {
        SavedLevel s;
        s.key = key;
        // A file named by hand, such as "a.b.json", is listed as damaged too: its stem "a.b" is
        // not a key, so load() finds nothing.
        Result<LevelDocument> read = load(key);
        if (read) {
            s.name = read->name.empty() ? key : read->name;
            s.waves = static_cast<int>(read->waves.size());
            s.pieces = static_cast<int>(read->buildings.size());
        } else {
            s.name = key;
            s.damaged = true;
            s.problem = read.error();
        }
        out.push_back(std::move(s));
    }
    return out;
}

Result<> LevelStore::save(const LevelDocument& level) {
    const std::string key = keyOf(level.name);
    const std::string text = writeLevelDocument(level);
    if (folder_.empty()) {
        memory_[key] = text;
        return {};
    }
    if (Result<> written = writeFileAtomically(pathOf(key), text); !written)
        return Error{"cannot save " + pathOf(key) + ": " + written.error()};
    return {};
}

std::map<std::string, std::string> LevelStore::texts() const {
    std::map<std::string, std::string> out;
    for (const SavedLevel& s : list()) {
        bool found = false;
        // The raw text, so a level that fails the checks is still included.
        std::string text = read(s.key, found);
        if (found) out.emplace(s.key, std::move(text));
    }
    return out;
}

Result<LevelDocument> LevelStore::load(const std::string& key) const {
    bool found = false;
    const std::string text = read(key, found);
    if (!found) return Error{"no saved level \"" + key + "\""};
    return parseLevelDocument(text);
}

Result<> LevelStore::remove(const std::string& key) {
    const Error none{"no saved level \"" + key + "\""};
    if (keyOf(key) != key) return none;
    if (folder_.empty()) {
        if (memory_.erase(key)) return {};
        return none;
    }
    std::error_code ec;
    // remove() also returns false without an error when there was no such file.
    if (!fs::remove(pathOf(key), ec)) return ec ? Error{ec.message()} : none;
    return {};
}

} // namespace gh
