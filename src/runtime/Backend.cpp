#include "runtime/Backend.h"

#include <cstdlib>

#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#define GRIDHOLD_SPAWN_BROWSER 1
#endif

namespace gh {

std::string Backend::systemLanguage() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "en";
}

bool Backend::openUrl([[maybe_unused]] const std::string& url) {
#ifndef GRIDHOLD_SPAWN_BROWSER
    return false; // no program to start here; the SDL backend opens addresses itself
#else
    // The address goes to xdg-open as one argument; no shell ever sees it.
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return false;
    // Reap it when it ends, so no finished helper lingers as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

} // namespace gh
