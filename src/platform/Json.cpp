#include "platform/Json.h"

namespace gh {

namespace {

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

json parseJson(std::string_view text, std::string& error) {
    std::string clean = repairUtf8(text);
    if (scanJsonBrackets(clean).deepest > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return json(json::value_t::discarded);
    }
    json j = json::parse(clean, nullptr, false);
    if (j.is_discarded()) error = "not valid JSON";
    return j;
}

std::string dumpJson(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

} // namespace gh
