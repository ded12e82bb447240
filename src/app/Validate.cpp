#include "app/Validate.h"

#include "runtime/Backend.h"
#include "runtime/Engine.h"
#include "runtime/Log.h"
#include "runtime/Resources.h"

#include <ostream>
#include <set>

namespace gh {

int validateAll(Engine& engine, std::ostream& out) {
    Log& log = engine.log();
    // A fault of a file shows in both layouts; it is told once.
    std::set<std::string> told;
    auto report = [&](const std::string& what, size_t from) {
        size_t errors = 0;
        for (const Log::Line& line : log.since(from)) {
            if (line.level != Log::Level::Error || !told.insert(line.text).second) continue;
            out << "error: " << what << ": " << line.text << "\n";
            ++errors;
        }
        return errors;
    };
    size_t errors = 0;
    const std::string& data = engine.resources().dataDir();
    if (!engine.resources().files().isFile(data + "/build.json")) {
        out << "error: no game data in \"" << data << "\" (a folder with build.json, scenes/ and Resources/ is needed)\n";
        out << "validation failed: no data\n";
        return 1;
    }
    // The templates and scenes to check come from the data's index, since an Android
    // package's data cannot be listed; a test keeps the index true to the folders.
    size_t listing = log.written();
    DataIndex index = engine.resources().readIndex();
    errors += report("index.json", listing);
    const std::vector<std::string>& templates = index.templates;
    std::set<std::string> scenes(engine.buildList().begin(), engine.buildList().end());
    scenes.insert(index.scenes.begin(), index.scenes.end());
    // Everything twice: as laid out on a desktop and on a phone, whose values only a phone reads.
    const bool wasPhone = engine.backend().isPhone();
    for (const bool phone : {false, true}) {
        engine.backend().setPhone(phone);
        engine.resources().setPhoneLayout(phone);
        const std::string layout = phone ? " (phone)" : "";
        for (auto& t : templates) {
            size_t from = log.written();
            engine.resources().loadTemplate(t);
            errors += report(t + layout, from);
        }
        for (auto& s : scenes) {
            size_t from = log.written();
            std::string file = engine.resources().dataDir() + "/scenes/" + s + ".json";
            if (!phone && engine.buildIndexOf(s) < 0) log.error("SCENE: [" + file + "] scene is not in the build list");
            if (engine.loadSceneFileNow(file, s, engine.buildIndexOf(s))) engine.step();
            errors += report(s + layout, from);
        }
    }
    engine.backend().setPhone(wasPhone);
    out << (errors ? "validation failed: " : "validation passed: ") << templates.size() << " templates, " << scenes.size() << " scenes, "
        << errors << " errors\n";
    return static_cast<int>(errors);
}

} // namespace gh
