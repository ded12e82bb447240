/*
 * Turns sprite files into SDL textures and keeps them by sprite address and raster level. A lookup
 * in texture() falls through to load(), which picks the pixel size and, for an SVG of known size,
 * asks rasterise() for the pixels; that tries the raster cache on disk before drawing the picture
 * and storing it. The cache owns its textures and destroys them when it is cleared, when sweep()
 * finds their sprite gone or when a new sprite turns up at an old address. The file helpers and
 * the texture numbering stand outside the class and hold no sprite state.
 */
#include "backends/sdl/SdlSpriteCache.h"

#include "backends/sdl/SdlFileReader.h"
#include "runtime/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace gh {

namespace {
constexpr int kMinLevel = -2, kMaxLevel = 2; // SVG raster scale 1/4 .. 4
constexpr int kMaxTextureSide = 4096;
// A cache entry: this tag, width and height (little-endian uint32), then RGBA rows.
constexpr char kRasterTag[8] = {'G', 'H', 'R', 'A', 'S', 'T', '1', '\n'};
// An 8-byte tag and two 4-byte sizes make 16 bytes, so a 10 x 10 raster is a file of 16 + 400 =
// 416 bytes.
constexpr size_t kRasterHeader = sizeof(kRasterTag) + 8;

// The length test comes first because compare() throws when its start lies past the end, as size()
// - 4 would for a shorter name. The match is case-sensitive.
bool isSvg(const std::string& file) { return file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0; }

/// FNV-1a, 64 bits: the same name for the same content on every machine and every run.
std::uint64_t contentHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    // Going through unsigned char gives bytes above 127 the same value whether or not the
    // platform's char is signed.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Shifts put the low byte first whatever the machine's byte order: 0x0102 becomes 02 01 00 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Without the step through unsigned char a byte such as 0xff could sign-extend and fill the higher
// bytes with ones.
std::uint32_t getU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

/// The pixels of a cache entry, or null when it does not read back whole. The rasteriser keeps
/// a picture's proportions, so the pixels may be smaller than the size asked for in one way.
/// The rows are read straight into the surface: an entry may be a whole screen's worth.
SDL_Surface* readRaster(const std::string& file, int askedW, int askedH) {
    // Opened at its end, so that tellg() gives the file's length.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const std::streamoff size = in.tellg();
    char header[kRasterHeader];
    in.seekg(0);
    if (size < static_cast<std::streamoff>(kRasterHeader) || !in.read(header, kRasterHeader) ||
        std::memcmp(header, kRasterTag, sizeof(kRasterTag)) != 0)
        return nullptr;
    const std::uint32_t w = getU32(header + sizeof(kRasterTag));
    const std::uint32_t h = getU32(header + sizeof(kRasterTag) + 4);
    // The sizes are bounded by those asked for before anything is allocated, and the length must
    // then match exactly, so a cut-off or overlong entry is refused.
    if (w < 1 || h < 1 || w > static_cast<std::uint32_t>(askedW) || h > static_cast<std::uint32_t>(askedH) ||
        static_cast<size_t>(size) != kRasterHeader + static_cast<size_t>(w) * h * 4)
        return nullptr;
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const auto row = static_cast<std::streamsize>(w) * 4;
    bool whole = true;
    // SDL may pad its rows. Without padding one read fills the surface; otherwise each row is read
    // to its own start.
    if (surface->pitch == row) {
        whole = static_cast<bool>(in.read(static_cast<char*>(surface->pixels), row * height));
    } else {
        for (int y = 0; y < height && whole; ++y)
            whole = static_cast<bool>(in.read(static_cast<char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, row));
    }
    if (whole) return surface;
    SDL_FreeSurface(surface);
    return nullptr;
}

// Expects four bytes per pixel in RGBA32 order. Only w * 4 bytes of each row are written, leaving
// out the pitch's padding, since readRaster() accepts no extra bytes.
bool writeRaster(const std::string& file, SDL_Surface& rgba) {
    std::string bytes(kRasterTag, sizeof(kRasterTag));
    putU32(bytes, static_cast<std::uint32_t>(rgba.w));
    putU32(bytes, static_cast<std::uint32_t>(rgba.h));
    for (int y = 0; y < rgba.h; ++y)
        bytes.append(static_cast<const char*>(rgba.pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba.pitch),
                     static_cast<size_t>(rgba.w) * 4);
    return writeCacheFile(file, bytes);
}
} // namespace

// A variable that is set but empty counts as unset. Callers take "" to mean that nothing is kept
// on disk.
std::string userCacheFolder() {
#if defined(_WIN32)
    if (const char* local = std::getenv("LOCALAPPDATA"); local && *local) return std::string(local) + "\\gridhold\\cache";
#elif defined(__APPLE__)
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Library/Caches/gridhold";
#elif defined(__EMSCRIPTEN__)
    // A page's files live in memory and are gone at the next visit, and the textures of a
    // session stay (only a window back at a size it had would read a raster again): writing
    // them cost a first visit's first frame about a tenth of a second.
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/gridhold";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/gridhold";
#endif
    return "";
}

// The string is resized before the read, so its content counts only when the result is true. An
// empty file reads as true with an empty string.
bool readCacheFile(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(out.data(), size);
    return static_cast<bool>(in);
}

bool writeCacheFile(const std::string& file, const std::string& bytes) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // An error here is not looked at: without the folder, opening the temporary file below fails.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The process id keeps two running copies of the game from writing to the same temporary file.
    const std::string temp = file + ".tmp" + std::to_string(getpid());
    {
        // The inner block closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing pushes buffered bytes out, so that a full disk shows in the stream's state
        // before the file gets its final name.
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// An empty folder stays empty; appending to it would name a folder at the root of the file system.
std::string SdlSpriteCache::defaultRasterCache() {
    const std::string folder = userCacheFolder();
#if defined(_WIN32)
    return folder.empty() ? folder : folder + "\\svg";
#else
    return folder.empty() ? folder : folder + "/svg";
#endif
}

// SDL frees a renderer's textures along with it, so this has to run while the renderer still
// exists.
SdlSpriteCache::~SdlSpriteCache() { clear(); }

void SdlSpriteCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void SdlSpriteCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlSpriteCache::texture(const SpriteRef& sprite, float drawScale) {
    if (!sprite) return nullptr;
    int level = 0;
    // Rounds up to the next power of two, so the raster is usually shrunk rather than enlarged.
    // The 0.05 lets a scale just above a power stay there: 1.03 gives level 0, 1.5 gives level 1
    // (twice the size), and 8 is clamped from 3 to 2. Zero, negative and infinite scales keep
    // level 0, as do files that are not SVGs.
    if (isSvg(sprite->file) && drawScale > 0 && std::isfinite(drawScale))
        level = std::clamp(static_cast<int>(std::ceil(std::log2(drawScale) - 0.05f)), kMinLevel, kMaxLevel);
    auto key = std::make_pair(sprite.get(), level);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // The key is a bare address, which a new sprite can inherit from a freed one; only the
        // weak pointer tells them apart. A null texture from a failed load is returned here too,
        // without another try.
        if (it->second.owner.lock() == sprite) return it->second.texture;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    Entry e;
    e.owner = sprite;
    e.texture = load(*sprite, level);
    entries_[key] = e;
    return e.texture;
}

SDL_Texture* SdlSpriteCache::load(const Sprite& sprite, int level) {
    // Failures are kept by file name, so other levels and other sprites of the same file neither
    // retry nor log again. clear() leaves this set alone.
    if (failed_.count(sprite.file)) return nullptr;
    SDL_Surface* surface = nullptr;
    if (isSvg(sprite.file) && sprite.pixelWidth > 0 && sprite.pixelHeight > 0) {
        // Two to the power of the level: level -1 gives 0.5, so a 100 x 30 sprite is rasterised at
        // 50 x 15.
        float scale = std::ldexp(1.f, level);
        int w = std::max(1, static_cast<int>(std::lround(sprite.pixelWidth * scale)));
        int h = std::max(1, static_cast<int>(std::lround(sprite.pixelHeight * scale)));
        // Both sides shrink by one factor to keep the proportions: 8192 x 2048 becomes 4096 x
        // 1024.
        if (std::max(w, h) > kMaxTextureSide) {
            float fit = static_cast<float>(kMaxTextureSide) / static_cast<float>(std::max(w, h));
            w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
            h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
        }
        surface = rasterise(sprite, w, h);
    } else {
        surface = IMG_Load(sprite.file.c_str());
    }
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        failed_.insert(sprite.file);
        log_->error("SDL: [" + sprite.file + "] cannot load sprite \"" + sprite.path + "\" (" + SDL_GetError() + "); it draws nothing");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Frames are compared by this number, so each new texture needs one before it is drawn.
    numberTexture(texture);
    return texture;
}

// Counting starts at 1, which leaves 0 for no texture or an unnumbered one. Sprite and text
// textures share the counter.
void numberTexture(SDL_Texture* texture) {
    static std::uintptr_t last = 0; // one thread draws
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++last));
}

std::uint64_t textureNumber(SDL_Texture* texture) {
    return texture ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

} // namespace gh

namespace gh {

// The caller owns the surface returned and frees it.
SDL_Surface* SdlSpriteCache::rasterise(const Sprite& sprite, int w, int h) {
    // The picture is shipped data (inside the package on Android); the raster cache is the player's.
    const std::optional<std::string> read = SdlFileReader().read(sprite.file);
    if (!read) return nullptr;
    const std::string& svg = *read;
    char name[64];
    // The size asked for is part of the name, so each level of an SVG has its own entry beside the
    // others.
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(contentHash(svg)), w, h);
    const std::string entry = rasterCache_.empty() ? std::string() : (std::filesystem::path(rasterCache_) / name).string();
    if (!entry.empty())
        if (SDL_Surface* kept = readRaster(entry, w, h)) return kept;

    SDL_Surface* drawn = nullptr;
    // SDL reads straight from the string's memory, so the string must outlive this stream. The SVG
    // loader does not close the stream itself.
    if (SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()))) {
        drawn = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    }
    if (!drawn || entry.empty()) return drawn;
    // Kept in one pixel layout whatever the rasteriser gave, so that entries read back alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    // When the conversion fails, the picture is still used as drawn and just not kept.
    if (!rgba) return drawn;
    SDL_FreeSurface(drawn);
    // Logged once per cache object, as a folder that cannot be written would otherwise bring a
    // line for each raster.
    if (!writeRaster(entry, *rgba) && !cacheWriteReported_) {
        cacheWriteReported_ = true;
        log_->info("SDL: [" + rasterCache_ + "] cannot keep rasterised sprites there; every start rasterises them again");
    }
    return rgba;
}

} // namespace gh
