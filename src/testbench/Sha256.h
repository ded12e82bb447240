#pragma once
// SHA-256 (FIPS 180-4), fed in pieces. Replays name the game data they were made with by its
// digest. It is written here rather than taken from a crypto library because the web and
// Android builds have none, and a replay must name the same data on every build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gh {

class Sha256 {
public:
    Sha256();
    void update(const void* data, size_t size);
    void update(std::string_view text) { update(text.data(), text.size()); }
    /// The digest of everything fed, as 64 lowercase hex digits; the hash is spent after it.
    [[nodiscard]] std::string hexDigest();

private:
    void block(const uint8_t* p);

    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0; // bytes fed
};

} // namespace gh
