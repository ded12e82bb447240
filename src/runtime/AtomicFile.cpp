/*
 * Writes a file by filling a temporary one and renaming it over the target, and moves damaged
 * files out of the way under a free name.
 */
#include "runtime/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace gh {

namespace fs = std::filesystem;

Result<> writeFileAtomically(const std::string& file, std::string_view text) {
    std::error_code ec;
    const fs::path target(file);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // In the target's own folder, because a rename cannot cross file systems. mkstemp fills in the
    // X's in place.
    std::string tmp = file + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return Error{"could not create a temporary file (" + std::string(std::strerror(errno)) + ")"};
    bool written = true;
    // write may take only part of the text, or be interrupted by a signal before taking any.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<size_t>(n);
    }
    // Must precede the rename, or a power loss could leave the new name on unwritten content.
    written = written && ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released after a failed write
    // too.
    written = ::close(fd) == 0 && written;
    if (!written) {
        fs::remove(tmp, ec);
        return Error{"could not write " + tmp};
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        // Built before the clean-up, which overwrites ec.
        const Error failed{"could not replace the file: " + ec.message()};
        fs::remove(tmp, ec);
        return failed;
    }
    // The rename itself reaches the disk with the folder.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Result<std::string> setFileAside(const std::string& file) {
    constexpr int kMaxCopies = 99;
    std::error_code ec;
    std::string name = file + ".bad";
    // symlink_status does not follow links, so a dangling link also counts as taken.
    for (int n = 1; n <= kMaxCopies && fs::exists(fs::symlink_status(name, ec)); ++n)
        name = file + ".bad." + std::to_string(n);
    fs::rename(file, name, ec);
    if (ec) return Error{ec.message()};
    return name;
}

} // namespace gh
