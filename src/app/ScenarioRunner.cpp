/*
 * Plays text commands against a live engine and answers each with "ok" or "error LINE: reason".
 * runFile and runStream feed lines to execute, which splits them into tokens and branches on the
 * first word. A selector passes through parseSelector, resolveBase and navigate and ends as a
 * Place: an object, perhaps a component and field, and the JSON value found there; setPlace writes
 * one back. Helpers report failure through an error string that execute turns into the answer.
 * Commands that act as a player run frames themselves. logMark_ and baseDir_ carry over from one
 * command to the next.
 */
#include "app/ScenarioRunner.h"

#include "app/StateDump.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/TypeRegistry.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

namespace gh {

// =============================================================================================
// [SECTION] tokens and values
// =============================================================================================

std::vector<ScenarioRunner::Token> ScenarioRunner::tokenize(const std::string& line, std::string& error) {
    // An empty result stands both for a blank or comment line and for a failure, so callers have
    // to look at error first.
    std::vector<Token> out;
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // A # starts a comment at the beginning of a word and nowhere else, so "@Tower#1" stays
        // whole.
        if (i >= n || line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            // The flag tells parseValue to leave the text alone: "5" in quotes stays a string, and
            // "" is a real, empty argument.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    // \n and \t become control characters; after a backslash other characters
                    // stand for themselves, which is how a quote or a backslash gets into a
                    // string.
                    t.text += e == 'n' ? '\n' : (e == 't' ? '\t' : e);
                } else {
                    t.text += c;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return {};
            }
        } else if (line[i] == '[') {
            // A list is one token even with spaces in it. For [1, [2, 3]] the depth goes 1, 2, 1,
            // 0, and the token ends at the bracket that brings it back to 0.
            int depth = 0;
            size_t start = i;
            for (; i < n; ++i) {
                if (line[i] == '[') ++depth;
                if (line[i] == ']' && --depth == 0) {
                    // Steps past the closing bracket before leaving, so that the substr below
                    // includes it.
                    ++i;
                    break;
                }
            }
            if (depth != 0) {
                error = "unterminated [ ... ]";
                return {};
            }
            t.text = line.substr(start, i - start);
        } else {
            size_t start = i;
            // Inside a word brackets and quotes have no meaning, so a selector such as
            // Grid.rows[2] arrives in one piece.
            while (i < n && !std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            t.text = line.substr(start, i - start);
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Decides the type of an argument from its spelling. The quoted test has to come first, or "none"
// and "true" in quotes would lose their text.
json ScenarioRunner::parseValue(const Token& t) {
    if (t.quoted) return t.text;
    if (t.text == "none" || t.text == "null") return nullptr;
    if (t.text == "true") return true;
    if (t.text == "false") return false;
    if (!t.text.empty() &&
        (t.text[0] == '[' || t.text[0] == '-' || t.text[0] == '.' || std::isdigit(static_cast<unsigned char>(t.text[0])))) {
        // Parsed with exceptions off, so text that merely starts like a number falls through and
        // stays a word: 12 becomes a number, [1, 2] an array, and 3rd remains "3rd".
        json j = json::parse(t.text, nullptr, false);
        if (!j.is_discarded()) return j;
    }
    return t.text;
}

// =============================================================================================
// [SECTION] selectors
// =============================================================================================

namespace {

// "rows[2][3]" gives the name "rows" and the indexes 2 and 3; without a bracket the whole segment
// is the name. Indexes are appended, so idx has to be empty on entry.
bool splitIndexes(const std::string& seg, std::string& name, std::vector<size_t>& idx) {
    size_t b = seg.find('[');
    name = seg.substr(0, b);
    while (b != std::string::npos) {
        size_t e = seg.find(']', b);
        if (e == std::string::npos) return false;
        std::string num = seg.substr(b + 1, e - b - 1);
        // Digits and nothing else: "[]", "[-1]" and "[x]" are refused before stoul sees them.
        if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos) return false;
        idx.push_back(std::stoul(num));
        b = seg.find('[', e);
        // A further index must follow the last one directly, so "a[1]b[2]" is refused.
        if (b != std::string::npos && b != e + 1) return false;
    }
    return true;
}

Component* componentOfType(GameObject& o, const TypeInfo& type) {
    for (auto& c : o.components())
        if (const Component& comp = *c; std::type_index(typeid(comp)) == type.type) return c.get();
    return nullptr;
}

} // namespace

bool ScenarioRunner::parseSelector(const std::string& text, Selector& out, std::string& error) const {
    if (text.empty()) {
        error = "empty selector";
        return false;
    }
    // BASE[:Type][.segment...]; BASE is @Type, @Type#N or a path of object names.
    size_t end = text.find_first_of(":.", text[0] == '@' ? 1 : 0);
    // "Canvas/Menu:Label.text" gives the base "Canvas/Menu", the type "Label" and the segment
    // "text". If neither separator occurs, end is npos, the base is the whole text and the steps
    // below are skipped.
    out.base = text.substr(0, end);
    size_t pos = end;
    if (pos != std::string::npos && text[pos] == ':') {
        size_t dot = text.find('.', pos + 1);
        out.type = text.substr(pos + 1, dot == std::string::npos ? std::string::npos : dot - pos - 1);
        pos = dot;
    }
    // pos rests on the dot in front of the next segment; indexes stay part of their segment until
    // splitIndexes takes them off.
    while (pos != std::string::npos) {
        size_t next = text.find('.', pos + 1);
        out.segments.push_back(text.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1));
        pos = next;
    }
    // Catches a trailing dot and a double one, as in "Menu." or "Menu..text".
    for (auto& s : out.segments)
        if (s.empty()) {
            error = "empty field name in \"" + text + "\"";
            return false;
        }
    return true;
}

bool ScenarioRunner::resolveBase(const Selector& s, Target& out, std::string& error) {
    Scene& scene = engine_.scene();
    if (s.base[0] == '@') {
        std::string typeName = s.base.substr(1);
        // "@Type" without a number means the first one.
        size_t index = 0;
        if (size_t hash = typeName.find('#'); hash != std::string::npos) {
            std::string num = typeName.substr(hash + 1);
            if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos) {
                error = "bad index in \"" + s.base + "\"";
                return false;
            }
            index = std::stoul(num);
            typeName = typeName.substr(0, hash);
        }
        const TypeInfo* type = TypeRegistry::global().find(typeName);
        if (!type) {
            error = "unknown component type \"" + typeName + "\"";
            return false;
        }
        size_t k = 0;
        for (Component* c : scene.componentsOfType(type->type)) {
            // Objects being destroyed are passed over without using up a number. If the first of
            // three is going away, #0 is the second and #1 the third.
            if (c->gameObject().isDestroying()) continue;
            if (k++ == index) {
                out = {&c->gameObject(), c};
                break;
            }
        }
        if (!out.component) {
            error = "no " + s.base + " in the scene";
            return false;
        }
    } else {
        GameObject* o = scene.findByPath(s.base);
        if (!o) {
            error = "no object \"" + s.base + "\"";
            return false;
        }
        // A path names an object without choosing a component, which lets navigate search all of
        // its components for the field.
        out = {o, nullptr};
    }
    if (!s.type.empty()) {
        // Transform is handled without a registry lookup: clearing the component makes the fields
        // that follow those of the object itself.
        if (s.type == "Transform") {
            out.component = nullptr;
            return true;
        }
        const TypeInfo* type = TypeRegistry::global().find(s.type);
        Component* c = type ? componentOfType(*out.object, *type) : nullptr;
        if (!c) {
            error = "no " + s.type + " on \"" + out.object->path() + "\"";
            return false;
        }
        // The type after the colon replaces the component that an @ base found, so
        // "@Tower:SpriteRenderer.color" goes from the tower to the sprite on the same object.
        out.component = c;
    }
    return true;
}

// Each pass of the outer loop reads one component field and walks down inside its saved JSON. A
// string that names an object starts a new pass on that object. Every pass uses up at least one
// segment, so objects that refer to each other cannot make it run on.
bool ScenarioRunner::navigate(Target cur, const std::vector<std::string>& segs, Place& out, std::string& error) {
    size_t i = 0;
    while (i < segs.size()) {
        std::string name;
        std::vector<size_t> idx;
        if (!splitIndexes(segs[i], name, idx)) {
            error = "bad field \"" + segs[i] + "\"";
            return false;
        }
        Component* comp = cur.component;
        const FieldInfo* field = nullptr;
        // With a component chosen, that one alone is asked. Otherwise the first component that has
        // a field of this name wins, so the order of the components matters.
        if (comp) {
            field = comp->typeInfo().findField(name);
        } else {
            for (auto& c : cur.object->components())
                if ((field = c->typeInfo().findField(name))) {
                    comp = c.get();
                    break;
                }
        }
        if (!field) {
            json v;
            // The object's own fields come last: they are tried if no component has the name, none
            // was chosen, and the segment is the final one and has no index.
            if (!cur.component && idx.empty() && i + 1 == segs.size() && getObjectField(*cur.object, name, v)) {
                out = Place{cur, nullptr, name, json::json_pointer(), v};
                return true;
            }
            error = "no field \"" + name + "\" on " + (cur.component ? cur.component->typeInfo().name : "\"" + cur.object->path() + "\"");
            return false;
        }
        // The walk goes over a saved copy of the field, so the value in the resulting Place is a
        // snapshot and does not follow later changes in the game.
        json value = field->save(*comp, DumpContext{});
        json::json_pointer ptr;
        // Extends ptr by one step per index, checking each against the array before it is added,
        // so value.at(ptr) below has a place to find. For "waves[1].count" ptr becomes /1 and then
        // /1/count.
        auto index = [&](const std::vector<size_t>& list) {
            for (size_t k : list) {
                const json& sub = value.at(ptr);
                if (!sub.is_array() || k >= sub.size()) {
                    error = "index [" + std::to_string(k) + "] out of range in \"" + segs[i] + "\"";
                    return false;
                }
                ptr /= k;
            }
            return true;
        };
        if (!index(idx)) return false;
        ++i;
        bool jumped = false;
        while (i < segs.size()) {
            std::string key;
            std::vector<size_t> keyIdx;
            if (!splitIndexes(segs[i], key, keyIdx)) {
                error = "bad field \"" + segs[i] + "\"";
                return false;
            }
            const json& sub = value.at(ptr);
            // A key of the JSON object is tried before the value is taken as a reference.
            if (sub.is_object() && sub.contains(key)) {
                ptr /= key;
                if (!index(keyIdx)) return false;
                ++i;
                continue;
            }
            if (sub.is_string()) {
                // A reference: go on into the object it names.
                GameObject* o = engine_.scene().findByPath(sub.get<std::string>());
                if (o) {
                    // i stays where it is, because segs[i] is the first field to look up on the
                    // new object. The component is cleared, so all components there are searched.
                    cur = {o, nullptr};
                    jumped = true;
                    break;
                }
            }
            error = "cannot read \"" + segs[i] + "\" of " + field->name + " (" + sub.dump() + ")";
            return false;
        }
        if (jumped) continue;
        // Keeps the pointer beside the value: setPlace needs it to put a changed part back into
        // the whole field.
        out = Place{{cur.object, comp}, field, "", ptr, value.at(ptr)};
        return true;
    }
    // Reached when the selector has no segments. A null field with an empty objectField marks a
    // bare object, and resolveObject, setPlace, get and count all test for that pair.
    out = Place{cur, nullptr, "", json::json_pointer(), nullptr};
    return true;
}

bool ScenarioRunner::resolvePlace(const std::string& text, Place& out, std::string& error) {
    Selector s;
    Target t;
    if (!parseSelector(text, s, error) || !resolveBase(s, t, error)) return false;
    // Read directly, because navigate would ask the components first and one with a field of the
    // same name would hide the object's own.
    if (s.type == "Transform" && s.segments.size() == 1) {
        json v;
        if (!getObjectField(*t.object, s.segments[0], v)) {
            error = "no field \"" + s.segments[0] + "\" on Transform";
            return false;
        }
        out = Place{t, nullptr, s.segments[0], json::json_pointer(), v};
        return true;
    }
    return navigate(t, s.segments, out, error);
}

// Accepts either a selector that ends at an object or one whose value is a string with the path of
// an object, so a reference field can stand wherever an object is wanted.
bool ScenarioRunner::resolveObject(const std::string& text, GameObject*& out, std::string& error) {
    Place p;
    if (!resolvePlace(text, p, error)) return false;
    if (!p.field && p.objectField.empty()) {
        out = p.target.object;
        return true;
    }
    if (p.value.is_string())
        if (GameObject* o = engine_.scene().findByPath(p.value.get<std::string>())) {
            out = o;
            return true;
        }
    error = "\"" + text + "\" names no object";
    return false;
}

bool ScenarioRunner::setPlace(Place& p, const json& value, std::string& error) {
    if (!p.objectField.empty()) return setObjectField(*p.target.object, p.objectField, value, error);
    if (!p.field) {
        error = "not a field";
        return false;
    }
    Component& c = *p.target.component;
    json whole = value;
    // A field can be loaded only as a whole. To change a part, the field is saved afresh, patched
    // at the pointer and loaded again: setting [2] of [1, 2, 3] to 5 loads [1, 2, 5].
    if (!p.pointer.empty()) {
        whole = p.field->save(c, DumpContext{});
        whole[p.pointer] = value;
    }
    // The loader explains a refusal in its log. A private log turns that line into the command's
    // error and keeps it out of the engine's log, which "expect log" searches.
    Log scratch;
    scratch.setEcho(false);
    LoadContext ctx;
    ctx.resources = &engine_.resources();
    ctx.log = &scratch;
    ctx.scene = &engine_.scene();
    ctx.file = "script";
    ctx.objectPath = c.gameObject().path();
    ctx.type = c.typeInfo().name;
    ctx.field = p.field->name;
    if (!p.field->load(c, whole, ctx)) {
        // The last line logged is taken as the reason; if the loader said nothing, the value
        // itself is named.
        error = scratch.lines().empty() ? "bad value " + value.dump() : scratch.lines().back().text;
        return false;
    }
    return true;
}

// =============================================================================================
// [SECTION] commands
// =============================================================================================

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out, std::string baseDir)
    : engine_(engine), out_(out), baseDir_(std::move(baseDir)) {}

// Scripts count simulation frames: at a game speed of 3 one drawn frame runs three of them,
// so a script means the same battle at any speed.
void ScenarioRunner::runFrames(int n) {
    // step is told how many frames are left and returns how many it ran, which has to be at least
    // 1 for the loop to end. A request to quit stops it early, and a count of 0 runs nothing.
    while (n > 0 && !engine_.quitRequested())
        n -= engine_.step(n);
}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        // Lines are counted from 1, so the number 0 marks an error that belongs to no line.
        out_ << "error 0: cannot open script \"" << path << "\"" << std::endl;
        return 1;
    }
    size_t slash = path.find_last_of('/');
    // scene-file looks here for relative names. "tests/a.txt" gives "tests", and a bare file name
    // gives the current folder.
    baseDir_ = slash == std::string::npos ? "." : path.substr(0, slash);
    return runStream(in, true);
}

// Returns 1 if a command failed and 0 otherwise. With stopOnFirstError the first failure ends the
// run; without it the remaining lines are still played.
int ScenarioRunner::runStream(std::istream& in, bool stopOnFirstError) {
    std::string line;
    int lineNo = 0;
    bool anyFailed = false;
    while (std::getline(in, line)) {
        ++lineNo;
        bool failed = false;
        std::string answer = execute(line, lineNo, failed);
        // Blank and comment lines get no answer, yet they were counted above, so error numbers
        // match the lines of the script.
        if (answer.empty()) continue;
        // endl flushes, so a program that drives the runner through a pipe sees each answer before
        // it sends the next command.
        out_ << answer << std::endl;
        if (failed) {
            anyFailed = true;
            if (stopOnFirstError) return 1;
        }
        if (engine_.quitRequested()) break;
    }
    return anyFailed ? 1 : 0;
}

// from is the index of the first word of the place: 1 for the pointer commands, 2 for wheel and
// pinch, whose amount comes first.
bool ScenarioRunner::screenPointOf(const std::vector<Token>& t, size_t from, float& x, float& y, std::string& error) {
    if (t.size() <= from) {
        error = "where? (world X Y, screen X Y, cell COL ROW or a selector)";
        return false;
    }
    const std::string& kind = t[from].text;
    auto num = [&](size_t i, float& v) {
        if (i >= t.size()) return false;
        json j = parseValue(t[i]);
        if (!j.is_number()) return false;
        v = j.get<float>();
        return true;
    };
    Camera* cam = engine_.mainCamera();
    if (kind == "screen" || kind == "world" || kind == "cell") {
        float a = 0, b = 0;
        if (!num(from + 1, a) || !num(from + 2, b)) {
            error = kind + " needs two numbers";
            return false;
        }
        // Screen coordinates are taken as they are and need no camera.
        if (kind == "screen") {
            x = a;
            y = b;
            return true;
        }
        Vec3 world{a, b, 0};
        if (kind == "cell") {
            // The grid is read through the type registry: allCells is saved as rows of object
            // paths, so "cell 3 1" looks at cells[1][3].
            const TypeInfo* lm = TypeRegistry::global().find("LevelManager");
            Component* c = nullptr;
            if (lm)
                for (Component* comp : engine_.scene().componentsOfType(lm->type)) {
                    c = comp;
                    break;
                }
            const FieldInfo* f = c ? lm->findField("allCells") : nullptr;
            json cells = f ? f->save(*c, DumpContext{}) : json();
            // Far outside any grid (and outside the int range) is no cell either.
            int col = std::fabs(a) < 1e6f ? static_cast<int>(a) : -1, row = std::fabs(b) < 1e6f ? static_cast<int>(b) : -1;
            // Each level is checked before it is indexed: the row, then the column, then that the
            // entry is a string, since a place in the grid may hold no object.
            if (!cells.is_array() || row < 0 || row >= static_cast<int>(cells.size()) || !cells[static_cast<size_t>(row)].is_array() ||
                col < 0 || col >= static_cast<int>(cells[static_cast<size_t>(row)].size()) ||
                !cells[static_cast<size_t>(row)][static_cast<size_t>(col)].is_string()) {
                error = "no cell at column " + std::to_string(col) + ", row " + std::to_string(row);
                return false;
            }
            GameObject* cell = engine_.scene().findByPath(cells[static_cast<size_t>(row)][static_cast<size_t>(col)].get<std::string>());
            if (!cell) {
                error = "no cell at column " + std::to_string(col) + ", row " + std::to_string(row);
                return false;
            }
            world = cell->transform().position();
            // A cell is tapped in the middle of its drawn square, wherever its sprite's pivot is.
            if (auto* sr = cell->getComponent<SpriteRenderer>(); sr && sr->sprite) {
                Vec2 c = sr->bounds().center();
                world = {c.x, c.y, 0};
            }
        }
        if (!cam) {
            error = "no camera to convert world positions";
            return false;
        }
        Vec3 s = cam->worldToScreen(world);
        x = s.x;
        y = s.y;
        return true;
    }
    GameObject* o = nullptr;
    if (!resolveObject(kind, o, error)) return false;
    // A laid-out UI element already has its rectangle on the screen, so its centre needs no
    // camera. Other objects are projected from their world position.
    if (auto* rt = o->getComponent<RectTransform>(); rt && rt->laidOut) {
        Vec2 c = rt->screenRect.center();
        x = c.x;
        y = c.y;
        return true;
    }
    if (!cam) {
        error = "no camera to find \"" + kind + "\" on screen";
        return false;
    }
    Vec3 s = cam->worldToScreen(o->transform().position());
    x = s.x;
    y = s.y;
    return true;
}

bool ScenarioRunner::cmdPointer(const std::string& cmd, const std::vector<Token>& t, std::string& error) {
    Input& in = engine_.input();
    // release takes no place: it lets go wherever the pointer is.
    if (cmd == "release") {
        in.releasePointer();
        runFrames(1);
        return true;
    }
    float x = 0, y = 0;
    if (!screenPointOf(t, 1, x, y, error)) return false;
    // The pointer moves before the button goes down, so the press lands on the new place.
    in.movePointer({x, y});
    if (cmd == "hover") {
        runFrames(1);
    } else if (cmd == "press") {
        in.pressPointer();
        runFrames(1);
    } else { // tap
        // Press and release fall into different frames, so the game plays one with the button
        // down. A tap therefore costs two frames, the other pointer commands one.
        in.pressPointer();
        runFrames(1);
        in.releasePointer();
        runFrames(1);
    }
    return true;
}

bool ScenarioRunner::cmdZoomGesture(const std::string& cmd, const std::vector<Token>& t, std::string& error) {
    json amount = t.size() >= 2 ? parseValue(t[1]) : json();
    const bool isPinch = cmd == "pinch";
    // A pinch amount is a factor and has to be above 0, while wheel notches may be negative.
    if (!amount.is_number() || !std::isfinite(amount.get<double>()) || (isPinch && amount.get<double>() <= 0)) {
        error = isPinch ? "usage: pinch FACTOR [WHERE] (FACTOR above 0; above 1 spreads the fingers)"
                        : "usage: wheel NOTCHES [WHERE] (positive: away from the player)";
        return false;
    }
    Input& in = engine_.input();
    // Without WHERE the gesture happens at the present pointer position. With it the pointer is
    // moved there and stays.
    Vec2 at = in.pointerPosition();
    if (t.size() > 2) {
        if (!screenPointOf(t, 2, at.x, at.y, error)) return false;
        in.movePointer(at);
    }
    if (isPinch)
        in.movePinch(at, at, amount.get<float>());
    else
        in.turnWheel(amount.get<float>());
    runFrames(1);
    return true;
}

namespace {

// A false result has two meanings: with error empty the values differ, with error set they could
// not be compared. The caller writes the "expected ..., found ..." text for the first case.
bool compare(const json& found, const std::string& op, const json& want, std::string& error) {
    // A lambda cannot name itself, so it receives itself as self to go down into nested arrays.
    // The tolerance is absolute and applies to each number: [1, 2] ~= [1.00005, 2] holds, [1, 2]
    // ~= [1.001, 2] does not.
    auto approx = [](const json& a, const json& b, double tol, auto& self) -> bool {
        if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tol;
        if (a.is_array() && b.is_array()) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!self(a[i], b[i], tol, self)) return false;
            return true;
        }
        return a == b;
    };
    if (op == "~=") return approx(found, want, 1e-4, approx);
    if (op == "==" || op == "!=") {
        // Two numbers are compared as doubles, so 1 equals 1.0; a number and a string such as "1"
        // are unequal.
        bool eq = (found.is_number() && want.is_number()) ? found.get<double>() == want.get<double>() : found == want;
        return op == "==" ? eq : !eq;
    }
    if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!found.is_number() || !want.is_number()) {
            error = "cannot order " + found.dump() + " and " + want.dump();
            return false;
        }
        double a = found.get<double>(), b = want.get<double>();
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        return a >= b;
    }
    error = "unknown comparison \"" + op + "\"";
    return false;
}

// These are the operators compare knows; a new one has to be added in both places.
const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "~="};
bool isOp(const std::string& s) {
    for (auto* o : kOps)
        if (s == o) return true;
    return false;
}

} // namespace

// Returns "ok", or an empty string with the reason in error. The second word picks a special form,
// and anything else is read as a selector, so "text.size" is still a selector because the whole
// word has to match.
std::string ScenarioRunner::cmdExpect(const std::vector<Token>& t, std::string& error) {
    auto need = [&](size_t n, const char* usage) {
        if (t.size() < n) {
            error = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto check = [&](const json& found, const std::string& op, const json& want, const std::string& what) {
        if (!isOp(op)) {
            error = "unknown comparison \"" + op + "\"";
            return false;
        }
        std::string cmpError;
        if (compare(found, op, want, cmpError)) return true;
        error = cmpError.empty() ? "expected " + what + " " + op + " " + want.dump() + ", found " + found.dump() : cmpError;
        return false;
    };
    // Without a second word kind is empty and the last branch answers with its usage message.
    const std::string& kind = t.size() > 1 ? t[1].text : "";
    if (kind == "count") {
        if (!need(5, "expect count SELECTOR OP N")) return "";
        json n;
        const std::string& sel = t[2].text;
        // A bare @Type counts components on active objects that are not being destroyed. With #, :
        // or . in it the selector names a single place instead.
        if (sel[0] == '@' && sel.find_first_of("#:.") == std::string::npos) {
            const TypeInfo* type = TypeRegistry::global().find(sel.substr(1));
            if (!type) {
                error = "unknown component type \"" + sel.substr(1) + "\"";
                return "";
            }
            int k = 0;
            for (Component* c : engine_.scene().componentsOfType(type->type))
                if (c->gameObject().activeInHierarchy() && !c->gameObject().isDestroying()) ++k;
            n = k;
        } else {
            Place p;
            if (!resolvePlace(sel, p, error)) return "";
            // A field must be a list, and its elements are counted; a bare object has its children
            // counted.
            if (p.field || !p.objectField.empty()) {
                if (!p.value.is_array()) {
                    error = "\"" + sel + "\" is not a list";
                    return "";
                }
                n = p.value.size();
            } else {
                n = p.target.object->childCount();
            }
        }
        return check(n, t[3].text, parseValue(t[4]), "count " + sel) ? "ok" : "";
    }
    if (kind == "text") {
        if (!need(5, "expect text SELECTOR OP \"TEXT\"")) return "";
        GameObject* o = nullptr;
        if (!resolveObject(t[2].text, o, error)) return "";
        const Label* label = o->getComponent<Label>();
        if (!label) {
            error = "\"" + o->path() + "\" has no text label";
            return "";
        }
        return check(label->text, t[3].text, parseValue(t[4]), "text of " + t[2].text) ? "ok" : "";
    }
    if (kind == "color") {
        if (!need(8, "expect color SELECTOR OP R G B A")) return "";
        GameObject* o = nullptr;
        if (!resolveObject(t[2].text, o, error)) return "";
        Color c;
        if (auto* sr = o->getComponent<SpriteRenderer>())
            c = sr->color;
        else if (auto* img = o->getComponent<Image>())
            c = img->color;
        else {
            error = "\"" + o->path() + "\" has no sprite or image";
            return "";
        }
        json found = {c.r, c.g, c.b, c.a}, want = json::array();
        for (size_t i = 4; i < 8; ++i)
            want.push_back(parseValue(t[i]));
        std::string op = t[3].text;
        // Colours compare within half a step of the 0-255 scale.
        if (op == "==" || op == "~=") {
            // The tolerance is about 0.00196 a channel, so 0.501 matches 0.5 and 0.503 does not. A
            // wanted value that is no number fails here as well.
            for (size_t i = 0; i < 4; ++i)
                if (!want[i].is_number() || std::fabs(found[i].get<double>() - want[i].get<double>()) > 0.5 / 255.0) {
                    error = "expected colour " + want.dump() + ", found " + found.dump();
                    return "";
                }
            return "ok";
        }
        // != compares the two arrays exactly, without the tolerance, and the ordering operators
        // are refused because arrays have no order.
        return check(found, op, want, "colour of " + t[2].text) ? "ok" : "";
    }
    if (kind == "prefs") {
        if (!need(5, "expect prefs KEY OP VALUE")) return "";
        json want = parseValue(t[4]);
        const std::string& key = t[2].text;
        // The type of the wanted value picks the getter, so a preference stored as a string has to
        // be compared with a string.
        json found = want.is_string() ? json(engine_.prefs().getString(key)) : json(engine_.prefs().getInt(key));
        return check(found, t[3].text, want, "prefs " + key) ? "ok" : "";
    }
    if (kind == "log") {
        if (!need(3, "expect log \"LINE\"")) return "";
        // Searches from logMark_ on, so a line logged before the last scene load or dump does not
        // count.
        if (engine_.log().contains(t[2].text, logMark_)) return "ok";
        error = "no log line \"" + t[2].text + "\" since the last dump or scene load";
        return "";
    }
    if (kind == "active") {
        if (!need(5, "expect active SELECTOR OP true")) return "";
        GameObject* o = nullptr;
        if (!resolveObject(t[2].text, o, error)) return "";
        return check(o->activeInHierarchy(), t[3].text, parseValue(t[4]), "active " + t[2].text) ? "ok" : "";
    }
    if (!need(4, "expect SELECTOR.field OP VALUE")) return "";
    Place p;
    if (!resolvePlace(t[1].text, p, error)) return "";
    json found = p.value;
    // A selector that ends at an object compares by its path, which makes it possible to check
    // which object "@Type" finds.
    if (!p.field && p.objectField.empty()) found = p.target.object->path();
    return check(found, t[2].text, parseValue(t[3]), t[1].text) ? "ok" : "";
}

// Runs one line and returns its answer, which is empty for a blank or comment line. failed is set
// through the fail helper, so an error answer and the flag go together.
std::string ScenarioRunner::execute(const std::string& line, int lineNo, bool& failed) {
    failed = false;
    std::string error;
    std::vector<Token> t = tokenize(line, error);
    auto fail = [&](const std::string& why) {
        failed = true;
        return "error " + std::to_string(lineNo) + ": " + why;
    };
    // Has to come before the empty test, since a line that cannot be split also yields no tokens.
    if (!error.empty()) return fail(error);
    if (t.empty()) return "";
    const std::string& cmd = t[0].text;
    auto arg = [&](size_t i) -> const std::string& {
        // Lets arg return a reference even for a missing word, which then reads as empty.
        static const std::string none;
        return i < t.size() ? t[i].text : none;
    };

    if (cmd == "scene" || cmd == "scene-file") {
        if (t.size() != 2) return fail("usage: " + cmd + " NAME");
        bool ok = false;
        if (cmd == "scene") {
            ok = engine_.loadSceneNow(arg(1));
        } else {
            std::string path = arg(1);
            // A relative name is tried from the current folder first and from the script's folder
            // after that, so a script can sit beside its scenes.
            if (!path.empty() && path[0] != '/') {
                std::ifstream probe(path);
                if (!probe) path = baseDir_ + "/" + path;
            }
            ok = engine_.loadSceneFileNow(path);
        }
        if (!ok) return fail("cannot load " + arg(1) + (engine_.log().lines().empty() ? "" : ": " + engine_.log().lines().back().text));
        // Set after the load and before the first frame: what the load logged is left out of
        // "expect log" and dump, what that frame logs is included.
        logMark_ = engine_.log().lines().size();
        runFrames(1);
        return "ok";
    }
    if (cmd == "prefs") {
        Prefs& prefs = engine_.prefs();
        if (arg(1) == "set" && t.size() == 4) {
            json v = parseValue(t[3]);
            // The spelling picks the type: 3 is stored as an int, "3" in quotes or a plain word as
            // a string. 1.5, true, none and lists are refused.
            if (v.is_number_integer())
                prefs.setInt(arg(2), v.get<int>());
            else if (v.is_string())
                prefs.setString(arg(2), v.get<std::string>());
            else
                return fail("a preference is an int or a \"string\"");
            return "ok";
        }
        if (arg(1) == "delete" && t.size() == 3) {
            prefs.deleteKey(arg(2));
            return "ok";
        }
        if (arg(1) == "clear" && t.size() == 2) {
            prefs.clear();
            return "ok";
        }
        return fail("usage: prefs set KEY VALUE | prefs delete KEY | prefs clear");
    }
    if (cmd == "frames" || cmd == "wait") {
        json v = t.size() == 2 ? parseValue(t[1]) : json();
        if (!v.is_number() || v.get<double>() < 0) return fail("usage: " + cmd + (cmd == "frames" ? " N" : " SECONDS"));
        // frames rounds down and wait rounds up, so a wait lasts at least the time asked for. The
        // small subtraction keeps a quotient of 30.0000003, a product of rounding, at 30 frames
        // instead of 31.
        double frames = cmd == "frames" ? std::floor(v.get<double>()) : std::ceil(v.get<double>() / engine_.backend().frameTime() - 1e-6);
        // Beyond the int range the count would be an undefined conversion; no play-test runs that long.
        if (!(frames <= std::numeric_limits<int>::max())) return fail("too many frames: " + v.dump());
        runFrames(static_cast<int>(frames));
        return "ok";
    }
    if (cmd == "tap" || cmd == "hover" || cmd == "press" || cmd == "release") {
        if (!cmdPointer(cmd, t, error)) return fail(error);
        return "ok";
    }
    if (cmd == "wheel" || cmd == "pinch") {
        if (!cmdZoomGesture(cmd, t, error)) return fail(error);
        return "ok";
    }
    if (cmd == "click") {
        if (t.size() != 2) return fail("usage: click SELECTOR");
        GameObject* o = nullptr;
        if (!resolveObject(arg(1), o, error)) return fail(error);
        // The click is handed straight to the object, not to a point on the screen as with tap, so
        // an inactive object has to be refused here.
        if (!o->activeInHierarchy()) return fail("\"" + o->path() + "\" is not active");
        engine_.pointer().simulateClick(*o);
        runFrames(1);
        return "ok";
    }
    if (cmd == "dropdown" || cmd == "slider") {
        if (t.size() != 3) return fail("usage: " + cmd + " SELECTOR VALUE");
        GameObject* o = nullptr;
        if (!resolveObject(arg(1), o, error)) return fail(error);
        json v = parseValue(t[2]);
        if (!v.is_number()) return fail("the value must be a number");
        if (cmd == "dropdown") {
            auto* d = o->getComponent<Dropdown>();
            if (!d) return fail("\"" + o->path() + "\" has no Dropdown");
            d->setValue(v.get<int>());
        } else {
            auto* s = o->getComponent<Slider>();
            if (!s) return fail("\"" + o->path() + "\" has no Slider");
            s->setValue(v.get<float>());
        }
        runFrames(1);
        return "ok";
    }
    if (cmd == "key") {
        // A wrong number of words and an unknown key name both end in the usage message.
        std::optional<Key> key = t.size() == 2 ? keyNamed(arg(1)) : std::nullopt;
        if (!key) return fail("usage: key escape|speed|1|2|3");
        engine_.input().pressKey(*key);
        runFrames(1);
        return "ok";
    }
    if (cmd == "focus") {
        if (t.size() != 2 || arg(1) != "lost") return fail("usage: focus lost");
        engine_.input().loseFocus();
        runFrames(1);
        return "ok";
    }
    if (cmd == "speed") {
        json v = t.size() == 2 ? parseValue(t[1]) : json();
        // The range is checked as a long long, before the narrowing to int, so a huge number is
        // refused and not cut down to a small one.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > Engine::kMaxGameSpeed)
            return fail("usage: speed N (1 to " + std::to_string(Engine::kMaxGameSpeed) + ")");
        InputEvent e;
        e.kind = InputEvent::Kind::Speed;
        e.number = static_cast<double>(v.get<long long>());
        // The speed is set on the engine and not through a call on Input, so the change is entered
        // in the input journal by hand. No frame is run here.
        engine_.input().journal(e);
        engine_.setGameSpeed(v.get<int>());
        return "ok";
    }
    if (cmd == "call") {
        if (t.size() < 2) return fail("usage: call SELECTOR.Method [ARG ...]");
        std::string sel = arg(1);
        // The last dot separates the method: "Shop.panel.Open" calls Open on what "Shop.panel"
        // names.
        size_t dot = sel.rfind('.');
        if (dot == std::string::npos || dot == 0) return fail("usage: call SELECTOR.Method [ARG ...]");
        std::string method = sel.substr(dot + 1);
        Place p;
        if (!resolvePlace(sel.substr(0, dot), p, error)) return fail(error);
        Target target = p.target;
        // If the selector ended at a field, its value must be the path of an object, and the
        // method is looked for on all components of that object.
        if (p.field || !p.objectField.empty()) {
            GameObject* o = p.value.is_string() ? engine_.scene().findByPath(p.value.get<std::string>()) : nullptr;
            if (!o) return fail("\"" + sel.substr(0, dot) + "\" names no object");
            target = {o, nullptr};
        }
        const MethodInfo* m = nullptr;
        Component* comp = target.component;
        if (comp) {
            m = comp->typeInfo().findMethod(method);
        } else {
            for (auto& c : target.object->components())
                if ((m = c->typeInfo().findMethod(method))) {
                    comp = c.get();
                    break;
                }
        }
        if (!m) return fail("no method \"" + method + "\" on " + (comp ? comp->typeInfo().name : "\"" + target.object->path() + "\""));
        std::vector<json> args;
        for (size_t i = 2; i < t.size(); ++i)
            args.push_back(parseValue(t[i]));
        // A word argument for a string parameter stays the word.
        json result = m->invoke(*comp, args, error);
        if (!error.empty()) return fail(error);
        // A method that returns nothing answers with a plain "ok"; other results follow as JSON.
        return result.is_null() ? "ok" : "ok " + result.dump();
    }
    if (cmd == "set") {
        if (t.size() != 3) return fail("usage: set SELECTOR.field VALUE");
        Place p;
        if (!resolvePlace(arg(1), p, error)) return fail(error);
        if (!setPlace(p, parseValue(t[2]), error)) return fail(error);
        return "ok";
    }
    if (cmd == "get") {
        if (t.size() != 2) return fail("usage: get SELECTOR.field");
        Place p;
        if (!resolvePlace(arg(1), p, error)) return fail(error);
        if (!p.field && p.objectField.empty()) return "ok " + json(p.target.object->path()).dump();
        return "ok " + p.value.dump();
    }
    if (cmd == "count") {
        if (t.size() != 2) return fail("usage: count SELECTOR");
        // A count is at least 0, so this expectation holds whenever the selector can be counted.
        // It lends count the checks and error texts of cmdExpect.
        std::vector<Token> e{{"expect"}, {"count"}, t[1], {">="}, {"0"}};
        std::string res = cmdExpect(e, error);
        if (res.empty()) return fail(error);
        // Recount for the answer.
        const std::string& sel = arg(1);
        if (sel[0] == '@' && sel.find_first_of("#:.") == std::string::npos) {
            // The type is known to exist here, because cmdExpect has just looked it up and would
            // have failed otherwise.
            const TypeInfo* type = TypeRegistry::global().find(sel.substr(1));
            int k = 0;
            for (Component* c : engine_.scene().componentsOfType(type->type))
                if (c->gameObject().activeInHierarchy() && !c->gameObject().isDestroying()) ++k;
            return "ok " + std::to_string(k);
        }
        Place p;
        // The result can be ignored: the same selector was resolved a moment ago and no frame has
        // run since.
        resolvePlace(sel, p, error);
        if (p.field || !p.objectField.empty()) return "ok " + std::to_string(p.value.size());
        return "ok " + std::to_string(p.target.object->childCount());
    }
    if (cmd == "dump") {
        json state = dumpState(engine_, logMark_);
        // Moves the mark on, so the next dump begins with the log lines after this one. It moves
        // even if the file below cannot be written.
        logMark_ = engine_.log().lines().size();
        if (t.size() == 2) {
            std::ofstream f(arg(1));
            if (!f) return fail("cannot write \"" + arg(1) + "\"");
            // A file gets indented JSON; the answer below stays on one line, so a reader can take
            // one line for each command.
            f << state.dump(2) << '\n';
            return "ok";
        }
        return "ok " + state.dump();
    }
    if (cmd == "expect") {
        std::string res = cmdExpect(t, error);
        if (res.empty()) return fail(error);
        return res;
    }
    return fail("unknown command \"" + cmd + "\"");
}

} // namespace gh
