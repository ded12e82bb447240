/*
 * Keeps int and string preferences in memory by key and, for FilePrefs, carries them to and from a
 * JSON file. The setters change the map and mark it dirty; flush writes the whole map out when it
 * is dirty and the file is usable, and the destructor flushes once more. The constructor loads the
 * file and decides whether it may be written at all: once usable_ is false, the getters and
 * setters go on working but nothing reaches the disk.
 */
#include "runtime/Prefs.h"

#include "runtime/AtomicFile.h"
#include "runtime/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace gh {

int Prefs::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key that holds a string gives the fallback, as a missing key does; nothing is converted,
    // so a stored "5" is not read as 5.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

std::string Prefs::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Prefs::setInt(const std::string& key, int value) {
    // try_emplace inserts only where the key is missing, so `added` tells a new key from an old
    // one. A new key is marked dirty even when its value equals the fallback a reader would use.
    // An old key that held a string compares unequal to any int and is replaced.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == Value(value)) return; // unchanged: nothing to save
    it->second = value;
    dirty_ = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    // The store is written as JSON, which holds UTF-8 only: damaged bytes become U+FFFD here.
    std::string clean = repairUtf8(value);
    // The repaired text is both stored and compared, so setting the same damaged string twice
    // marks the store dirty only the first time.
    auto [it, added] = values_.try_emplace(key, clean);
    if (!added && it->second == Value(clean)) return;
    it->second = std::move(clean);
    dirty_ = true;
}

void Prefs::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void Prefs::clear() {
    values_.clear();
    dirty_ = true;
}

json Prefs::toJson() const {
    json j = json::object();
    for (auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else
            j[k] = std::get<std::string>(v);
    }
    return j;
}

FilePrefs::FilePrefs(std::string file, Log& log) : file_(std::move(file)), log_(&log) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the file checks below from throwing on a file system error.
    std::error_code ec;
    if (file_.empty()) {
        usable_ = false;
        log_->error("PREFS: no preference file given; progress is kept for this run only");
        return;
    }
    if (fs::is_directory(file_, ec)) {
        // Someone's folder: never moved or written over.
        usable_ = false;
        log_->error("PREFS: [" + file_ + "] is a folder, not a preference file; progress is kept for this run only");
        return;
    }
    // With no file yet the store starts empty and stays usable, so the first flush with changes
    // creates the file.
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Valid JSON whose root is not an object, such as [1, 2], is treated as damaged too.
    if (const Result<json> j = parseJson(ss.str()); j && j->is_object()) {
        for (auto& [k, v] : j->items()) {
            if (v.is_number_integer()) {
                // Beyond the int range a value is clamped to it, never wrapped around.
                constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
                int clamped = 0;
                bool beyond = false;
                // Unsigned values are read apart because one above the long long range would turn
                // negative if read as signed. So 3000000000 is beyond and gives 2147483647, while
                // -3000000000 takes the other branch and is clamped to -2147483648.
                if (v.is_number_unsigned()) {
                    auto u = v.get<unsigned long long>();
                    beyond = u > static_cast<unsigned long long>(hi);
                    clamped = beyond ? hi : static_cast<int>(u);
                } else {
                    auto w = v.get<long long>();
                    clamped = static_cast<int>(std::clamp<long long>(w, lo, hi));
                    beyond = clamped != w;
                }
                if (beyond)
                    log_->error("PREFS: [" + file_ + "] value of \"" + k + "\" is beyond the int range; " + std::to_string(clamped) +
                                " used");
                // Written straight into the map, not through setInt, so that loading does not mark
                // the store dirty; a clamped value reaches the file only with the next save.
                values_[k] = clamped;
            } else if (v.is_string()) {
                values_[k] = v.get<std::string>();
            } else {
                log_->error("PREFS: [" + file_ + "] value of \"" + k + "\" is neither an int nor a string; ignored");
            }
        }
        return;
    }
    // Keep the damaged file for inspection, beside any earlier damaged copies.
    const Result<std::string> aside = setFileAside(file_);
    // If the damaged file is still in place, a save would overwrite it, so saving is turned off
    // for this object.
    if (!aside) {
        usable_ = false;
        log_->error("PREFS: [" + file_ + "] damaged preference file could not be set aside (" + aside.error() +
                    "); it is left as it is and progress is kept for this run only");
        return;
    }
    log_->error("PREFS: [" + file_ + "] damaged preference file set aside as " + *aside + "; starting from defaults");
}

// A failed save is logged from here as well, so the Log given to the constructor must outlive this
// object.
FilePrefs::~FilePrefs() { flush(); }

void FilePrefs::flush() {
    if (!dirty_ || !usable_) return;
    // A save never throws: it runs at exit too, where an exception would lose everything.
    try {
        save();
    } catch (const std::exception& e) {
        log_->error("PREFS: [" + file_ + "] preferences not saved: " + e.what());
    }
}

void FilePrefs::save() {
    // A failed write returns with dirty_ still set, so the next flush tries again.
    if (Result<> written = writeFileAtomically(file_, dumpJson(toJson(), 2) + '\n'); !written) {
        log_->error("PREFS: [" + file_ + "] " + written.error() + "; preferences not saved");
        return;
    }
    // Cleared before the callback, so a flush made from inside afterWrite_ returns at once unless
    // something was changed meanwhile.
    dirty_ = false;
    if (afterWrite_) afterWrite_();
}

} // namespace gh
