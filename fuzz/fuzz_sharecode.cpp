// A share code from the fuzzer, as a player would paste it: read, and when it holds a level,
// written as a code again and read back. Nothing may crash, hang or throw, and a level that
// was read must come back the same from its own code.
//
// Byte changes to a code almost never survive zlib's checksum, so the mutator mostly unpacks
// the code, changes the document inside and packs it again: the reader's later steps (the
// document's schema, the unpacked-size cap) get inputs as well as its first ones.

#include "FuzzSupport.h"

#include "editor/ShareCode.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

using namespace gh;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    const std::string text = fuzz::text(data, size);
    const size_t dash = text.find('-');
    std::string packed;
    std::string doc(64 * 1024, '\0');
    uLongf docSize = static_cast<uLongf>(doc.size());
    if (seed % 8 == 0 || !ShareCode::looksLikeCode(text) || dash == std::string::npos || !base64UrlDecode(text.substr(dash + 1), packed) ||
        uncompress(reinterpret_cast<Bytef*>(doc.data()), &docSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK)
        return LLVMFuzzerMutate(data, size, maxSize);
    const size_t room = std::min(doc.size(), std::max<size_t>(docSize * 2, 256));
    docSize = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(doc.data()), docSize, room);
    uLongf packedSize = compressBound(docSize);
    packed.assign(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(doc.data()), docSize,
                  Z_BEST_SPEED) != Z_OK)
        return LLVMFuzzerMutate(data, size, maxSize);
    packed.resize(packedSize);
    const std::string code = text.substr(0, dash + 1) + base64UrlEncode(packed);
    if (code.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, code.data(), code.size());
    return code.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    const bool looksLikeCode = ShareCode::looksLikeCode(text);
    Result<LevelDocument> read = ShareCode::decode(text);
    if (!read) {
        if (read.error().empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (!looksLikeCode) std::abort(); // the command line would have taken it for a file name
    const std::string code = ShareCode::encode(*read);
    Result<LevelDocument> again = ShareCode::decode(code);
    if (!again || *again != *read) std::abort();
    std::string bytes;
    if (!base64UrlDecode(base64UrlEncode(text), bytes) || bytes != text) std::abort();
    return 0;
}
