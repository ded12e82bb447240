#pragma once
// Everything the game loads by resource path (no extension): sprites, audio clips, animation
// sets, templates, text and JSON files under <data>/Resources. Loads are cached, so the same
// path gives the same object; "the same sprite" is identity. A missing resource is one log
// line and an empty result. Every byte comes through the backend's FileReader, so the same
// code reads a folder on a desktop and an Android package's assets.

#include "runtime/FileReader.h"
#include "runtime/Json.h"
#include "runtime/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gh {

class GameObject;
class Log;

struct Sprite {
    std::string path; // resource path
    std::string file; // the data file behind it (a path the backend's reader opens)
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 100; // from the optional <path>.sprite.json
    Vec2 pivot{0.5f, 0.5f};    // 0..1 from the bottom-left corner
    [[nodiscard]] float width() const { return pixelWidth / pixelsPerUnit; }
    [[nodiscard]] float height() const { return pixelHeight / pixelsPerUnit; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
    std::string path;
    std::string file;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AnimationClip {
    std::string trigger;
    std::vector<SpriteRef> frames;
    float fps = 10;
    bool loop = true;
};

/// A named set of triggers, each a sequence of sprite frames (*.anim.json).
struct AnimationSet {
    std::string path;
    std::vector<AnimationClip> clips;
    [[nodiscard]] const AnimationClip* find(const std::string& trigger) const {
        for (auto& c : clips)
            if (c.trigger == trigger) return &c;
        return nullptr;
    }
};
using AnimationSetRef = std::shared_ptr<const AnimationSet>;

/// An object template loaded from Prefabs/*.json (or any tree kept outside a scene).
struct TemplateRef {
    std::shared_ptr<const GameObject> root;
    std::string path;
    explicit operator bool() const { return root != nullptr; }
    bool operator==(const TemplateRef& o) const { return root == o.root; }
};

/// The data folder's index.json (written by tools/make_index.py): the templates under
/// Resources/Prefabs and the scene files, which a package's data cannot list by itself.
struct DataIndex {
    std::vector<std::string> templates; // resource paths ("Prefabs/Cell")
    std::vector<std::string> scenes;    // scene names ("MainMenu")
    bool found = false;                 // false: no readable index; the lists are empty
};

class Resources {
public:
    Resources(std::string dataDir, Log& log, const FileReader& files = standardFileReader());
    ~Resources();

    [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
    /// Directory holding the resource tree (<data>/Resources).
    [[nodiscard]] std::string resourceDir() const { return dataDir_ + "/Resources"; }

    SpriteRef loadSprite(const std::string& path);
    AudioClipRef loadClip(const std::string& path);
    AnimationSetRef loadAnimationSet(const std::string& path);
    TemplateRef loadTemplate(const std::string& path);
    /// A text resource (*.txt, or any extension given in the path's file).
    std::optional<std::string> loadText(const std::string& path);
    std::optional<json> loadJson(const std::string& path);

    /// The file behind a resource path with one of the extensions, or empty.
    [[nodiscard]] std::string findFile(const std::string& path, const std::vector<std::string>& extensions) const;
    /// Every template path under Resources/Prefabs, from the data's index (for validation).
    [[nodiscard]] std::vector<std::string> templatePaths() const { return readIndex().templates; }
    /// The data's index; a missing or damaged index or entry is one log line each.
    [[nodiscard]] DataIndex readIndex() const;
    /// The reader of every shipped file.
    [[nodiscard]] const FileReader& files() const { return *files_; }

    /// Logs errors of a load without caching (used by validation).
    Log& log() { return *log_; }
    /// Templates are built in the phone's layout from now on (the ones built before are dropped
    /// when that changes).
    void setPhoneLayout(bool phone) {
        if (phone != phone_) templates_.clear();
        phone_ = phone;
    }

private:
    std::string dataDir_;
    Log* log_;
    const FileReader* files_;
    std::map<std::string, SpriteRef> sprites_;
    std::map<std::string, AudioClipRef> clips_;
    std::map<std::string, AnimationSetRef> anims_;
    std::map<std::string, TemplateRef> templates_;
    std::map<std::string, std::optional<std::string>> texts_;
    bool phone_ = false;
};

/// Reads the pixel size of a PNG or SVG file; false when it cannot be read.
bool readImageSize(const FileReader& files, const std::string& file, int& width, int& height);

} // namespace gh
