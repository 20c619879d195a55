#include "VerazAda/tools/PrivateKeyBlocks.h"

#include <gmock/gmock.h>

#include "base/Encoding.h"
#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

/// The blocks of `text`, as the text they cover.
std::vector<std::string> blocksOf(const std::string& text) {
    const std::u16string units = toUtf16(text);
    std::vector<std::string> blocks;
    for (const text::Range block : findPrivateKeyBlocks(units))
        blocks.push_back(toUtf8(std::u16string_view(units).substr(block.location, block.length)));
    return blocks;
}

TEST(PrivateKeyBlocks, FindsArmoredKeysAndPuttyKeyFiles) {
    const std::string pgpBegin = "-----BEGIN PGP PRIVATE KEY BLOCK-----";
    const std::string pgp = pgpBegin + "\nlQOYBF\n-----END PGP PRIVATE KEY BLOCK-----";
    const std::string pem = keyMarker("BEGIN", "EC ") + "\nMHcC\n" + keyMarker("END", "EC ");
    const std::string puttyStart = "PuTTY-User-Key-File-3: ssh-ed25519\nEncryption: none\nPrivate-Lines: 1\nAAAA\n";
    const std::string putty = puttyStart + "Private-MAC: 0a1b";
    const struct {
        std::string text;
        std::vector<std::string> blocks;
    } cases[] = {
        {"a " + pgp + " b", {pgp}},
        {"a " + pgpBegin + "\nlQOYBF", {pgpBegin + "\nlQOYBF"}},
        {"-----BEGIN PGP PUBLIC KEY BLOCK-----\nmQIN\n-----END PGP PUBLIC KEY BLOCK-----", {}},
        {"x\n" + putty + "\r\nafter", {putty}},
        {"x\n" + puttyStart, {puttyStart}},
        {putty + "\n" + putty, {putty, putty}},
        {puttyStart + pem + " b", {puttyStart, pem}},
        {pem + "\n" + putty, {pem, putty}},
        {keyMarker("BEGIN") + "\n" + putty, {keyMarker("BEGIN") + "\n" + putty}},
        {"PuTTY-User-Key-File-: x\nPrivate-MAC: 00", {}},
    };
    for (const auto& [text, blocks] : cases) EXPECT_EQ(blocksOf(text), blocks) << text;
}

}  // namespace
}  // namespace vorrel
