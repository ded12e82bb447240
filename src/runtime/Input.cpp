/*
 * Translates keys, pad buttons, stick axes and editing keys to and from their names, and queues
 * pad and text input. The names come from tables indexed by enum value, searched in order for the
 * way back. The feeding methods change only queued state and add an event to the journal;
 * Input::beginFrame() later turns the queue into the state that the game reads. Feeding therefore
 * has to come before the beginFrame() that should show it.
 */
#include "runtime/Input.h"

#include "runtime/TextInput.h"

#include <algorithm>

namespace gh {

namespace {
/// A key's or button's name in scripts and replays, and the text of its cap.
struct Named {
    std::string_view name, cap;
};
// Row i belongs to the enumerator with value i, and only the order ties them together: "left" is
// row 9 here because Key::Left is 9. A new key needs its row at the same place as in the enum.
constexpr std::array<Named, kKeyCount> kKeys = {
    {{"escape", "Esc"}, {"speed", "F"},   {"1", "1"},         {"2", "2"},         {"3", "3"},          {"4", "4"},
     {"5", "5"},        {"up", "\u2191"}, {"down", "\u2193"}, {"left", "\u2190"}, {"right", "\u2192"}, {"w", "W"},
     {"a", "A"},        {"s", "S"},       {"d", "D"},         {"enter", "Enter"}, {"tab", "Tab"},      {"shift-tab", "\u21e7Tab"},
     {"u", "U"},        {"n", "N"},       {"plus", "+"},      {"minus", "-"}}};
constexpr std::array<Named, kPadButtonCount> kPadButtons = {{{"a", "A"},
                                                             {"b", "B"},
                                                             {"x", "X"},
                                                             {"y", "Y"},
                                                             {"back", "Back"},
                                                             {"start", "Start"},
                                                             {"lb", "LB"},
                                                             {"rb", "RB"},
                                                             {"up", "\u2191"},
                                                             {"down", "\u2193"},
                                                             {"left", "\u2190"},
                                                             {"right", "\u2192"}}};
constexpr std::array<Named, kPadAxisCount> kPadAxes = {{{"left-x", ""}, {"left-y", ""}}};
constexpr std::array<Named, kEditKeyCount> kEditKeys = {
    {{"backspace", ""}, {"delete", ""}, {"left", ""}, {"right", ""}, {"home", ""}, {"end", ""}, {"enter", ""}}};
// These checks compare the last enumerator with the count, so a key added at the end without
// raising the count stops the build. They do not see the order of the rows.
static_assert(static_cast<int>(Key::ZoomOut) == kKeyCount - 1, "a name for every key");
static_assert(static_cast<int>(PadButton::Right) == kPadButtonCount - 1, "a name for every pad button");
static_assert(static_cast<int>(Input::EditKey::Enter) == kEditKeyCount - 1, "a name for every editing key");

// The sign is tested before the cast, as a negative int would turn into a huge size_t. Values
// outside the table give null, which nameOf() and capOf() turn into their fallback.
template <size_t N> const Named* entry(const std::array<Named, N>& table, int i) {
    return i >= 0 && static_cast<size_t>(i) < N ? &table[static_cast<size_t>(i)] : nullptr;
}
template <size_t N> std::string_view nameOf(const std::array<Named, N>& table, int i) {
    const Named* e = entry(table, i);
    return e ? e->name : "";
}
template <size_t N> std::string_view capOf(const std::array<Named, N>& table, int i) {
    const Named* e = entry(table, i);
    return e ? e->cap : "";
}
// Exact, case-sensitive match. The same name can stand for different values in different tables:
// "left" is 9 among the keys, 10 among the pad buttons and 2 among the editing keys.
template <class E, size_t N> std::optional<E> named(const std::array<Named, N>& table, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (table[i].name == name) return static_cast<E>(i);
    return std::nullopt;
}
} // namespace

std::string_view keyName(Key key) { return nameOf(kKeys, static_cast<int>(key)); }

std::optional<Key> keyNamed(std::string_view name) {
    // Aliases work in this direction only: "f" is read as SpeedCycle, but keyName() writes it back
    // as "speed".
    if (name == "f") return Key::SpeedCycle;
    if (name == "space") return Key::Enter;
    return named<Key>(kKeys, name);
}

std::string_view keyCap(Key key) { return capOf(kKeys, static_cast<int>(key)); }

std::string_view padButtonName(PadButton button) { return nameOf(kPadButtons, static_cast<int>(button)); }

std::optional<PadButton> padButtonNamed(std::string_view name) { return named<PadButton>(kPadButtons, name); }

std::string_view padButtonCap(PadButton button) { return capOf(kPadButtons, static_cast<int>(button)); }

std::string_view padAxisName(PadAxis axis) { return nameOf(kPadAxes, static_cast<int>(axis)); }

std::optional<PadAxis> padAxisNamed(std::string_view name) { return named<PadAxis>(kPadAxes, name); }

void Input::pressPad(PadButton b) {
    // One bit per button, so B (1) sets mask 2. Repeated presses within a frame merge into one
    // bit, while the journal keeps each of them.
    padPressQueued_ |= 1u << static_cast<int>(b);
    deviceQueued_ = InputDevice::Pad;
    note(InputEvent::Kind::PadDown).code = static_cast<int>(b);
}

// Leaves the device in use alone. When a press of the same button is queued too, beginFrame()
// holds the button for one frame before letting it go.
void Input::releasePad(PadButton b) {
    padReleaseQueued_ |= 1u << static_cast<int>(b);
    note(InputEvent::Kind::PadUp).code = static_cast<int>(b);
}

void Input::movePadAxis(PadAxis axis, float value) {
    // NaN has to be refused here, since clamp would let it through.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, -1.f, 1.f);
    auto i = static_cast<size_t>(axis);
    // Compared after clamping, so 1.2 on an axis already at 1 adds no event. The queued value is
    // not reset by beginFrame(): an axis keeps its position until another one is fed.
    if (i >= axesQueued_.size() || axesQueued_[i] == value) return;
    axesQueued_[i] = value;
    // A stick at rest drifts a little: only a push means the pad is in use.
    if (std::fabs(value) >= kStickPush) deviceQueued_ = InputDevice::Pad;
    InputEvent& e = note(InputEvent::Kind::PadAxis);
    e.code = static_cast<int>(axis);
    e.number = value;
}

void Input::releaseAllPads() {
    // Queued presses count as well as held buttons; otherwise a button pressed since the last
    // frame would stay held with no release to follow.
    for (int b = 0; b < kPadButtonCount; ++b)
        if (((padHeld_ | padPressQueued_) >> b) & 1u) releasePad(static_cast<PadButton>(b));
    // An axis already at 0 returns early and adds no event, and 0 is below kStickPush, so this
    // does not make the pad the device in use.
    for (int a = 0; a < kPadAxisCount; ++a)
        movePadAxis(static_cast<PadAxis>(a), 0);
}

void Input::typeText(const std::string& utf8) {
    // Appended, so several calls within one frame join up in the order fed. The text is queued as
    // it came; only the journal gets the cleaned copy, and no event if nothing is left of it.
    typedQueued_ += utf8;
    // The journal keeps what a text field can take of it: the same effect, and always text
    // that a replay file can hold.
    std::string clean = cleanUtf8(utf8);
    if (!clean.empty()) note(InputEvent::Kind::Text).text = std::move(clean);
}

std::string_view editKeyName(int key) { return nameOf(kEditKeys, key); }

// The result is the plain int that pressEditKey() journals as the event's number, not an EditKey.
std::optional<int> editKeyNamed(std::string_view name) { return named<int>(kEditKeys, name); }

} // namespace gh
