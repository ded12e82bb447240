#include "platform/Json.h"

namespace gh {

std::string repairUtf8(std::string_view text, bool* wasValid) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The JSON library's own check decides what is valid, so whatever passes here it also
    // writes: its replacing dumper turns the text into a JSON string, read back at once.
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
