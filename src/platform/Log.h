#pragma once
// The debug log: info and error lines to stderr and an optional file, kept in memory so tests
// and the scenario runner can read them back.

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gh {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string text) { write(Level::Info, std::move(text)); }
    void error(std::string text) { write(Level::Error, std::move(text)); }

    /// Every line written so far, oldest first.
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    /// Index of the first line not yet read by `markRead`; the runner uses this for "since the last dump".
    [[nodiscard]] size_t readMark() const { return mark_; }
    void markRead() { mark_ = lines_.size(); }
    /// True when a line with exactly this text was written at or after `from`.
    [[nodiscard]] bool contains(const std::string& text, size_t from = 0) const;
    [[nodiscard]] size_t countErrors(size_t from = 0) const;

    void setEcho(bool toStderr) { echo_ = toStderr; }
    /// Where echoed lines go instead of stderr (the platform's console), or stderr when empty.
    void setEchoTarget(std::function<void(Level, const std::string&)> target) { echoTarget_ = std::move(target); }
    /// Appends every line to this file from now on; false when it cannot be opened for writing.
    [[nodiscard]] bool openFile(const std::string& path);
    void clear() {
        lines_.clear();
        mark_ = 0;
    }

private:
    void write(Level level, std::string text);

    std::vector<Line> lines_;
    size_t mark_ = 0;
    bool echo_ = true;
    std::function<void(Level, const std::string&)> echoTarget_;
    std::ofstream file_;
};

} // namespace gh
