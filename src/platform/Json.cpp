#include "platform/Json.h"

namespace gh {

bool isValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        // The second byte's range depends on the lead byte: it rules out overlong forms,
        // surrogates (U+D800..DFFF) and code points beyond U+10FFFF.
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
            return false;
        }
        if (static_cast<size_t>(end - p) < more || *p < low || *p > high) return false;
        for (size_t k = 1; k < more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more;
    }
    return true;
}

std::string repairUtf8(std::string_view text, bool* wasValid) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Nearly every text is valid and is kept as it is after one pass over its bytes.
    if (isValidUtf8(text)) {
        if (wasValid) *wasValid = true;
        return std::string(text);
    }
    // The JSON library's own check decides how invalid text is mended, so whatever comes out
    // it also writes: its replacing dumper turns the text into a JSON string, read back at once.
    std::string quoted = json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
    json back = json::parse(quoted, nullptr, false);
    std::string repaired = back.is_string() ? back.get<std::string>() : std::string();
    if (wasValid) *wasValid = repaired == text;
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
