#include "backends/sdl/SdlFileReader.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace gh {

std::optional<std::string> SdlFileReader::read(const std::string& file, size_t limit) const {
    if (!isFile(file)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string out;
    // A size known in advance saves the growing; a stream that cannot tell it reads the same.
    if (Sint64 size = SDL_RWsize(rw); size > 0) out.reserve(std::min(limit, static_cast<size_t>(size)));
    char buffer[16384];
    bool failed = false;
    while (out.size() < limit) {
        size_t want = std::min(sizeof buffer, limit - out.size());
        // SDL_RWread answers 0 both at the end and on an error; only an error sets a message.
        SDL_ClearError();
        size_t got = SDL_RWread(rw, buffer, 1, want);
        out.append(buffer, got);
        if (got < want) {
            failed = got == 0 && *SDL_GetError() != '\0';
            break;
        }
    }
    SDL_RWclose(rw);
    if (failed) return std::nullopt;
    return out;
}

bool SdlFileReader::isFile(const std::string& file) const {
    // Where the system's file system knows the path (a desktop, a browser), a folder opens as
    // a stream too, so the file system says what it is; elsewhere (an Android package's
    // assets, named by relative paths) whatever SDL can open is a file.
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status)) return std::filesystem::is_regular_file(status);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

} // namespace gh
