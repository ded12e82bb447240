/*
 * Turns resource paths into shared sprites, clips, animation sets, templates and text. The caching
 * loaders look in their own map first, then find a file through the reader, check its contents and
 * store the outcome, even an empty one, so a failed path is not searched for or logged again while
 * its entry stays. Loads nest: an animation set fetches its frames through loadSprite, and a
 * template is built by a SceneLoader that is handed this same object. Damaged optional fields fall
 * back to defaults with a log line instead of failing the load. readIndex stands apart from the
 * caches and reads its file anew on each call.
 */
#include "runtime/Resources.h"

#include "runtime/GameObject.h"
#include "runtime/Log.h"
#include "runtime/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <set>

namespace gh {

namespace {
// Keeps a resource path inside the resource tree.
bool isSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    // The test is on the bare substring, so a name such as "a..b" is refused along with "../x".
    return path.find("..") == std::string::npos;
}

constexpr double kMaxFps = 1000;           // animation frames a second
constexpr double kMinPixelsPerUnit = 0.01; // sprite pixels per world unit
constexpr double kMaxPixelsPerUnit = 100000;

// Pivots outside 0..1 pass, up to 100 either way, so the pivot point may lie off the image.
bool isPivot(const json& v) { return v.is_number() && std::fabs(v.get<double>()) <= 100; }

// A pixel size written in an SVG attribute; 0 when it is no sensible number.
int pixelSize(const std::string& text) {
    // strtod leaves end at the start when it read no number. !(v > 0) also catches NaN, and the
    // 1e6 cap keeps the cast within int. Fractions are cut off: "24.9" gives 24, and "0.5" gives
    // 0, which counts as no size.
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !(v > 0) || v > 1e6) return 0;
    return static_cast<int>(v);
}
} // namespace

// An SVG without a usable width or height leaves the caller's number in place, and the final test
// then judges that number, so pass both in as 0, as a fresh Sprite does. A false result may still
// have changed one or both.
bool readImageSize(const FileReader& files, const std::string& file, int& width, int& height) {
    // The PNG header, or the start of an SVG, where its root element is.
    constexpr size_t kHead = 4096;
    std::optional<std::string> bytes = files.read(file, kHead);
    if (!bytes) return false;
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
        // 24 bytes cover the 8-byte signature, the first chunk's length and type, the width at
        // offset 16 and the height at offset 20.
        if (bytes->size() < 24) return false;
        auto h = [&](size_t o) { return static_cast<unsigned char>((*bytes)[o]); };
        if (h(0) != 0x89 || h(1) != 'P' || h(2) != 'N' || h(3) != 'G') return false;
        // PNG integers are big-endian: bytes 00 00 01 2C give 300. Widening to uint32_t comes
        // before the shift, because a top byte of 0x80 or more would not fit a signed int once
        // shifted by 24.
        auto be = [&](size_t o) {
            return (uint32_t(h(o)) << 24) | (uint32_t(h(o + 1)) << 16) | (uint32_t(h(o + 2)) << 8) | uint32_t(h(o + 3));
        };
        width = static_cast<int>(be(16));
        height = static_cast<int>(be(20));
        // A stored size of 2^31 or more turns negative in the casts above, so this test refuses it
        // together with zero.
        return width > 0 && height > 0;
    }
    // SVG: the width and height attributes of the root element, else its viewBox.
    const std::string& head = *bytes;
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return false;
    // If the root tag runs past the bytes read there is no '>' here, and the part that was read is
    // searched instead.
    size_t end = head.find('>', svg);
    std::string tag = head.substr(svg, end == std::string::npos ? std::string::npos : end - svg);
    std::smatch m;
    // The leading \s keeps "stroke-width" from matching as a width. Units other than px do not
    // match, so width="100%" falls through to the viewBox, whose last two numbers are the size: "0
    // 0 64 32" gives 64 by 32.
    static const std::regex w(R"re(\swidth\s*=\s*["']([0-9.]+)(px)?["'])re"), h(R"re(\sheight\s*=\s*["']([0-9.]+)(px)?["'])re"),
        vb(R"re(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*["'])re");
    if (std::regex_search(tag, m, w)) width = pixelSize(m[1]);
    if (std::regex_search(tag, m, h)) height = pixelSize(m[1]);
    // One missing dimension replaces both, so the pair comes from a single source: width="50"
    // without a height and with viewBox "0 0 64 32" gives 64 by 32, not 50 by 32.
    if ((width <= 0 || height <= 0) && std::regex_search(tag, m, vb)) {
        width = pixelSize(m[1]);
        height = pixelSize(m[2]);
    }
    return width > 0 && height > 0;
}

// The log and the reader are held as plain pointers and not owned, so both must outlive this
// object.
Resources::Resources(std::string dataDir, Log& log, const FileReader& files) : dataDir_(std::move(dataDir)), log_(&log), files_(&files) {}
Resources::~Resources() = default;

// The first extension with a file wins, so a sprite present as both .svg and .png loads the .svg.
// An empty result means either a refused path or no file; the loaders report both as missing.
std::string Resources::findFile(const std::string& path, const std::vector<std::string>& extensions) const {
    if (!isSafePath(path)) return {};
    for (auto& ext : extensions) {
        std::string f = resourceDir() + "/" + path + ext;
        if (files_->isFile(f)) return f;
    }
    return {};
}

SpriteRef Resources::loadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    SpriteRef result;
    std::string file = findFile(path, {".svg", ".png"});
    if (file.empty()) {
        log_->error("RESOURCES: missing sprite \"" + path + "\"");
    } else {
        auto s = std::make_shared<Sprite>();
        s->path = path;
        s->file = file;
        // An unreadable image still gives a non-null sprite. Null is kept for a missing file, and
        // that is what loadAnimationSet tests before it adds a frame.
        if (!readImageSize(*files_, file, s->pixelWidth, s->pixelHeight))
            log_->error("RESOURCES: [" + file + "] cannot read the image size; the sprite has no extent");
        // The side file is optional, so its absence is not logged. Its two fields are checked
        // separately: a bad pivot keeps the default while a good pixelsPerUnit still applies, and
        // both refusals share one log line.
        if (auto meta = files_->read(resourceDir() + "/" + path + ".sprite.json")) {
            const Result<json> read = parseJson(*meta);
            if (read && read->is_object()) {
                const json& j = *read;
                std::string bad; // the fields refused and their values, as the error line names them
                auto refuse = [&](const char* field, const json& value) {
                    bad += (bad.empty() ? "" : ", ") + (field + (" " + valueText(value)));
                };
                if (j.contains("pixelsPerUnit")) {
                    const json& ppu = j["pixelsPerUnit"];
                    // The lower bound keeps Sprite::width() and height() from dividing by zero or
                    // a negative number; 200 pixels at 100 per unit make 2 units.
                    if (ppu.is_number() && ppu.get<double>() >= kMinPixelsPerUnit && ppu.get<double>() <= kMaxPixelsPerUnit)
                        s->pixelsPerUnit = ppu.get<float>();
                    else
                        refuse("pixelsPerUnit", ppu);
                }
                if (j.contains("pivot")) {
                    const json& pv = j["pivot"];
                    if (pv.is_array() && pv.size() == 2 && isPivot(pv[0]) && isPivot(pv[1]))
                        s->pivot = {pv[0].get<float>(), pv[1].get<float>()};
                    else
                        refuse("pivot", pv);
                }
                if (!bad.empty())
                    log_->error("RESOURCES: [" + path + ".sprite.json] " + bad +
                                ": expected {\"pixelsPerUnit\": 0.01 to 100000, \"pivot\": [x, y] within -100..100}; defaults used");
            } else {
                log_->error("RESOURCES: [" + path + ".sprite.json] " + (read ? "not an object" : read.error()) + "; defaults used");
            }
        }
        result = s;
    }
    sprites_[path] = result;
    return result;
}

AudioClipRef Resources::loadClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    AudioClipRef result;
    std::string file = findFile(path, {".wav", ".ogg"});
    if (file.empty()) {
        log_->error("RESOURCES: missing audio clip \"" + path + "\"");
    } else {
        // The clip records where the sound is and its bytes are not opened here, so a damaged file
        // does not show up at this point.
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->file = file;
        result = c;
    }
    clips_[path] = result;
    return result;
}

AnimationSetRef Resources::loadAnimationSet(const std::string& path) {
    if (auto it = anims_.find(path); it != anims_.end()) return it->second;
    AnimationSetRef result;
    std::string file = findFile(path, {".anim.json"});
    auto text = file.empty() ? std::nullopt : files_->read(file);
    if (!text) {
        log_->error("RESOURCES: missing animation set \"" + path + "\"");
    } else {
        Result<json> read = parseJson(*text);
        // A failed parse becomes a null json, which fails is_object() below just as a wrong shape
        // does. Moving the value out leaves read ok, so the message can still tell the two cases
        // apart.
        const json j = read ? std::move(*read) : json();
        if (!j.is_object() || !j.contains("triggers") || !j["triggers"].is_object()) {
            log_->error("RESOURCES: [" + file + "] " + (read ? "" : read.error() + ": ") +
                        "expected {\"triggers\": {...}}; animation set empty");
        }
        // A malformed file still yields a set, one without clips, in which find() returns nullptr.
        // Null is the result for a file that is missing or cannot be read.
        auto set = std::make_shared<AnimationSet>();
        set->path = path;
        if (j.is_object() && j.contains("triggers") && j["triggers"].is_object()) {
            for (auto& [name, t] : j["triggers"].items()) {
                AnimationClip clip;
                clip.trigger = name;
                // A trigger whose value is not an object is reported but still gets a clip, with
                // the default 10 fps, looping and no frames.
                std::string bad = t.is_object() ? "" : valueText(t); // what the error line names
                auto refuse = [&](const std::string& field, const json& value) {
                    bad += (bad.empty() ? "" : ", ") + field + " " + valueText(value);
                };
                if (t.is_object()) {
                    if (t.contains("fps")) {
                        // A frame rate beyond any screen's would only overflow the frame count.
                        if (t["fps"].is_number() && t["fps"].get<double>() > 0 && t["fps"].get<double>() <= kMaxFps)
                            clip.fps = t["fps"].get<float>();
                        else
                            refuse("fps", t["fps"]);
                    }
                    if (t.contains("loop")) {
                        if (t["loop"].is_boolean())
                            clip.loop = t["loop"].get<bool>();
                        else
                            refuse("loop", t["loop"]);
                    }
                    if (t.contains("frames") && t["frames"].is_array()) {
                        // A frame that is not a string, or whose sprite is missing, is left out
                        // and later ones move up: ["a", 7, "b"] with both sprites present gives
                        // two frames, so clip positions may differ from the file's.
                        for (size_t i = 0; i < t["frames"].size(); ++i) {
                            const json& f = t["frames"][i];
                            if (!f.is_string()) {
                                refuse("frames[" + std::to_string(i) + "]", f);
                                continue;
                            }
                            if (auto s = loadSprite(f.get<std::string>())) clip.frames.push_back(s);
                        }
                    }
                }
                if (!bad.empty())
                    log_->error(
                        "RESOURCES: [" + file + "] trigger \"" + name + "\" " + bad +
                        ": expected {\"fps\": number above 0 up to 1000, \"loop\": true|false, \"frames\": [sprite paths]}; defaults used");
                set->clips.push_back(std::move(clip));
            }
        }
        result = set;
    }
    anims_[path] = result;
    return result;
}

TemplateRef Resources::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    // Paths being built on this thread, shared by all Resources objects there. A template that
    // comes round to its own path during the build finds it here, which ends the recursion.
    static thread_local std::set<std::string> loading;
    if (loading.contains(path)) {
        log_->error("RESOURCES: template \"" + path + "\" contains itself; not loaded");
        // Returned without a cache entry, because the outer load of this path is still running and
        // stores the final result itself.
        return {};
    }
    TemplateRef result;
    std::string file = findFile(path, {".json"});
    auto text = file.empty() ? std::nullopt : files_->read(file);
    if (!text) {
        log_->error("RESOURCES: missing template \"" + path + "\"");
    } else {
        const Result<json> read = parseJson(*text);
        if (!read) {
            log_->error("SCENE: [" + file + "] " + read.error() + "; template not loaded");
        } else {
            loading.insert(path);
            SceneLoader loader(*this, *log_, phone_);
            auto root = loader.loadTemplate(*read, file);
            // The path may stay in the set only while the loader runs. Left in, it would make the
            // next load, after setPhoneLayout has dropped the cache, look like a template that
            // contains itself.
            loading.erase(path);
            // The tree becomes shared and const: later loads get this same root, and TemplateRef
            // compares by that pointer. A null root leaves the result empty.
            if (root) result = {std::shared_ptr<const GameObject>(std::move(root)), path};
        }
    }
    templates_[path] = result;
    return result;
}

std::optional<std::string> Resources::loadText(const std::string& path) {
    if (auto it = texts_.find(path); it != texts_.end()) return it->second;
    // The bare path comes last and lets a caller give the extension: "a/b.csv" tries a/b.csv.txt,
    // a/b.csv.json, then a/b.csv.
    std::string file = findFile(path, {".txt", ".json", ""});
    std::optional<std::string> text = file.empty() ? std::nullopt : files_->read(file);
    if (!text) {
        log_->error("RESOURCES: missing text \"" + path + "\"");
    } else {
        // Text from a file is kept as valid UTF-8 without a byte-order mark, so every reader
        // (the level grid, labels, the dump) sees the same characters.
        bool valid = true;
        // The repair comes before the cache is filled, so later loads get the repaired text and
        // the error is logged once.
        text = repairUtf8(*text, &valid);
        if (!valid) log_->error("RESOURCES: [" + file + "] invalid UTF-8 replaced by U+FFFD");
    }
    texts_[path] = text;
    return text;
}

// The text is cached but the parsed tree is not, so each call parses again and gives the caller
// its own tree. A parse error is therefore logged on every call, a missing text on the first.
std::optional<json> Resources::loadJson(const std::string& path) {
    auto text = loadText(path);
    if (!text) return std::nullopt;
    Result<json> read = parseJson(*text);
    if (!read) {
        log_->error("RESOURCES: [" + path + "] " + read.error());
        return std::nullopt;
    }
    return std::move(*read);
}

DataIndex Resources::readIndex() const {
    DataIndex index;
    const std::string file = dataDir_ + "/index.json";
    std::optional<std::string> text = files_->read(file);
    if (!text) {
        log_->error("RESOURCES: [" + file + "] no index of the templates and scenes; write it with python3 tools/make_index.py");
        return index;
    }
    Result<json> read = parseJson(*text);
    if (!read || !read->is_object()) {
        log_->error("RESOURCES: [" + file + "] " + (read ? "not an object" : read.error()) +
                    "; expected {\"templates\": [...], \"scenes\": [...]}, written by python3 tools/make_index.py");
        return index;
    }
    // Set as soon as the file proves to be an object. Missing lists or refused entries leave it
    // true, so an empty list alone does not mean the index was absent.
    index.found = true;
    const json& j = *read;
    // Each entry must name a template under Prefabs/, or a scene file in scenes/, and nothing
    // outside the data folder.
    auto list = [&](const char* key, const char* what, std::vector<std::string>& out, auto&& isEntry) {
        // A missing key is passed over without a log line and leaves its list empty; a key that
        // holds something other than a list is logged.
        if (!j.contains(key)) return;
        if (!j[key].is_array()) {
            log_->error("RESOURCES: [" + file + "] \"" + key + "\" is not a list; none read");
            return;
        }
        for (size_t i = 0; i < j[key].size(); ++i) {
            const json& e = j[key][i];
            if (e.is_string() && isEntry(e.get<std::string>()))
                out.push_back(e.get<std::string>());
            else
                log_->error("RESOURCES: [" + file + "] entry " + std::to_string(i) + " of \"" + key + "\" is not " + what + "; skipped");
        }
    };
    // rfind from position 0 can match only at the start, so "Prefabs/Cell" passes and
    // "UI/Prefabs/Cell" does not.
    list("templates", "a template path under Prefabs/", index.templates,
         [](const std::string& p) { return isSafePath(p) && p.rfind("Prefabs/", 0) == 0; });
    // Scene names may hold no slash: "MainMenu" passes, "menus/Main" is skipped.
    list("scenes", "a scene name", index.scenes, [](const std::string& s) { return isSafePath(s) && s.find('/') == std::string::npos; });
    // Sorting makes the order independent of how the file lists the entries; duplicates stay, side
    // by side.
    std::sort(index.templates.begin(), index.templates.end());
    std::sort(index.scenes.begin(), index.scenes.end());
    return index;
}

} // namespace gh
