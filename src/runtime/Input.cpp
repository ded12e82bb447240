#include "runtime/Input.h"

#include "runtime/TextInput.h"

namespace gh {

namespace {
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"escape", "speed", "1", "2", "3"};
constexpr std::array<std::string_view, kEditKeyCount> kEditKeyNames = {"backspace", "delete", "left", "right", "home", "end", "enter"};
static_assert(static_cast<int>(Input::EditKey::Enter) == kEditKeyCount - 1, "a name for every editing key");
} // namespace

std::string_view keyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "";
}

std::optional<Key> keyNamed(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

void Input::typeText(const std::string& utf8) {
    typedQueued_ += utf8;
    // The journal keeps what a text field can take of it: the same effect, and always text
    // that a replay file can hold.
    std::string clean = cleanUtf8(utf8);
    if (!clean.empty()) note(InputEvent::Kind::Text).text = std::move(clean);
}

std::string_view editKeyName(int key) { return key >= 0 && key < kEditKeyCount ? kEditKeyNames[static_cast<size_t>(key)] : ""; }

std::optional<int> editKeyNamed(std::string_view name) {
    for (size_t i = 0; i < kEditKeyNames.size(); ++i)
        if (kEditKeyNames[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace gh
