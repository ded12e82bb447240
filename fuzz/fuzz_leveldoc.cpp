// A level document from the fuzzer, as a saved level file: read and checked, written and read
// back (the same level and the same text), and when it passes, laid out on the editor's board,
// launched and played for a few frames. Nothing may crash, hang or throw.

#include "FuzzSupport.h"

#include "editor/LevelCheck.h"
#include "editor/LevelDocument.h"

#include <cstdlib>

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    Result<LevelDocument> read = parseLevelDocument(text);
    if (!read) {
        if (read.error().empty()) std::abort(); // a refusal always names what is wrong
        return 0;
    }
    if (!checkLevelDocument(*read)) std::abort(); // the reader and the check agree
    const std::string written = writeLevelDocument(*read);
    Result<LevelDocument> again = parseLevelDocument(written);
    if (!again || *again != *read || writeLevelDocument(*again) != written) std::abort();

    Engine& engine = fuzz::game().engine();
    if (startPlayerLevel(engine, *read))
        for (int i = 0; i < 10; ++i)
            engine.step();
    return 0;
}
