// The digest that names a replay's game data: the published SHA-256 test vectors, whatever
// pieces the bytes are fed in.

#include "testbench/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace gh::test {
namespace {

struct Vector {
    std::string message;
    const char* digest;
};

TEST(Sha256Test, GivesThePublishedDigestsFedWholeOrInPieces) {
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the padding spills into a second block
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.message.substr(0, 20));
        Sha256 whole;
        whole.update(v.message);
        EXPECT_EQ(whole.hexDigest(), v.digest);
        // Pieces of every length from 1 to 70 bytes, so they straddle the 64-byte blocks.
        Sha256 pieces;
        size_t at = 0;
        for (size_t n = 1; at < v.message.size(); n = n % 70 + 1) {
            const size_t take = std::min(n, v.message.size() - at);
            pieces.update(v.message.data() + at, take);
            at += take;
        }
        EXPECT_EQ(pieces.hexDigest(), v.digest);
    }
}

} // namespace
} // namespace gh::test
