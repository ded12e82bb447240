#pragma once
// Scene and template files (JSON) into object trees.
//
// A scene file: {"objects": [OBJECT, ...], "aspect": 1.7778 or [1.7778, 2.4], "phone": {"aspect": ...}}
// ("aspect": the view's width / height, or the range of it the view may take). A template file: one OBJECT.
// OBJECT: {"name", "tag", "active", "position": [x, y, z], "rotation": deg, "scale": s or [x, y, z],
//          "components": [{"type": "TypeName", "enabled": true, FIELD: VALUE, ...}],
//          "children": [OBJECT, ...], "comment": "notes for designers (ignored)",
//          "phone": {"active": false, "TypeName": {FIELD: VALUE}}}
// or a template instance: {"template": "Prefabs/Cell", then any of the keys above (extra
//          components and children are added), "set": {"Child/Path": {"TypeName": {FIELD: VALUE}}}}
// where "" names the instance root and "Transform" sets localPosition/rotation/localScale.
// "phone" holds the object's values in the phone's layout (Display.h), and on a template
// instance "phoneSet" (as "set") those of its parts: set over the others when the scene is laid
// out for a phone; elsewhere they are checked and left unused.
// References in scene files are object paths from the scene's roots; in template files, paths
// below the template root ("" is the root itself). Bad input is logged with the file, the object
// path and the field, and the rest loads.

#include "runtime/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace gh {

class Component;
class Engine;
class GameObject;
class LoadContext;
class Log;
class Resources;
class Scene;

class SceneLoader {
public:
    SceneLoader(Resources& resources, Log& log, bool phone = false) : resources_(&resources), log_(&log), phone_(phone) {}
    explicit SceneLoader(Engine& engine);

    /// True for {"objects": [...]}, the shape of a scene file.
    [[nodiscard]] static bool isSceneDocument(const json& doc);
    /// Builds the scene's objects (not yet awoken).
    void loadInto(Scene& scene, const json& doc, const std::string& file);
    /// Builds a detached template tree; null when the document is no object.
    std::unique_ptr<GameObject> loadTemplate(const json& doc, const std::string& file);
    [[nodiscard]] int errors() const { return errors_; }

private:
    struct Pending {
        GameObject* object;
        Component* component; // null: the transform
        json fields;
        std::string objectPath;
        std::string type;
    };
    std::unique_ptr<GameObject> build(const json& obj, const std::string& parentPath);
    void addComponents(GameObject& o, const json& list, const std::string& path);
    void applyPending(LoadContext& ctx);
    /// Queues {"TypeName": {fields}} for the object; false (logged) when a type is not on it.
    void setValues(GameObject& target, const json& types, const std::string& targetPath, bool apply);
    void readPhoneValues(GameObject& o, const json& phone, const std::string& path);
    /// Reads "aspect" (a ratio, or a range of them); false (logged) when it is neither.
    bool readAspect(const json& aspect, float& narrowest, float& widest);
    void fail(const std::string& objectPath, const std::string& what);

    Resources* resources_;
    Log* log_;
    bool phone_ = false;
    std::string file_;
    std::vector<Pending> pending_;
    int errors_ = 0;
};

/// Applies one component's field values (used by the loader and the scenario runner's `set`).
bool applyFields(Component& c, const json& fields, LoadContext& ctx);
/// Applies transform values ("localPosition", "position", "rotation", "localRotation", "localScale").
bool applyTransformFields(GameObject& o, const json& fields, LoadContext& ctx);

} // namespace gh
