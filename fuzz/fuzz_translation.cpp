// A translation asset from the fuzzer: read as a scene's dictionary reads it. Every fourth
// input also checks the quick UTF-8 check and the repair against the JSON library's own: the
// comparison passes over the text four times and cost as much as the load itself, and the
// mutations that reach it differ little from one input to the next.

#include "FuzzSupport.h"

#include "localisation/LangListObjects.h"
#include "runtime/Resources.h"
#include "runtime/TypeRegistry.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    static int inputs = 0;
    if (inputs++ % 4 == 0) fuzz::checkUtf8(fuzz::text(data, size));
    sandbox.write("Resources/FuzzTranslations.json", data, size);
    Log& log = fuzz::quietLog();
    Resources resources(sandbox.dir(), log);
    LoadContext ctx;
    ctx.resources = &resources;
    ctx.log = &log;
    ctx.file = "fuzz";
    if (LangListObjectsRef asset = loadTranslationAsset(resources, "FuzzTranslations", ctx))
        (void)dumpJson(Codec<LangListObjects>::save(*asset, DumpContext{}, FieldOptions{}));
    return 0;
}
