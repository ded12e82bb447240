/*
 * Keeps a play session as a list of inputs and frame lengths, writes it as JSON, reads it back
 * with each value checked, and plays it into the engine in place of the player. While recording,
 * stepped() gathers runs of equal frames and the events between them, and write() puts toJson()'s
 * text on disk. For playback, load() bounds and parses the file, fromJson() turns it into a Replay
 * or a refusal, and restoreStart() puts back the stored state the session began with.
 * ReplayBackend then wraps the real backend: playFrame() steps the engine through one drawn frame,
 * and pollEvents() hands over the events carrying that frame's number. Writing, reading and
 * feeding share one table of input kinds, so the order of an entry's values is the file format.
 */
#include "testbench/Replay.h"

#include "editor/EditorDraft.h"
#include "editor/LevelStore.h"
#include "testbench/Sha256.h"

#include "runtime/Dropdown.h"
#include "runtime/GameObject.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Pointer.h"
#include "runtime/Scene.h"
#include "runtime/Slider.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace gh {

// =============================================================================================
// [SECTION] the data version
// =============================================================================================

Result<std::string> dataVersion(const std::string& dataDir) {
    namespace fs = std::filesystem;
    // The calls that take an error_code report through it instead of throwing. For a missing
    // folder the iterator's constructor sets ec, the loop ends before its first turn, and the
    // caller gets an Error with the system's message.
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) return Error{"cannot read the data folder " + dataDir + " (" + ec.message() + ")"};
    // A folder is walked in no promised order, and the digest depends on the order of the updates.
    // Sorting makes the same files give the same digest on each run.
    std::sort(files.begin(), files.end());
    Sha256 sha;
    std::vector<char> buf(1 << 16);
    for (const fs::path& f : files) {
        // The name and the length go in before the bytes, so moving bytes from one file to
        // the next changes the digest.
        const std::string name = fs::relative(f, dataDir, ec).generic_string();
        // The name is relative to dataDir and uses forward slashes, so neither the folder's place
        // nor the platform's separator enters the digest. The zero bytes keep the name and the
        // length apart: without them a file "a1" of 2 bytes and a file "a" of 12 bytes would both
        // start with "a12".
        const std::string head = name + '\0' + std::to_string(fs::file_size(f, ec)) + '\0';
        sha.update(head);
        std::ifstream in(f, std::ios::binary);
        // The last read usually comes up short and sets the stream's fail bit, but gcount() still
        // tells how many bytes arrived. They are hashed before the loop tests the stream again. An
        // empty file adds its head and nothing more.
        while (in) {
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            if (in.gcount() > 0) sha.update(buf.data(), static_cast<size_t>(in.gcount()));
        }
    }
    return sha.hexDigest();
}

// =============================================================================================
// [SECTION] what a file may hold
// =============================================================================================

namespace {

// 64 MiB. load() compares the size on disk with this before it reads a byte.
constexpr uintmax_t kMaxFileBytes = 64u << 20;
constexpr int kMaxNesting = 8;                    // the format nests three deep
constexpr uint64_t kMaxDrawnFrames = 100'000'000; // about 19 days at 60 frames a second
constexpr size_t kMaxEvents = 10'000'000;
constexpr size_t kMaxText = 1024;           // object paths, scene names, preference keys
constexpr size_t kMaxPrefText = 65536;      // a preference's string value, or text typed in one frame
constexpr size_t kMaxClipboard = 16u << 20; // what one read of the clipboard found
constexpr size_t kMaxSavedLevels = 10000;
constexpr double kMaxCoordinate = 1e7; // pixels; a pointer that left the window is at -1e6
constexpr int kMaxScreen = 16384;

// The type is tested first because get<double>() throws on a text or a list. The limit holds for
// both signs, so a caller that needs a value of 0 or more, such as the frame time, tests the sign
// itself. Whole numbers pass too.
bool isFiniteNumber(const json& j, double limit) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// The limit counts bytes of UTF-8, not characters. get_ref looks at the string in place, so a long
// clipboard text is not copied just to be measured.
bool isText(const json& j, size_t limit = kMaxText) { return j.is_string() && j.get_ref<const std::string&>().size() <= limit; }

// Takes numbers written without a fraction: 2 passes, 2.0 does not, since the parser stores it as
// floating point.
bool isIntIn(const json& j, long long lo, long long hi) {
    if (!j.is_number_integer()) return false;
    // The parser keeps non-negative integers as unsigned 64-bit values. A plain cast would turn
    // 18446744073709551615 into -1, which anyInt would accept; the clamp makes it INT64_MAX, which
    // is above each upper bound used here.
    const long long v =
        j.is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX)) : j.get<long long>();
    return v >= lo && v <= hi;
}

// =============================================================================================
// [SECTION] the kinds of input
// =============================================================================================
//
// Every kind of recorded input in one table: its name in the file, the values that follow the
// name (each written, read back and checked by one Value), and how a playback feeds it. A new
// kind of input is one entry here.

using Scenes = std::vector<std::string>; // the build list: the scenes a replay may load

/// One value of a recorded input: how it is written from the input, checked when read back
/// (a value it cannot have refuses the file), and stored into the input.
struct Value {
    // The members are plain function pointers, which lambdas without captures convert to, so the
    // entries below can be constexpr.
    json (*write)(const InputEvent& in);
    // Must have returned true before store is called on the same value: the store functions call
    // get<>() and dereference optionals without a test of their own.
    bool (*valid)(const json& j, const Scenes& buildList);
    void (*store)(const json& j, InputEvent& in);
};

bool coordinate(const json& j, const Scenes&) { return isFiniteNumber(j, kMaxCoordinate); }
bool shortText(const json& j, const Scenes&) { return isText(j); }
// The range is that of a 32-bit int because the feeders cast the number back to int. A double
// holds each such value exactly, so nothing is lost by keeping it in `number`.
bool anyInt(const json& j, const Scenes&) { return isIntIn(j, INT32_MIN, INT32_MAX); }
void storeNumber(const json& j, InputEvent& in) { in.number = j.get<double>(); }
void storePath(const json& j, InputEvent& in) { in.path = j.get<std::string>(); }
void storeText(const json& j, InputEvent& in) { in.text = j.get<std::string>(); }
json writeNumber(const InputEvent& in) { return in.number; }
// Cast to int so that the file says 3 and not 3.0; isIntIn would refuse the second form when the
// recording is read back.
json writeInt(const InputEvent& in) { return static_cast<int>(in.number); }

constexpr Value kPointerX{[](const InputEvent& in) { return json(in.position.x); }, coordinate,
                          [](const json& j, InputEvent& in) { in.position.x = j.get<float>(); }};
constexpr Value kPointerY{[](const InputEvent& in) { return json(in.position.y); }, coordinate,
                          [](const json& j, InputEvent& in) { in.position.y = j.get<float>(); }};
constexpr Value kPointer2X{[](const InputEvent& in) { return json(in.position2.x); }, coordinate,
                           [](const json& j, InputEvent& in) { in.position2.x = j.get<float>(); }};
constexpr Value kPointer2Y{[](const InputEvent& in) { return json(in.position2.y); }, coordinate,
                           [](const json& j, InputEvent& in) { in.position2.y = j.get<float>(); }};
// Keys go into the file by name, so the file does not depend on the numeric values of the enum.
// The valid function proves that the name is known, which is what lets the store function
// dereference the optional.
constexpr Value kKey{[](const InputEvent& in) { return json(std::string(keyName(in.key))); },
                     [](const json& j, const Scenes&) { return j.is_string() && keyNamed(j.get<std::string>()).has_value(); },
                     [](const json& j, InputEvent& in) { in.key = *keyNamed(j.get<std::string>()); }};
// The edit key shares `number` with the wheel, the speed and other numeric inputs, while pad
// buttons and axes use `code`. The kind of the event decides how the field is to be read.
constexpr Value kEditKey{[](const InputEvent& in) { return json(std::string(editKeyName(static_cast<int>(in.number)))); },
                         [](const json& j, const Scenes&) { return j.is_string() && editKeyNamed(j.get<std::string>()).has_value(); },
                         [](const json& j, InputEvent& in) { in.number = *editKeyNamed(j.get<std::string>()); }};
constexpr Value kPadButton{[](const InputEvent& in) { return json(std::string(padButtonName(static_cast<PadButton>(in.code)))); },
                           [](const json& j, const Scenes&) { return j.is_string() && padButtonNamed(j.get<std::string>()).has_value(); },
                           [](const json& j, InputEvent& in) { in.code = static_cast<int>(*padButtonNamed(j.get<std::string>())); }};
constexpr Value kPadAxis{[](const InputEvent& in) { return json(std::string(padAxisName(static_cast<PadAxis>(in.code)))); },
                         [](const json& j, const Scenes&) { return j.is_string() && padAxisNamed(j.get<std::string>()).has_value(); },
                         [](const json& j, InputEvent& in) { in.code = static_cast<int>(*padAxisNamed(j.get<std::string>())); }};
// An axis runs from -1 to 1, and the symmetrical limit of isFiniteNumber covers both ends.
constexpr Value kAxisValue{writeNumber, [](const json& j, const Scenes&) { return isFiniteNumber(j, 1); }, storeNumber};
constexpr Value kNotches{writeNumber, [](const json& j, const Scenes&) { return isFiniteNumber(j, 1000); }, storeNumber};
// A factor must be above 0, so a value such as 0 or -2 refuses the file although it lies within
// the limit of 1000.
constexpr Value kPinchFactor{writeNumber, [](const json& j, const Scenes&) { return isFiniteNumber(j, 1000) && j.get<double>() > 0; },
                             storeNumber};
constexpr Value kSpeed{writeInt, [](const json& j, const Scenes&) { return isIntIn(j, 1, Engine::kMaxGameSpeed); }, storeNumber};
// Which options the drop-down has is not looked at here, since reading a file involves no scene.
// Any int passes.
constexpr Value kOption{writeInt, anyInt, storeNumber};
constexpr Value kSliderValue{writeNumber, [](const json& j, const Scenes&) { return isFiniteNumber(j, 1e9); }, storeNumber};
constexpr Value kPath{[](const InputEvent& in) { return json(in.path); }, shortText, storePath};
// Shares `path` with object paths and preference keys, but is checked against the build list, so a
// file cannot name a scene outside it.
constexpr Value kScene{[](const InputEvent& in) { return json(in.path); },
                       [](const json& j, const Scenes& buildList) {
                           return isText(j) && std::find(buildList.begin(), buildList.end(), j.get<std::string>()) != buildList.end();
                       },
                       storePath};
// The JSON type itself tells an int preference from a text one, and isText carries that on to the
// feeder. A stored text "5" keeps its quotes in the file, so it comes back as a text and not as
// the number 5.
constexpr Value kPrefValue{[](const InputEvent& in) { return in.isText ? json(in.text) : json(static_cast<int>(in.number)); },
                           [](const json& j, const Scenes& s) { return anyInt(j, s) || isText(j, kMaxPrefText); },
                           [](const json& j, InputEvent& in) {
                               in.isText = j.is_string();
                               if (in.isText)
                                   storeText(j, in);
                               else
                                   storeNumber(j, in);
                           }};
constexpr Value kTyped{[](const InputEvent& in) { return json(in.text); },
                       [](const json& j, const Scenes&) { return isText(j, kMaxPrefText); }, storeText};
constexpr Value kClipboardText{[](const InputEvent& in) { return json(in.text); },
                               [](const json& j, const Scenes&) { return isText(j, kMaxClipboard); }, storeText};

} // namespace

/// What a playback feeds an input into.
struct ReplayBackend::Feed {
    // The engine and the input are borrowed for one call of a feeder. The frame and the kind are
    // there for object()'s log line.
    Engine& engine;
    Input& input;
    uint64_t frame;
    const char* kind;
    /// The active object a recorded UI action names; null, with one log line, when the playback
    /// has gone elsewhere.
    [[nodiscard]] GameObject* object(const InputEvent& in) const {
        // An object that exists but is inactive, itself or through a parent, counts as missing:
        // the recorded action is then skipped and not forced on it.
        GameObject* o = engine.scene().findByPath(in.path);
        if (o && o->activeInHierarchy()) return o;
        engine.log().error("REPLAY: no active object \"" + in.path + "\" for a recorded " + kind + " at frame " + std::to_string(frame) +
                           "; the playback goes on without it");
        return nullptr;
    }
};

namespace {

// One line of the table. An event in the file is [frame, name, values...], so a wheel turn of one
// notch at frame 120 reads [120, "wheel", 1.0].
struct InputKind {
    InputEvent::Kind kind;
    const char* name;
    // Written and read in this order. Reordering the list, or adding to it, changes the file
    // format and makes older recordings be refused or misread, so it calls for a new kVersion.
    std::vector<const Value*> values;
    void (*feed)(const ReplayBackend::Feed& f, const InputEvent& in);
};

// The table is built at the first call and is not changed afterwards, so the pointers that
// inputKind() and inputKindNamed() return stay valid for the rest of the program.
const std::vector<InputKind>& inputKinds() {
    using K = InputEvent::Kind;
    using Feed = ReplayBackend::Feed;
    static const std::vector<InputKind> table = {
        {K::Move, "move", {&kPointerX, &kPointerY}, [](const Feed& f, const InputEvent& in) { f.input.movePointer(in.position); }},
        {K::Press, "press", {}, [](const Feed& f, const InputEvent&) { f.input.pressPointer(); }},
        {K::Release, "release", {}, [](const Feed& f, const InputEvent&) { f.input.releasePointer(); }},
        {K::KeyDown, "key", {&kKey}, [](const Feed& f, const InputEvent& in) { f.input.pressKey(in.key); }},
        {K::FocusLost, "focus", {}, [](const Feed& f, const InputEvent&) { f.input.loseFocus(); }},
        {K::Wheel, "wheel", {&kNotches}, [](const Feed& f, const InputEvent& in) { f.input.turnWheel(static_cast<float>(in.number)); }},
        {K::Pinch,
         "pinch",
         {&kPointerX, &kPointerY, &kPointer2X, &kPointer2Y, &kPinchFactor},
         [](const Feed& f, const InputEvent& in) { f.input.movePinch(in.position, in.position2, static_cast<float>(in.number)); }},
        {K::UiClick,
         "click",
         {&kPath},
         [](const Feed& f, const InputEvent& in) {
             if (GameObject* o = f.object(in)) f.engine.pointer().simulateClick(*o);
         }},
        {K::Dropdown,
         "dropdown",
         {&kPath, &kOption},
         [](const Feed& f, const InputEvent& in) {
             // Two things can be absent: object() logs a missing or inactive object, while an
             // object without a Dropdown is passed over with no log line. The slider below works
             // the same way.
             if (GameObject* o = f.object(in))
                 if (auto* d = o->getComponent<Dropdown>()) d->setValue(static_cast<int>(in.number));
         }},
        {K::Slider,
         "slider",
         {&kPath, &kSliderValue},
         [](const Feed& f, const InputEvent& in) {
             if (GameObject* o = f.object(in))
                 if (auto* s = o->getComponent<Slider>()) s->setValue(static_cast<float>(in.number));
         }},
        {K::Speed, "speed", {&kSpeed}, [](const Feed& f, const InputEvent& in) { f.engine.setGameSpeed(static_cast<int>(in.number)); }},
        {K::Scene, "scene", {&kScene}, [](const Feed& f, const InputEvent& in) { f.engine.loadSceneNow(in.path); }},
        {K::PrefsSet,
         "prefs-set",
         {&kPath, &kPrefValue},
         [](const Feed& f, const InputEvent& in) {
             if (in.isText)
                 f.engine.prefs().setString(in.path, in.text);
             else
                 f.engine.prefs().setInt(in.path, static_cast<int>(in.number));
         }},
        {K::PrefsDelete, "prefs-delete", {&kPath}, [](const Feed& f, const InputEvent& in) { f.engine.prefs().deleteKey(in.path); }},
        {K::PrefsClear, "prefs-clear", {}, [](const Feed& f, const InputEvent&) { f.engine.prefs().clear(); }},
        {K::Text, "text", {&kTyped}, [](const Feed& f, const InputEvent& in) { f.input.typeText(in.text); }},
        {K::EditKey,
         "edit-key",
         {&kEditKey},
         [](const Feed& f, const InputEvent& in) { f.input.pressEditKey(static_cast<Input::EditKey>(static_cast<int>(in.number))); }},
        {K::PadDown,
         "pad-down",
         {&kPadButton},
         [](const Feed& f, const InputEvent& in) { f.input.pressPad(static_cast<PadButton>(in.code)); }},
        {K::PadUp,
         "pad-up",
         {&kPadButton},
         [](const Feed& f, const InputEvent& in) { f.input.releasePad(static_cast<PadButton>(in.code)); }},
        {K::PadAxis,
         "pad-axis",
         {&kPadAxis, &kAxisValue},
         [](const Feed& f, const InputEvent& in) { f.input.movePadAxis(static_cast<PadAxis>(in.code), static_cast<float>(in.number)); }},
        // Handed back by clipboardText(), in the order of the reads.
        {K::Clipboard, "clipboard", {&kClipboardText}, [](const Feed&, const InputEvent&) {}},
    };
    return table;
}

// Null when the kind has no entry. toJson() then writes the name "?" with no values, and apply()
// feeds nothing.
const InputKind* inputKind(InputEvent::Kind k) {
    for (const InputKind& e : inputKinds())
        if (e.kind == k) return &e;
    return nullptr;
}

// Takes the name as it stands in a file. Null means that no such input exists, and fromJson()
// refuses the whole recording for it.
const InputKind* inputKindNamed(std::string_view name) {
    for (const InputKind& e : inputKinds())
        if (name == e.name) return &e;
    return nullptr;
}

} // namespace

// =============================================================================================
// [SECTION] the file
// =============================================================================================

json Replay::toJson() const {
    json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["data"] = data;
    j["scene"] = scene;
    j["screen"] = {screenW, screenH};
    j["language"] = language;
    j["ads"] = ads;
    j["phone"] = phone;
    j["pixelsPerInch"] = pixelsPerInch;
    j["prefs"] = prefs;
    j["levels"] = levels;
    // The key is left out when there was no draft, and fromJson() reads a missing key as none. An
    // empty draft is still written, so the two cases stay apart. An empty level, in contrast,
    // means none.
    if (draft) j["draft"] = *draft;
    if (!level.empty()) j["level"] = level;
    json fr = json::array();
    // Each entry is a run of equal drawn frames, [frame time, simulation frames, count]. Ten
    // seconds at a steady 60 frames a second take one entry with a count of 600.
    for (const Frame& f : frames)
        fr.push_back({f.frameTime, f.frames, f.count});
    j["frames"] = fr;
    json ev = json::array();
    for (const Event& e : events) {
        // A change of the screen's size is no InputEvent and has no place in the table, but it
        // stands in the same list to keep its order among the inputs.
        if (e.isScreen) {
            ev.push_back({e.frame, "screen", e.screenW, e.screenH});
            continue;
        }
        const InputKind* kind = inputKind(e.input.kind);
        json a = {e.frame, kind ? kind->name : "?"};
        // The values follow the frame and the name, so value k lands at index k + 2, where
        // fromJson() looks for it.
        if (kind)
            for (const Value* v : kind->values)
                a.push_back(v->write(e.input));
        ev.push_back(std::move(a));
    }
    j["events"] = ev;
    return j;
}

// To be called before the game reads its preferences or levels. It writes over the keys the
// recording holds and leaves others in the store alone. No third type needs handling, because
// fromJson() lets in ints and texts and nothing else.
void Replay::restoreStart(Prefs& prefs) const {
    LevelStore::setMemory(levels);
    DraftStore::setMemory(draft);
    for (auto& [key, value] : this->prefs.items()) {
        if (value.is_string())
            prefs.setString(key, value.get<std::string>());
        else
            prefs.setInt(key, value.get<int>());
    }
}

Result<Replay> Replay::load(const std::string& file, const std::vector<std::string>& buildList, const std::string& version) {
    std::error_code ec;
    // The checks run from cheap to costly: size, then reading, then nesting, then parsing, then
    // meaning. Each protects the step after it, so their order matters.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Error{"cannot read it (" + ec.message() + ")"};
    if (size > kMaxFileBytes)
        return Error{"it is " + std::to_string(size) + " bytes, more than a replay may be (" + std::to_string(kMaxFileBytes) + ")"};
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // How deep the lists nest is found without building anything: a file of a million brackets
    // must not reach the parser.
    if (scanJsonBrackets(text).deepest > kMaxNesting) return Error{"not a replay: its lists nest deeper than any replay's"};
    // The arguments ask for no callback and no exceptions: broken text, an empty file included,
    // gives a discarded value that is tested on the next line.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return Error{"not a replay: not valid JSON"};
    return fromJson(j, buildList, version);
}

// Builds the Replay field by field and returns at the first thing that does not fit, so a caller
// gets a fully checked one or an error that can be shown to the player. Each value's type is
// tested before get<>(), which would throw on a wrong one.
Result<Replay> Replay::fromJson(const json& j, const std::vector<std::string>& buildList, const std::string& version) {
    auto refuse = [](std::string why) { return Error{std::move(why)}; };
    // is_object() comes first because contains() finds nothing in a list and value(), used from
    // here on, throws on anything but an object.
    if (!j.is_object() || !j.contains("format") || j["format"] != kFormat)
        return refuse("not a replay: no \"format\": \"gridhold-replay\"");
    if (!isIntIn(j.value("version", json()), 1, INT32_MAX)) return refuse("no format version");
    // Indexing a const object needs the key to exist, which the check above has proved. Other
    // versions are refused whole, newer and older alike.
    if (j["version"].get<int>() != kVersion)
        return refuse("made in replay format " + j["version"].dump() + "; this game plays format " + std::to_string(kVersion));
    // value() returns a copy, which the reference keeps alive. A missing key gives null here, so
    // isText() refuses it in the same way as a wrong type; the fields below follow this pattern.
    const json& data = j.value("data", json());
    if (!isText(data)) return refuse("it does not say which game data it was made with");
    // The two digests must match exactly, since other data would make the same inputs lead
    // elsewhere. The message shows the first 12 characters of each.
    if (data.get<std::string>() != version)
        return refuse("made with other game data (" + data.get<std::string>().substr(0, 12) + "…, this game's is " + version.substr(0, 12) +
                      "…): it would play another battle");

    Replay r;
    r.data = data.get<std::string>();
    const json& scene = j.value("scene", json());
    if (!isText(scene)) return refuse("the start scene is not a name");
    r.scene = scene.get<std::string>();
    // An empty name is allowed and passes without a look at the build list.
    if (!r.scene.empty() && std::find(buildList.begin(), buildList.end(), r.scene) == buildList.end())
        return refuse("it starts in \"" + r.scene.substr(0, 64) + "\", which is no scene of the game");
    const json& screen = j.value("screen", json());
    // The size is tested before the elements are indexed; || stops at the first failure.
    if (!screen.is_array() || screen.size() != 2 || !isIntIn(screen[0], 1, kMaxScreen) || !isIntIn(screen[1], 1, kMaxScreen))
        return refuse("the screen is not [width, height] in pixels");
    r.screenW = screen[0].get<int>();
    r.screenH = screen[1].get<int>();
    const json& language = j.value("language", json());
    if (!isText(language, 64)) return refuse("the system language is not a short text");
    r.language = language.get<std::string>();
    const json& ads = j.value("ads", json());
    if (ads != "none" && ads != "test" && ads != "never") return refuse("the advert service is none, test or never");
    r.ads = ads.get<std::string>();
    // Recordings from before phones were told apart were all made on a desktop.
    const json& phone = j.value("phone", json(false));
    if (!phone.is_boolean()) return refuse("\"phone\" is true or false");
    r.phone = phone.get<bool>();
    // Recordings from before densities were kept played on the screen's own, which sizes no
    // layout of theirs: 0 stands for it.
    const json& density = j.value("pixelsPerInch", json(0));
    if (!density.is_number() || !(density.get<double>() == 0 || (density.get<double>() >= 50 && density.get<double>() <= 2000)))
        return refuse("\"pixelsPerInch\" is 0 or 50 to 2000");
    r.pixelsPerInch = density.get<float>();
    const json& prefs = j.value("prefs", json());
    if (!prefs.is_object() || prefs.size() > 100000) return refuse("the preference store is not an object of values");
    for (auto& [key, value] : prefs.items()) {
        // An int or a text are the two types Prefs takes in restoreStart(). The key is cut to 64
        // bytes in the message, as it may be anything the file holds.
        if (key.size() > kMaxText || !(isIntIn(value, INT32_MIN, INT32_MAX) || isText(value, kMaxPrefText)))
            return refuse("the stored preference \"" + key.substr(0, 64) + "\" is neither an int nor a text");
    }
    r.prefs = prefs;
    // Saved levels came with the editor's shelf; a replay without them starts from none.
    const json& levels = j.value("levels", json::object());
    if (!levels.is_object() || levels.size() > kMaxSavedLevels) return refuse("the saved levels are not an object of level texts");
    for (auto& [key, text] : levels.items()) {
        // A key must already be in the form keyOf() gives. One that keyOf() would change is
        // refused instead of renamed, so two entries cannot end up under one key.
        if (LevelStore::keyOf(key) != key || !isText(text, LevelDocument::kMaxTextBytes + 1))
            return refuse("the saved level \"" + key.substr(0, 64) + "\" is no level file's name and text");
        r.levels.emplace(key, text.get<std::string>());
    }
    // The draft and the level played came with the editor's draft and --record --level.
    if (const json& draft = j.value("draft", json()); !draft.is_null()) {
        if (!isText(draft, LevelDocument::kMaxTextBytes + 4096)) return refuse("the editor's draft is not a text");
        r.draft = draft.get<std::string>();
    }
    if (const json& level = j.value("level", json()); !level.is_null()) {
        if (!isText(level, LevelDocument::kMaxTextBytes)) return refuse("the level played is not a level document's text");
        // Parsed as a test: the parsed document is dropped and the text itself is kept, so
        // toJson() writes back what was read.
        const Result<LevelDocument> read = parseLevelDocument(level.get<std::string>());
        if (!read) return refuse("the level played is no level: " + read.error());
        r.level = level.get<std::string>();
    }

    const json& frames = j.value("frames", json());
    if (!frames.is_array()) return refuse("no frames");
    // The total of the runs' counts. The events below are checked against it, which is why the
    // frames are read first.
    uint64_t drawn = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const json& f = frames[i];
        const std::string where = "frame run " + std::to_string(i) + ": ";
        if (!f.is_array() || f.size() != 3) return refuse(where + "not [frame time, simulation frames, count]");
        // isFiniteNumber() lets -1 to 1 through, and the second test takes away the negative half.
        // A frame time of 0 is allowed.
        if (!isFiniteNumber(f[0], 1) || f[0].get<double>() < 0) return refuse(where + "the frame time is not a number of seconds up to 1");
        if (!isIntIn(f[1], 1, Engine::kMaxGameSpeed))
            return refuse(where + "simulation frames per drawn frame are 1 to " + std::to_string(Engine::kMaxGameSpeed));
        if (!isIntIn(f[2], 1, static_cast<long long>(kMaxDrawnFrames))) return refuse(where + "the count of frames is out of range");
        // Cannot overflow: a count is at most 100,000,000 and the total is checked after each
        // addition, so it stays under twice that.
        drawn += f[2].get<uint64_t>();
        if (drawn > kMaxDrawnFrames) return refuse("more than " + std::to_string(kMaxDrawnFrames) + " frames");
        r.frames.push_back({f[0].get<float>(), f[1].get<int>(), f[2].get<uint64_t>()});
    }

    const json& events = j.value("events", json());
    if (!events.is_array() || events.size() > kMaxEvents) return refuse("no list of events, or too long a one");
    uint64_t last = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const json& a = events[i];
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!a.is_array() || a.size() < 2 || !isIntIn(a[0], 0, static_cast<long long>(kMaxDrawnFrames)) || !a[1].is_string())
            return refuse(where + "not [frame, kind, ...]");
        Event e;
        e.frame = a[0].get<uint64_t>();
        // Several events may share a frame, but the numbers must not go back: pollEvents() stops
        // at the first event that is not of the current frame, so one out of order would hold up
        // all that follow. Frames count from 0, so with 100 drawn frames the last valid number is
        // 99, and with none no event is accepted.
        if (e.frame < last || e.frame >= drawn) return refuse(where + "its frame is out of order or past the last frame");
        last = e.frame;
        const std::string& kind = a[1].get_ref<const std::string&>();
        if (kind == "screen") {
            if (a.size() != 4 || !isIntIn(a[2], 1, kMaxScreen) || !isIntIn(a[3], 1, kMaxScreen))
                return refuse(where + "a screen is [width, height]");
            e.isScreen = true;
            e.screenW = a[2].get<int>();
            e.screenH = a[3].get<int>();
            r.events.push_back(std::move(e));
            continue;
        }
        const InputKind* known = inputKindNamed(kind);
        if (!known) return refuse(where + "no input is called \"" + kind.substr(0, 32) + "\"");
        e.input.kind = known->kind;
        // The count must match exactly: a wheel turn has one value and so three entries. Testing
        // it first also keeps the index k + 2 inside the list.
        bool ok = a.size() == known->values.size() + 2;
        for (size_t k = 0; ok && k < known->values.size(); ++k)
            ok = known->values[k]->valid(a[k + 2], buildList);
        // Nothing is stored until all values have passed, since store relies on valid.
        if (ok)
            for (size_t k = 0; k < known->values.size(); ++k)
                known->values[k]->store(a[k + 2], e.input);
        if (!ok) return refuse(where + "a \"" + kind + "\" input with values it cannot have");
        r.events.push_back(std::move(e));
    }
    return r;
}

// =============================================================================================
// [SECTION] recording
// =============================================================================================

void ReplayRecorder::stepped(Engine&, const StepRecord& record) {
    // One call stands for one drawn frame. Events carry the number from before the increment, and
    // playback matches it against its own count of drawn frames.
    const uint64_t frame = drawn_++;
    // Rounded, because the size comes as floats: 1279.9999 should count as 1280 and not cause a
    // change of size to 1279.
    const int w = static_cast<int>(std::lround(record.screen.x)), h = static_cast<int>(std::lround(record.screen.y));
    if (w != lastW_ || h != lastH_) {
        // A negative lastW_ means that no size has been seen yet. The first size becomes the one
        // the replay starts with; later changes become events.
        if (lastW_ < 0 && replay_.frames.empty()) {
            replay_.screenW = w;
            replay_.screenH = h;
        } else {
            Replay::Event e;
            e.frame = frame;
            e.isScreen = true;
            e.screenW = w;
            e.screenH = h;
            replay_.events.push_back(std::move(e));
        }
        lastW_ = w;
        lastH_ = h;
    }
    // The pointer is null when the frame brought no list. The inputs go in after a change of size
    // at the same frame, so playback sets the new size before it feeds a press aimed at it.
    if (record.events)
        for (const InputEvent& in : *record.events) {
            Replay::Event e;
            e.frame = frame;
            e.input = in;
            replay_.events.push_back(std::move(e));
        }
    // Compared for exact equality, so joining frames loses nothing and playback gives back the
    // very same times. Frame times of 0.016, 0.016 and 0.017 at one simulation frame each become
    // two runs, with counts 2 and 1.
    if (!replay_.frames.empty() && replay_.frames.back().frameTime == record.frameTime && replay_.frames.back().frames == record.frames)
        ++replay_.frames.back().count;
    else
        replay_.frames.push_back({record.frameTime, record.frames, 1});
}

Result<> ReplayRecorder::write(const std::string& file) const {
    // The text goes to a file beside the target and is renamed once complete, so a full disk or a
    // crash midway leaves an earlier recording under the real name as it was.
    const std::string temporary = file + ".tmp";
    {
        // The block closes the stream before the rename, which Windows would refuse for a file
        // that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Typed text is clean UTF-8 and the system clipboard gives UTF-8; anything else that
        // slipped in (a script's preference value) is written with replacement characters
        // rather than lost with the whole recording.
        out << replay_.toJson().dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        // Pushes out what is still buffered so that the test below sees a failure. Left to the
        // destructor, a failed last write would go unnoticed.
        out.flush();
        if (!out) return Error{"cannot write " + temporary};
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) return Error{"cannot move " + temporary + " to " + file + " (" + ec.message() + ")"};
    return {};
}

// =============================================================================================
// [SECTION] playback
// =============================================================================================

ReplayBackend::ReplayBackend(Backend& inner, const Replay& replay)
    : inner_(&inner), replay_(&replay), screen_(static_cast<float>(replay.screenW), static_cast<float>(replay.screenH)) {
    // The constructor keeps pointers to both arguments, and clipboard_ points at texts inside the
    // replay's events. Both must outlive this object, and the list of events must not change
    // meanwhile.
    setPixelsPerInch(replay.pixelsPerInch);
    // A read is journaled when the game makes it, which may be after the click that caused it
    // was fed: the reads are handed back in their order, not at their frames.
    for (const Replay::Event& e : replay.events)
        if (!e.isScreen && e.input.kind == InputEvent::Kind::Clipboard) clipboard_.push_back(&e.input.text);
}

// Each call uses up one recorded read although the method is const. After recorded reads "a" and
// "b", the first call gives "a", the second "b", and from the third on copied_ is returned.
std::string ReplayBackend::clipboardText() const {
    if (nextRead_ < clipboard_.size()) return *clipboard_[nextRead_++];
    return copied_; // more reads than the recording made: the playback has gone its own way
}

// finished() is asked first because run_ may then point past the last run. After the end the time
// is a steady sixtieth of a second.
float ReplayBackend::frameTime() { return finished() ? 1.f / 60.f : replay_->frames[run_].frameTime; }

void ReplayBackend::pollEvents(Engine& engine, Input& input) {
    // The window goes on answering (its close button ends the playback); what the player does
    // in it is not fed to the game.
    inner_->pollEvents(engine, scratch_);
    // The scratch input takes the window's events on each poll and nothing here reads its journal,
    // so it is emptied to keep it from growing.
    scratch_.clearJournal();
    // playFrame() clears this flag before it steps. drawn_ has already moved on when playFrame()
    // returns, so without the flag a poll between two drawn frames would feed the next frame's
    // events too early.
    if (eventsFed_) return;
    eventsFed_ = true;
    while (nextEvent_ < replay_->events.size() && replay_->events[nextEvent_].frame == drawn_)
        apply(engine, input, replay_->events[nextEvent_++]);
}

// A change of size is stored in screen_ and nothing is passed to the input. Other events go
// through the same table that read them from the file.
void ReplayBackend::apply(Engine& engine, Input& input, const Replay::Event& e) {
    if (e.isScreen) {
        screen_ = {static_cast<float>(e.screenW), static_cast<float>(e.screenH)};
        return;
    }
    if (const InputKind* kind = inputKind(e.input.kind)) kind->feed(Feed{engine, input, e.frame, kind->name}, e.input);
}

// Plays one drawn frame of the current run, and does nothing once the recording is over.
void ReplayBackend::playFrame(Engine& engine) {
    if (finished()) return;
    const Replay::Frame& f = replay_->frames[run_];
    eventsFed_ = false;
    int left = f.frames;
    // step() is told how many simulation frames are left, and what it returns is taken off. If 4
    // are due and it returns 3, a second call asks for 1. A request to quit ends the loop with
    // frames still left.
    while (left > 0 && !engine.quitRequested())
        left -= engine.step(left);
    // The counters move after the steps, so that calls of frameTime() and pollEvents() made during
    // them still see this frame.
    ++drawn_;
    // inRun_ counts the drawn frames played of the current run. With a count of 2 it goes to 1,
    // then to 2, and the next run starts from 0.
    if (++inRun_ >= f.count) {
        ++run_;
        inRun_ = 0;
    }
}

} // namespace gh
