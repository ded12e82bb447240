/*
 * Turns address text into parsed structures and finds the objects they name; the functions here
 * keep no state between calls. parseSelector cuts its text at the first unquoted ':' or '.': the
 * base goes to parseTypeAddress or parsePath, and each later step goes through unquote and
 * parseIndexed. A parsed path is then walked by findPath, which asks findSibling for one object
 * per level. Malformed text comes back as an Error or false, an object that is not found as null.
 */
#include "runtime/Address.h"

#include "runtime/GameObject.h"

#include <charconv>

namespace gh::address {

namespace {

// Empty text is no number, so "Cell#" stays a plain name, '#' included.
bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

/// Scans a quoted section starting at text[i] == '"'; appends its content to `out` and leaves
/// i after the closing quote. False when the quote is not closed.
bool readQuoted(std::string_view text, size_t& i, std::string& out) {
    for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            ++i;
            return true;
        }
        // A backslash makes the next character plain content, so \" does not close the quote. A
        // backslash that ends the text is kept, and the quote then counts as unclosed.
        if (c == '\\' && i + 1 < text.size()) c = text[++i];
        out += c;
    }
    return false;
}

/// The position of the first `sep` in `text` at or after `from` outside quotes, or npos.
size_t findUnquoted(std::string_view text, std::string_view seps, size_t from = 0) {
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        if (quoted && c == '\\') {
            // Steps over the escaped character; otherwise \" would flip `quoted` and separators
            // inside the name would be found.
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && seps.find(c) != std::string_view::npos) {
            return i;
        }
    }
    return std::string_view::npos;
}

/// Removes quote marks and escapes: "Main Camera" -> Main Camera.
Result<std::string> unquote(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            if (!readQuoted(text, i, out)) return Error{"unterminated quote in \"" + std::string(text) + "\""};
        } else {
            out += text[i++];
        }
    }
    return out;
}

} // namespace

bool parseIndex(std::string_view text, size_t& out) {
    if (!isDigits(text)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // std::from_chars leaves its output untouched when the number is out of range, so the value
    // has to be set here.
    if (ec == std::errc::result_out_of_range) out = kBeyond;
    return end == text.data() + text.size() || ec == std::errc::result_out_of_range;
}

PathSegment parseSegment(std::string_view segment) {
    PathSegment out;
    // The last '#' counts: "Tower#2#3" is the name "Tower#2" with index 3.
    size_t hash = segment.rfind('#');
    size_t k = 0;
    if (hash != std::string_view::npos && parseIndex(segment.substr(hash + 1), k)) {
        out.name = std::string(segment.substr(0, hash));
        out.index = k;
        out.literal = std::string(segment);
    } else {
        out.name = std::string(segment);
    }
    return out;
}

// Example: "Pause Menu"#2/Resume. The quoted part puts 10 characters in `text`, so afterQuote is
// 10, and "#2" is appended behind them. At the '/', finish splits there into the name Pause Menu
// and index 2; Resume follows as a plain segment. A '/' inside quotes is consumed by readQuoted
// and never reaches the separator branch.
Result<std::vector<PathSegment>> parsePath(std::string_view path) {
    std::vector<PathSegment> out;
    std::string text;      // the segment, quotes removed
    size_t afterQuote = 0; // where the last quoted part ended in `text`
    bool quoted = false;
    auto finish = [&] {
        if (quoted) {
            // "Pause Menu" or "Pause Menu"#2: only a "#k" after the quotes counts.
            PathSegment s;
            std::string_view rest = std::string_view(text).substr(afterQuote);
            size_t k = 0;
            if (rest.size() > 1 && rest[0] == '#' && parseIndex(rest.substr(1), k)) {
                s.name = text.substr(0, afterQuote);
                s.index = k;
            } else {
                s.name = text;
            }
            // Pushed even when the name is empty: "" in quotes is a real step, while an unquoted
            // empty step is skipped. The literal stays empty, so findSibling has no second name to
            // try.
            out.push_back(std::move(s));
        } else if (!text.empty() && text != ".") {
            out.push_back(parseSegment(text));
        }
        text.clear();
        quoted = false;
        afterQuote = 0;
    };
    for (size_t i = 0; i < path.size();) {
        char c = path[i];
        if (c == '"') {
            if (!readQuoted(path, i, text)) return Error{"unterminated quote in \"" + std::string(path) + "\""};
            quoted = true;
            afterQuote = text.size();
        } else if (c == '/') {
            finish();
            ++i;
        } else {
            text += c;
            ++i;
        }
    }
    // The last segment has no '/' behind it to finish it.
    finish();
    return out;
}

std::string formatSegment(const std::string& name, size_t index) { return index == 0 ? name : name + "#" + std::to_string(index); }

GameObject* findSibling(const std::vector<std::unique_ptr<GameObject>>& siblings, const PathSegment& segment) {
    size_t k = segment.index;
    // k counts down only on a matching name, because && skips the decrement otherwise. With
    // siblings Cell, Wall, Cell and index 1, the first Cell lowers k to 0 and the second is
    // returned.
    for (auto& o : siblings)
        if (o->name() == segment.name && k-- == 0) return o.get();
    // Only after the count has failed: with three objects named "Tower", "Tower#2" is the third of
    // them, even if another object is literally called "Tower#2".
    if (!segment.literal.empty())
        for (auto& o : siblings)
            if (o->name() == segment.literal) return o.get();
    return nullptr;
}

GameObject* findPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::vector<PathSegment>& path) {
    // An empty path names no object, not the first root.
    if (path.empty()) return nullptr;
    const std::vector<std::unique_ptr<GameObject>>* list = &roots;
    GameObject* cur = nullptr;
    for (const PathSegment& s : path) {
        cur = findSibling(*list, s);
        if (!cur) return nullptr;
        list = &cur->children();
    }
    return cur;
}

// Example: cells[2][5] gives the name cells; b goes from 5 to 8, pushing 2, then to 11, the end of
// the text, pushing 5. Indexes are appended, so the caller passes an empty vector, and on false
// both outputs may already be partly filled.
bool parseIndexed(std::string_view text, std::string& name, std::vector<size_t>& indexes) {
    size_t b = text.find('[');
    name = std::string(text.substr(0, b));
    while (b != std::string_view::npos) {
        size_t e = text.find(']', b);
        if (e == std::string_view::npos) return false;
        size_t k = 0;
        if (!parseIndex(text.substr(b + 1, e - b - 1), k)) return false;
        indexes.push_back(k);
        b = e + 1;
        if (b == text.size()) break;
        // Only another '[' may follow a ']', so "a[1]b" is refused.
        if (text[b] != '[') return false;
    }
    return true;
}

bool parseTypeAddress(std::string_view text, std::string& type, size_t& index) {
    if (text.size() < 2 || text[0] != '@') return false;
    text.remove_prefix(1);
    index = 0;
    size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        // Stricter than parseSegment: a '#' without a number behind it is refused here instead of
        // becoming part of the name.
        if (!parseIndex(text.substr(hash + 1), index)) return false;
        text = text.substr(0, hash);
    }
    type = std::string(text);
    return !type.empty();
}

std::string formatComponentKey(const std::string& type, size_t k) { return k == 0 ? type : type + "#" + std::to_string(k); }

std::string quoteName(const std::string& name) {
    // An empty name is quoted too, since parsePath would skip it bare.
    if (!name.empty() && name.find_first_of(" \t/#.:[]\"\\@") == std::string::npos) return name;
    std::string out = "\"";
    for (char c : name) {
        // Escapes exactly the two characters that readQuoted needs escaped, so the name reads back
        // unchanged.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Example: @EnemyScr#3.cells[2]:Image. The base ends at the '.' at position 11 and gives type
// EnemyScr, index 3. The one field step has the name cells, index 2 and component Image.
Result<Selector> parseSelector(std::string_view text) {
    Selector out;
    if (text.empty()) return Error{"empty selector"};
    size_t end = findUnquoted(text, ":.", text[0] == '@' ? 1 : 0);
    std::string_view base = text.substr(0, end);
    if (base.empty()) return Error{"no object before \"" + std::string(text) + "\""};
    if (base[0] == '@') {
        out.byType = true;
        if (!parseTypeAddress(base, out.typeName, out.typeIndex)) return Error{"bad index in \"" + std::string(base) + "\""};
    } else {
        Result<std::vector<PathSegment>> path = parsePath(base);
        if (!path) return Error{path.error()};
        if (path->empty()) return Error{"no object in \"" + std::string(text) + "\""};
        out.path = std::move(*path);
    }
    // From here pos stands on the separator before the next part, or is npos when nothing is left.
    size_t pos = end;
    if (pos != std::string_view::npos && text[pos] == ':') {
        // Looks for '.' alone, so the type runs up to the first field step.
        size_t dot = findUnquoted(text, ".", pos + 1);
        out.component = std::string(text.substr(pos + 1, dot == std::string_view::npos ? std::string_view::npos : dot - pos - 1));
        if (out.component.empty()) return Error{"no type after ':' in \"" + std::string(text) + "\""};
        pos = dot;
    }
    while (pos != std::string_view::npos) {
        size_t next = findUnquoted(text, ".", pos + 1);
        std::string_view step = text.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
        pos = next;
        FieldStep f;
        f.text = std::string(step);
        size_t colon = findUnquoted(step, ":");
        Result<std::string> unquoted = unquote(step.substr(0, colon));
        if (!unquoted) return Error{unquoted.error()};
        const std::string& name = *unquoted;
        if (colon != std::string_view::npos) {
            f.component = std::string(step.substr(colon + 1));
            if (f.component.empty()) return Error{"no type after ':' in \"" + std::string(step) + "\""};
        }
        // Also catches a trailing or doubled '.', which leaves an empty step.
        if (name.empty()) return Error{"empty field name in \"" + std::string(text) + "\""};
        if (!parseIndexed(name, f.name, f.indexes) || f.name.empty()) return Error{"bad field \"" + name + "\""};
        out.fields.push_back(std::move(f));
    }
    return out;
}

} // namespace gh::address
