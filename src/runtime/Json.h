#pragma once
// The JSON library used for scenes, templates, translations, preferences and the state dump,
// and the one safe way in and out for text from outside: `parseJson` skips a byte-order mark,
// repairs invalid UTF-8, caps the nesting depth and never throws; `dumpJson` never throws.

#include "runtime/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace gh {
using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

/// The deepest nesting of arrays and objects any input may have. The game's own files stay
/// far below it (a scene tree is two levels per generation of children); deeper input would
/// only recurse the loaders and the dump towards the end of the stack.
inline constexpr int kMaxJsonDepth = 128;

/// True when the text is well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates,
/// nothing beyond U+10FFFF), the same text the JSON library accepts and writes unchanged.
[[nodiscard]] bool isValidUtf8(std::string_view text);

/// The text without a leading UTF-8 byte-order mark and with every invalid UTF-8 sequence
/// replaced by U+FFFD (one for each broken sequence, as the JSON library's replacing dumper
/// does). `wasValid` (if given) tells whether anything was replaced.
[[nodiscard]] std::string repairUtf8(std::string_view text, bool* wasValid = nullptr);

/// What a walk over the brackets of a JSON text finds, strings skipped. With `firstValueOnly`
/// the walk ends where the first bracketed value closes (a value among other words of a line).
struct JsonBrackets {
    /// How deep arrays and objects nest.
    int deepest = 0;
    /// One past the bracket that closes the one the text opens with; npos when the text does
    /// not open with a bracket or leaves it open.
    size_t firstEnd = std::string_view::npos;
};
[[nodiscard]] JsonBrackets scanJsonBrackets(std::string_view text, bool firstValueOnly = false);

/// Parses text from a file or a script; on failure the reason ("not valid JSON", "nested
/// deeper than 128 levels"). Strings come out valid UTF-8.
/// A number literal too large for any double ("1e400") does not make the text unreadable: it
/// comes out as a marker holding the literal (see overflowedNumber), which no loader takes for
/// a value, so a loader names the field and the number and loads the rest.
[[nodiscard]] Result<json> parseJson(std::string_view text);

/// The literal of a number too large for a double that parseJson kept as a marker; null for
/// any other value.
[[nodiscard]] const std::string* overflowedNumber(const json& j);
/// A value as an error line shows it: its JSON, or the literal of an overflowed number.
[[nodiscard]] std::string valueText(const json& j);
/// A number, or the marker of one too large for a double (what a number field may be given).
[[nodiscard]] inline bool isNumberOrOverflow(const json& j) { return j.is_number() || overflowedNumber(j); }
/// True when the value is a number that a float holds: finite and at most 3.4e38 either way.
[[nodiscard]] bool fitsFloat(const json& j);

/// Dumps a value; any invalid UTF-8 that slipped into a string is written as U+FFFD.
[[nodiscard]] std::string dumpJson(const json& j, int indent = -1);

} // namespace gh
