#include "app/Validate.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <filesystem>
#include <ostream>
#include <set>

namespace gh {

int validateAll(Engine& engine, std::ostream& out) {
    Log& log = engine.log();
    size_t before = log.lines().size();
    auto report = [&](const std::string& what, size_t from) {
        size_t errors = log.countErrors(from);
        for (size_t i = from; i < log.lines().size(); ++i)
            if (log.lines()[i].level == Log::Level::Error) out << "error: " << what << ": " << log.lines()[i].text << "\n";
        return errors;
    };
    size_t errors = 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string& data = engine.resources().dataDir();
    if (!fs::is_directory(data, ec) || !fs::is_regular_file(data + "/build.json", ec)) {
        out << "error: no game data in \"" << data << "\" (a folder with build.json, scenes/ and Resources/ is needed)\n";
        out << "validation failed: no data\n";
        return 1;
    }
    size_t listing = log.lines().size();
    auto templates = engine.resources().templatePaths();
    errors += report("Resources/Prefabs", listing);
    for (auto& t : templates) {
        size_t from = log.lines().size();
        engine.resources().loadTemplate(t);
        errors += report(t, from);
    }
    std::set<std::string> scenes(engine.buildList().begin(), engine.buildList().end());
    fs::directory_iterator it(data + "/scenes", ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") scenes.insert(it->path().stem().string());
    if (ec) {
        out << "error: scenes: cannot list " << data << "/scenes: " << ec.message() << "\n";
        ++errors;
    }
    for (auto& s : scenes) {
        size_t from = log.lines().size();
        std::string file = engine.resources().dataDir() + "/scenes/" + s + ".json";
        if (engine.buildIndexOf(s) < 0) log.error("SCENE: [" + file + "] scene is not in the build list");
        if (engine.loadSceneFileNow(file, s, engine.buildIndexOf(s))) engine.step();
        errors += report(s, from);
    }
    out << (errors ? "validation failed: " : "validation passed: ") << templates.size() << " templates, " << scenes.size() << " scenes, "
        << errors << " errors\n";
    (void)before;
    return static_cast<int>(errors);
}

} // namespace gh
