/*
 * Sends each line to the enabled outputs, then stores it in a bounded queue that the queries read
 * by line number.
 */
#include "runtime/Log.h"

#include <algorithm>
#include <iostream>

namespace gh {

void Log::write(Level level, std::string text) {
    const char* prefix = level == Level::Error ? "error: " : "info: ";
    if (echo_ && echoTarget_)
        echoTarget_(level, text);
    else if (echo_)
        std::cerr << prefix << text << '\n';
    // Flushed per line, so a crash of the process does not lose buffered lines.
    if (file_.is_open()) file_ << prefix << text << '\n' << std::flush;
    if (listener_) listener_(level, text);
    lines_.push_back({level, std::move(text)});
    if (lines_.size() > kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
}

std::vector<Log::Line> Log::since(size_t from) const {
    // The clamp makes a mark past the newest line give an empty result.
    return {lines_.begin() + static_cast<std::ptrdiff_t>(std::min(keptIndex(from), lines_.size())), lines_.end()};
}

bool Log::contains(const std::string& text, size_t from) const {
    for (size_t i = keptIndex(from); i < lines_.size(); ++i)
        if (lines_[i].text == text) return true;
    return false;
}

size_t Log::countErrors(size_t from) const {
    size_t n = 0;
    for (size_t i = keptIndex(from); i < lines_.size(); ++i)
        if (lines_[i].level == Level::Error) ++n;
    return n;
}

bool Log::openFile(const std::string& path) {
    file_.open(path, std::ios::app);
    return file_.is_open() && file_.good();
}

} // namespace gh
