#include "runtime/Json.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace gh {

namespace {

// The one key of the object that stands in for a number literal too large for a double. A
// control character begins it, so no file of the game names a key so by chance.
const std::string kOverflowKey = "\x01number too large";

// The length of the well-formed UTF-8 sequence at `p` (1 to 4 bytes), or 0 when none starts
// there; then `broken` is how many bytes the broken sequence takes (its lead and the bytes
// that fitted before it broke off), which one U+FFFD stands for. The allowed range of the
// second byte depends on the lead: it rules out overlong forms, surrogates (U+D800..DFFF) and
// code points beyond U+10FFFF.
size_t sequenceAt(const unsigned char* p, const unsigned char* end, size_t& broken) {
    const unsigned char lead = *p;
    broken = 1;
    if (lead < 0x80) return 1;
    size_t more = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (size_t k = 1; k <= more; ++k) {
        if (static_cast<size_t>(end - p) <= k || p[k] < low || p[k] > high) {
            broken = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return more + 1;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    size_t broken = 0;
    while (p < end) {
        const size_t n = sequenceAt(p, end, broken);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::string repairUtf8(std::string_view text, bool* wasValid) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const bool valid = isValidUtf8(text);
    if (wasValid) *wasValid = valid;
    if (valid) return std::string(text);
    // Each broken sequence becomes one U+FFFD, as the JSON library's replacing dumper writes it.
    std::string repaired;
    repaired.reserve(text.size() + 16);
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    size_t broken = 0;
    for (const auto* p = begin; p < end;) {
        const size_t n = sequenceAt(p, end, broken);
        if (n > 0) {
            repaired.append(reinterpret_cast<const char*>(p), n);
            p += n;
        } else {
            repaired += "\xEF\xBF\xBD";
            p += broken;
        }
    }
    return repaired;
}

JsonBrackets scanJsonBrackets(std::string_view text, bool firstValueOnly) {
    JsonBrackets out;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            out.deepest = std::max(out.deepest, ++depth);
        } else if (c == ']' || c == '}') {
            if (--depth == 0 && out.firstEnd == std::string_view::npos && (text[0] == '[' || text[0] == '{')) {
                out.firstEnd = i + 1;
                if (firstValueOnly) break;
            }
        }
    }
    return out;
}

namespace {

/// True when a JSON number literal is too large for a double (1e400, or 400 digits): the JSON
/// library refuses the whole text for it. Literals too small for one (1e-400) read as 0.
bool overflowsDouble(std::string_view literal) {
    // strtod, not from_chars: the web build's standard library has no floating-point from_chars.
    const std::string text(literal);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno != ERANGE || value == 0) return false;
    // Out of range one way or the other: too large when the first significant digit stands at
    // a positive power of ten.
    long long power = -1;
    bool seenPoint = false, significant = false;
    size_t i = literal.starts_with('-') ? 1 : 0;
    for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
        if (literal[i] == '.') {
            seenPoint = true;
        } else if (literal[i] != '0' || significant) {
            significant = true;
            if (!seenPoint) ++power;
        } else if (seenPoint) {
            --power; // a zero between the point and the first significant digit
        }
    }
    long long exponent = 0;
    bool negative = false;
    if (i < literal.size()) {
        ++i;
        if (i < literal.size() && (literal[i] == '+' || literal[i] == '-')) negative = literal[i++] == '-';
        for (; i < literal.size() && std::isdigit(static_cast<unsigned char>(literal[i])); ++i)
            exponent = std::min<long long>(exponent * 10 + (literal[i] - '0'), 1'000'000);
    }
    return power + (negative ? -exponent : exponent) > 0;
}

/// The text with every number literal too large for a double replaced by a marker object.
std::string markOverflowedNumbers(std::string_view text, bool& found) {
    std::string out;
    out.reserve(text.size() + 64);
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            const size_t n = c == '\\' && i + 1 < text.size() ? 2 : 1;
            out.append(text.substr(i, n));
            inString = c != '"';
            i += n;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == 'e' ||
                                         text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string_view literal = text.substr(i, end - i);
            if (overflowsDouble(literal)) {
                out += dumpJson(json::object({{kOverflowKey, std::string(literal)}}));
                found = true;
            } else {
                out.append(literal);
            }
            i = end;
        } else {
            inString = c == '"';
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

Result<json> parseJson(std::string_view text) {
    std::string clean = repairUtf8(text);
    if (scanJsonBrackets(clean).deepest > kMaxJsonDepth) return Error{"nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    json j = json::parse(clean, nullptr, false);
    if (j.is_discarded()) {
        // Only a text that fails is looked at again: a number too large for a double is the
        // one fault in a value that need not cost the whole file.
        bool found = false;
        std::string marked = markOverflowedNumbers(clean, found);
        if (found) j = json::parse(marked, nullptr, false);
    }
    if (j.is_discarded()) return Error{"not valid JSON"};
    return j;
}

const std::string* overflowedNumber(const json& j) {
    if (!j.is_object() || j.size() != 1) return nullptr;
    auto it = j.find(kOverflowKey);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::string valueText(const json& j) {
    // Markers, also inside lists and records, show as the literal they hold (digits, a sign, a
    // point and an exponent: nothing the dump escapes).
    static const std::string close = "\"}", open = [] {
        std::string empty = dumpJson(json::object({{kOverflowKey, ""}})); // {"\u0001...":""}
        return empty.substr(0, empty.size() - close.size());
    }();
    std::string text = dumpJson(j);
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        text.replace(at, end + close.size() - at, text.substr(at + open.size(), end - at - open.size()));
    }
    return text;
}

bool fitsFloat(const json& j) { return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max(); }

std::string dumpJson(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

} // namespace gh
