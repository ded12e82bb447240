#pragma once
// Share codes: a level as one line of text that a player can paste into a message. The code is
// "GH" + the document's format version + "-", then the zlib-compressed document in URL-safe
// Base64 without padding ("GH1-eNqrVkrLz1...").
//
// Reading a code is safe for any text: the code's length is capped before decoding, the
// inflated document is capped while inflating (a small code that would inflate to a huge text
// is refused), and the document passes the same check as a level file.

#include "editor/LevelDocument.h"

#include <string>
#include <string_view>

namespace gh {

struct ShareCode {
    static constexpr const char* kPrefix = "GH";
    /// Codes longer than this are refused unread.
    static constexpr size_t kMaxCodeChars = 256 * 1024;

    /// The code of a level.
    [[nodiscard]] static std::string encode(const LevelDocument& level);
    /// True when the text has the form of a code (the prefix, a version and "-"), so that a
    /// command line can tell a code from a file name.
    [[nodiscard]] static bool looksLikeCode(std::string_view text);
    /// Reads a code (leading and trailing white space ignored).
    [[nodiscard]] static Result<LevelDocument> decode(std::string_view code);
};

/// URL-safe Base64 (RFC 4648, "-" and "_") without padding, and its strict reader: false on
/// any character outside the alphabet or an impossible length.
[[nodiscard]] std::string base64UrlEncode(std::string_view bytes);
[[nodiscard]] bool base64UrlDecode(std::string_view text, std::string& bytes);

} // namespace gh
