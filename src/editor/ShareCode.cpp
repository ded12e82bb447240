/*
 * Turns a level into a short text that can be pasted, and back. Encoding writes the document as
 * text, packs it with zlib, spells the bytes in URL-style base64 without padding and puts the
 * prefix, format version and a dash in front. Decoding undoes these steps in reverse and stops at
 * the first that fails, with a reason for the player. The length of the code and the size of the
 * unpacked text are both capped, so a pasted text can cost only limited work.
 */
#include "editor/ShareCode.h"

#include <zlib.h>

#include <array>
#include <cctype>
#include <charconv>

namespace gh {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of kAlphabet, so the two have to change together; -1 stands for a character outside
// it.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

std::string_view trimmed(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which a plain char can have in
    // non-ASCII text.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

/// The version and the rest after "GH<version>-", or version 0 when the text has no prefix.
std::pair<int, std::string_view> splitPrefix(std::string_view text) {
    const std::string_view prefix = ShareCode::kPrefix;
    if (text.substr(0, prefix.size()) != prefix) return {0, {}};
    text.remove_prefix(prefix.size());
    const size_t dash = text.find('-');
    // One to six digits are allowed, so the number fits an int.
    if (dash == 0 || dash == std::string_view::npos || dash > 6) return {0, {}};
    int version = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + dash, version);
    // The number has to reach right up to the dash, so "1a-" is refused. Version 0 is refused too,
    // as 0 means no prefix. The rest is not looked at and may be empty.
    if (ec != std::errc{} || end != text.data() + dash || version < 1) return {0, {}};
    return {version, text.substr(dash + 1)};
}

/// Inflates at most `cap` bytes; the reason when the data is damaged, cut short or larger
/// than the cap.
Result<std::string> inflateCapped(const std::string& data, size_t cap) {
    // Zeroed fields make zlib use its own allocator.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Error{"the code cannot be unpacked (zlib)"};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    std::array<char, 16384> buf{};
    int rc = Z_OK;
    // Z_OK means there may be more to come; the end of the stream and every error leave the loop.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf.data());
        z.avail_out = static_cast<uInt>(buf.size());
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t produced = buf.size() - z.avail_out;
        // Tested before appending, so the result never grows past the cap and at most one buffer
        // is unpacked in excess.
        if (out.size() + produced > cap) {
            inflateEnd(&z);
            return Error{"the code unpacks to more than " + std::to_string(cap) + " bytes; no level is that large"};
        }
        out.append(buf.data(), produced);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break; // the input ended before the stream did
    }
    inflateEnd(&z);
    // A finished stream counts only if it used up all the input; bytes left over are reported as
    // extra characters.
    if (rc == Z_STREAM_END && z.avail_in == 0) return out;
    if (rc == Z_STREAM_END) return Error{"the code has extra characters after the level"};
    if (rc == Z_BUF_ERROR) return Error{"the code is cut short"};
    // Includes a failed zlib checksum, which catches changes that still unpack.
    return Error{"the code is damaged (a character was changed or lost)"};
}

} // namespace

std::string base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        // Takes the 24 bits six at a time, highest first.
        for (int s = 18; s >= 0; s -= 6)
            out += kAlphabet[(v >> s) & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte left over gives two characters and two give three. The byte 255 becomes "_w": 63,
    // then its last two bits followed by zeros, 48.
    if (rest) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

bool base64UrlDecode(std::string_view text, std::string& bytes) {
    bytes.clear();
    // A single character left over carries six bits, too few for a byte, so no encoding has this
    // length.
    if (text.size() % 4 == 1) return false;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = sextet(c);
        if (v < 0) return false;
        // At most 12 bits are ever waiting, so the mask drops only bits already written out.
        acc = (acc << 6 | static_cast<unsigned>(v)) & 0xffffff;
        bits += 6;
        // For "_w" the accumulator holds 12 bits, 4080; shifting by the 4 that remain gives back
        // 255. Bits left at the end are dropped.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((acc >> bits) & 0xff);
        }
    }
    return true;
}

std::string ShareCode::encode(const LevelDocument& level) {
    const std::string text = writeLevelDocument(level);
    // The worst-case size for this input. compress2 replaces it with the real one, to which the
    // buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    return kPrefix + std::to_string(level.writtenVersion()) + "-" + base64UrlEncode(packed);
}

// Tests the prefix and version only; a text that passes can still fail in decode.
bool ShareCode::looksLikeCode(std::string_view text) { return splitPrefix(trimmed(text)).first > 0; }

Result<LevelDocument> ShareCode::decode(std::string_view code) {
    code = trimmed(code);
    // Comes before any decoding, so an overlong text costs no more than the trimming.
    if (code.size() > kMaxCodeChars) return Error{"the code is " + std::to_string(code.size()) + " characters long, more than any level's"};
    auto [version, body] = splitPrefix(code);
    if (version == 0)
        return Error{"this is not a level code (it should start with \"" + std::string(kPrefix) +
                     std::to_string(LevelDocument::kFirstVersion) + "-\")"};
    // Checked before unpacking, so that a code from a newer format is reported as such and not as
    // damaged.
    if (version > LevelDocument::kVersion)
        return Error{"the code is of level format " + std::to_string(version) + ", newer than this game reads (" +
                     std::to_string(LevelDocument::kVersion) + ")"};
    std::string packed;
    if (body.empty() || !base64UrlDecode(body, packed))
        return Error{body.empty() ? "the code is cut short" : "the code holds characters that no level code has"};
    Result<std::string> text = inflateCapped(packed, LevelDocument::kMaxTextBytes);
    if (!text) return Error{text.error()};
    return parseLevelDocument(*text);
}

} // namespace gh
