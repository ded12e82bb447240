// A template file from the fuzzer: loaded, copied as instantiate copies it, and dumped.

#include "FuzzSupport.h"

#include "runtime/GameObject.h"
#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"
#include "testbench/StateDump.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    sandbox.write("Resources/FuzzTemplate.json", data, size);
    Resources resources(sandbox.dir(), fuzz::quietLog()); // a fresh cache for every input
    if (TemplateRef t = resources.loadTemplate("FuzzTemplate")) {
        std::unique_ptr<GameObject> copy = cloneTree(*t.root);
        (void)dumpJson(dumpObject(*copy));
    }
    return 0;
}
