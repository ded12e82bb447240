#pragma once
// The persistent preference store: integer and string values by key, with delete and flush.
// FilePrefs keeps a JSON file with atomic writes (temporary file, flush, rename); a damaged file
// is logged, kept aside as <file>.bad (then <file>.bad.1, .bad.2, ... so earlier copies stay),
// and play starts from defaults. Integers beyond the int range are clamped; strings are kept
// as valid UTF-8. A folder or an empty name in place of the file is refused with a log line,
// and play goes on with the values in memory. MemoryPrefs is for tests.

#include "runtime/Json.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace gh {

class Log;

class Prefs {
public:
    using Value = std::variant<int, std::string>;
    virtual ~Prefs() = default;

    [[nodiscard]] int getInt(const std::string& key, int fallback = 0) const;
    [[nodiscard]] std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    [[nodiscard]] bool hasKey(const std::string& key) const { return values_.contains(key); }
    void deleteKey(const std::string& key);
    void clear();
    /// Writes the values to persistent storage.
    virtual void flush() { dirty_ = false; }
    /// True when values changed since the last flush (a kill now would lose them).
    [[nodiscard]] bool hasUnsavedChanges() const { return dirty_; }
    [[nodiscard]] const std::map<std::string, Value>& values() const { return values_; }
    [[nodiscard]] json toJson() const;

protected:
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

class MemoryPrefs : public Prefs {};

class FilePrefs : public Prefs {
public:
    FilePrefs(std::string file, Log& log);
    ~FilePrefs() override;
    void flush() override;
    [[nodiscard]] const std::string& file() const { return file_; }
    /// False when the file cannot be kept (a folder in its place, no name): nothing is written.
    [[nodiscard]] bool isUsable() const { return usable_; }
    /// Called after each successful write of the file (the browser copies it to lasting storage).
    void setAfterWrite(std::function<void()> afterWrite) { afterWrite_ = std::move(afterWrite); }

private:
    void save();
    std::string file_;
    bool usable_ = true;
    Log* log_;
    std::function<void()> afterWrite_;
};

} // namespace gh
