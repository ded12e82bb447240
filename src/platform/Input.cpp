/*
 * Turns keys into names and back through one table indexed by the enum value, so the table must
 * keep the order of Key.
 */
#include "platform/Input.h"

namespace gh {

namespace {
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"escape", "speed", "1", "2", "3"};
}

std::string_view keyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

} // namespace gh
