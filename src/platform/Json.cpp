#include "platform/Json.h"

#include <utf8.h>

namespace gh {

std::string repairUtf8(std::string_view text, bool* wasValid) {
    if (utf8::starts_with_bom(text)) text.remove_prefix(3);
    bool valid = utf8::is_valid(text);
    if (wasValid) *wasValid = valid;
    return valid ? std::string(text) : utf8::replace_invalid(text);
}

int jsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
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
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

json parseJson(std::string_view text, std::string& error) {
    std::string clean = repairUtf8(text);
    if (jsonDepth(clean) > kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return json(json::value_t::discarded);
    }
    json j = json::parse(clean, nullptr, false);
    if (j.is_discarded()) error = "not valid JSON";
    return j;
}

std::string dumpJson(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

} // namespace gh
