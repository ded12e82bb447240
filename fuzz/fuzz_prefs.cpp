// A preference file from the fuzzer: read, changed, saved and read again. The save never
// throws and what it writes always reads back.

#include "FuzzSupport.h"

#include "runtime/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    std::string file = sandbox.write("prefs.json", data, size);
    Log& log = fuzz::quietLog();
    {
        FilePrefs prefs(file, log);
        for (auto& [key, value] : prefs.values())
            (void)prefs.getString(key);
        // A stored count beyond the int range reads as the largest int, which has no successor.
        const int levels = prefs.getInt("levels");
        prefs.setInt("levels", levels < std::numeric_limits<int>::max() ? levels + 1 : 0);
        prefs.setString("Language", prefs.getString("Language") + "\xff");
        prefs.flush();
    }
    FilePrefs again(file, log);
    if (!again.hasKey("levels")) std::abort(); // what was saved must read back
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(sandbox.dir(), ec))
        if (e.path().filename().string().rfind("prefs.json.bad", 0) == 0) std::filesystem::remove(e.path(), ec);
    return 0;
}
