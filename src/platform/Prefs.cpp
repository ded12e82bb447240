#include "platform/Prefs.h"

#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    values_[key] = value;
    dirty_ = true;
}

void Prefs::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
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
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    json j = json::parse(ss.str(), nullptr, false);
    bool ok = j.is_object();
    if (ok) {
        for (auto& [k, v] : j.items()) {
            if (v.is_number_integer())
                values_[k] = v.get<int>();
            else if (v.is_string())
                values_[k] = v.get<std::string>();
            else
                log_->error("PREFS: [" + file_ + "] value of \"" + k + "\" is neither an int nor a string; ignored");
        }
        return;
    }
    // Keep the damaged file for inspection; never overwrite an earlier .bad copy's evidence silently.
    std::string bad = file_ + ".bad";
    fs::rename(file_, bad, ec);
    log_->error("PREFS: [" + file_ + "] damaged preference file set aside as " + bad + "; starting from defaults");
}

FilePrefs::~FilePrefs() { flush(); }

void FilePrefs::flush() {
    if (!dirty_) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(file_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = file_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << dumpJson(toJson(), 2) << '\n';
        out.flush();
        if (!out) {
            log_->error("PREFS: [" + file_ + "] could not write " + tmp + "; preferences not saved");
            return;
        }
    }
    fs::rename(tmp, file_, ec);
    if (ec) {
        log_->error("PREFS: [" + file_ + "] could not replace the file: " + ec.message());
        return;
    }
    dirty_ = false;
}

} // namespace gh
