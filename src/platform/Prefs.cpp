#include "platform/Prefs.h"

#include "platform/Log.h"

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
    auto [it, added] = values_.try_emplace(key, value);
    if (!added && it->second == Value(value)) return; // unchanged: nothing to save
    it->second = value;
    dirty_ = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    // The store is written as JSON, which holds UTF-8 only: damaged bytes become U+FFFD here.
    std::string clean = repairUtf8(value);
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

namespace {

/// Where a damaged file goes: <file>.bad, or the first free <file>.bad.N when earlier copies
/// are kept there already (the last number is reused once all are taken).
std::string freeBadName(const std::string& file) {
    namespace fs = std::filesystem;
    constexpr int kMaxCopies = 99;
    std::error_code ec;
    std::string name = file + ".bad";
    for (int n = 1; n <= kMaxCopies && fs::exists(fs::symlink_status(name, ec)); ++n)
        name = file + ".bad." + std::to_string(n);
    return name;
}

} // namespace

FilePrefs::FilePrefs(std::string file, Log& log) : file_(std::move(file)), log_(&log) {
    namespace fs = std::filesystem;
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
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string why;
    json j = parseJson(ss.str(), why);
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
            if (v.is_number_integer()) {
                // Beyond the int range a value is clamped to it, never wrapped around.
                constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
                int clamped = 0;
                bool beyond = false;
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
    std::string bad = freeBadName(file_);
    fs::rename(file_, bad, ec);
    if (ec) {
        usable_ = false;
        log_->error("PREFS: [" + file_ + "] damaged preference file could not be set aside (" + ec.message() +
                    "); it is left as it is and progress is kept for this run only");
        return;
    }
    log_->error("PREFS: [" + file_ + "] damaged preference file set aside as " + bad + "; starting from defaults");
}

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
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(file_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A temporary file of its own (two games sharing a file never write into each other's),
    // on the disk before it replaces the old file, so a crash or power loss leaves either the
    // old preferences or the new ones.
    std::string tmp = file_ + ".XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) {
        log_->error("PREFS: [" + file_ + "] could not create a temporary file (" + std::strerror(errno) + "); preferences not saved");
        return;
    }
    std::string text = dumpJson(toJson(), 2) + '\n';
    bool written = true;
    for (size_t done = 0; written && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written) {
        log_->error("PREFS: [" + file_ + "] could not write " + tmp + "; preferences not saved");
        fs::remove(tmp, ec);
        return;
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        log_->error("PREFS: [" + file_ + "] could not replace the file: " + ec.message());
        fs::remove(tmp, ec);
        return;
    }
    // The rename itself reaches the disk with the folder.
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty_ = false;
    if (afterWrite_) afterWrite_();
}

} // namespace gh
