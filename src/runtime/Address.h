#pragma once
// Object addresses, the one grammar that scene references, button bindings, the scenario
// runner and the state dump share:
//
//   path       Canvas/PauseMenu/Resume     names from a root (or from a template root), '/' between
//   Name#k     Cell#12                     the k-th object of that name among its siblings (from 0);
//                                          "Cell" alone is "Cell#0"
//   "Name"     "Main Camera"               a quoted name is taken as it stands: spaces, '/', '#',
//                                          '.', ':' and '[' are part of it (\" and \\ escape)
//   @Type#N    @CellScr#3                  the N-th component of a registered type in scene order
//   name[i]    AllTowers[3], cells[2][5]   entries of a list field
//
// Numbers are whole decimal numbers without sign; one beyond the range of an index names
// nothing instead of failing (std::from_chars, never an exception). A name whose text after
// its last '#' is no number, "Tower#A", is a plain name.

#include "runtime/Result.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

class GameObject;

namespace address {

/// An index too large for anything to have; addresses with larger numbers end up here.
inline constexpr size_t kBeyond = static_cast<size_t>(-1);

/// Reads a whole decimal number (digits only). Numbers beyond `size_t` read as `kBeyond`.
/// False for an empty text or anything but digits.
[[nodiscard]] bool parseIndex(std::string_view text, size_t& out);

/// One step of an object path: a name and which of the siblings of that name.
struct PathSegment {
    std::string name;
    size_t index = 0;
    std::string literal; // "Tower#2" as one whole name, tried when no k-th "Tower" exists; empty if quoted
    bool operator==(const PathSegment&) const = default;
};

/// "Name#k" into its name and k; a segment without a numeric "#k" ending is a plain name.
[[nodiscard]] PathSegment parseSegment(std::string_view segment);
/// Splits a path at '/' (empty steps and "." are skipped). Quoted names keep their slashes.
/// Refused only for an unterminated quote.
[[nodiscard]] Result<std::vector<PathSegment>> parsePath(std::string_view path);
/// The text of a segment as paths write it: "Name", or "Name#k" for k > 0.
[[nodiscard]] std::string formatSegment(const std::string& name, size_t index);

/// The object at the segment among siblings: the index-th of that name, else an object whose
/// whole name is the segment's literal text.
[[nodiscard]] GameObject* findSibling(const std::vector<std::unique_ptr<GameObject>>& siblings, const PathSegment& segment);
/// Walks a parsed path down from a list of siblings (a scene's roots or an object's children).
[[nodiscard]] GameObject* findPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::vector<PathSegment>& path);

/// "name[i][j]" into the name and its indexes. False when the brackets are malformed or an
/// index is no number.
[[nodiscard]] bool parseIndexed(std::string_view text, std::string& name, std::vector<size_t>& indexes);

/// "@Type" or "@Type#N" (the '@' included) into the type name and N.
[[nodiscard]] bool parseTypeAddress(std::string_view text, std::string& type, size_t& index);

/// Written as the dump writes a second component of one type on an object: "Type#k" (k >= 1).
[[nodiscard]] std::string formatComponentKey(const std::string& type, size_t k);

/// Quotes a name for a selector when it needs it (spaces or address characters in it).
[[nodiscard]] std::string quoteName(const std::string& name);

/// One step into a component's fields: a name, list indexes, and for a reference an optional
/// ":Type" that picks that component on the object referred to (`@EnemyScr.healthBar:Image`).
struct FieldStep {
    std::string text; // as written, for messages
    std::string name;
    std::vector<size_t> indexes;
    std::string component;
};

/// A selector of the scenario runner: BASE[:Type][.step...], BASE being @Type, @Type#N or a path.
struct Selector {
    bool byType = false;           // @Type#N
    std::string typeName;          //   its type
    size_t typeIndex = 0;          //   and N
    std::vector<PathSegment> path; // otherwise the object's path
    std::string component;         // ":Type" after the base
    std::vector<FieldStep> fields;
};

/// Parses a selector; the reason it is refused is the runner's answer.
[[nodiscard]] Result<Selector> parseSelector(std::string_view text);

} // namespace address
} // namespace gh
