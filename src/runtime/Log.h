#pragma once
// The debug log: info and error lines to stderr and an optional file, the newest of them kept
// in memory so tests, the scenario runner and a crash note can read them back. Lines are
// numbered from 0 in the order written; a mark such as "since the last dump" is such a number,
// and stays true after older lines were dropped.

#include <deque>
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

    /// Lines kept in memory: enough for any test or script step and for a crash note, few
    /// enough that hours of play do not pile them up (the file and the console get them all).
    static constexpr size_t kKeptLines = 4096;

    /// The kept lines, oldest first: the last `kKeptLines` written.
    [[nodiscard]] const std::deque<Line>& lines() const { return lines_; }
    /// How many lines were written in all, i.e. the number the next line gets.
    [[nodiscard]] size_t written() const { return dropped_ + lines_.size(); }
    /// The kept lines numbered `from` and later.
    [[nodiscard]] std::vector<Line> since(size_t from) const;
    /// True when a kept line with exactly this text is numbered `from` or later.
    [[nodiscard]] bool contains(const std::string& text, size_t from = 0) const;
    [[nodiscard]] size_t countErrors(size_t from = 0) const;

    void setEcho(bool toStderr) { echo_ = toStderr; }
    /// Also hands every line to `listener` from now on (a crash note keeps the last ones).
    void setListener(void (*listener)(Level, const std::string&)) { listener_ = listener; }
    /// Where echoed lines go instead of stderr (the platform's console), or stderr when empty.
    void setEchoTarget(std::function<void(Level, const std::string&)> target) { echoTarget_ = std::move(target); }
    /// Appends every line to this file from now on; false when it cannot be opened for writing.
    [[nodiscard]] bool openFile(const std::string& path);
    void clear() {
        lines_.clear();
        dropped_ = 0;
    }

private:
    void write(Level level, std::string text);
    /// Where the line numbered `from` is in `lines_` (0 when it was dropped).
    [[nodiscard]] size_t keptIndex(size_t from) const { return from > dropped_ ? from - dropped_ : 0; }

    std::deque<Line> lines_;
    size_t dropped_ = 0; // lines written before the first kept one
    bool echo_ = true;
    std::function<void(Level, const std::string&)> echoTarget_;
    void (*listener_)(Level, const std::string&) = nullptr;
    std::ofstream file_;
};

} // namespace gh
