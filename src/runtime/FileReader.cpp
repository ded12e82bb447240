#include "runtime/FileReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gh {

std::optional<std::string> StdFileReader::read(const std::string& file, size_t limit) const {
    // A folder opens as a stream on some systems and then fails to read; it is no file.
    if (!isFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string out;
    char buffer[16384];
    while (out.size() < limit) {
        size_t want = std::min(sizeof buffer, limit - out.size());
        in.read(buffer, static_cast<std::streamsize>(want));
        out.append(buffer, static_cast<size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return out;
}

bool StdFileReader::isFile(const std::string& file) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

const FileReader& standardFileReader() {
    static const StdFileReader reader;
    return reader;
}

} // namespace gh
