// A translation asset from the fuzzer: read as a scene's dictionary reads it. The input also
// checks the quick UTF-8 check against the JSON library's.

#include "FuzzSupport.h"

#include "localisation/LangListObjects.h"
#include "platform/Resources.h"
#include "platform/TypeRegistry.h"

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Sandbox sandbox;
    fuzz::checkUtf8(fuzz::text(data, size));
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
