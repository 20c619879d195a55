#pragma once

#include <string>

#include "tests/support/SampleSecrets.h"

namespace vorrel {

/// A text of one piece repeated, built to make a scanner start over, backtrack or walk long characters.
struct HostileText {
    std::string name;
    std::string piece;
    /// Follows the pieces.
    std::string ending = "";

    /// At most `size` bytes. The last line holds what a scanner looks for before it bothers to start, and no secret.
    std::string build(std::size_t size) const {
        const std::string bait =
            "\n:// eyJ _ sk- sk-ant- k_live_ glpat- npm_ pypi-AgE hf_ xox AIza AKIA PRIVATE KEY "
            "PuTTY-User-Key-File-";
        std::string text;
        while (text.size() + piece.size() + ending.size() + bait.size() <= size) text += piece;
        return text + ending + bait;
    }
};

inline const HostileText hostileTexts[] = {
    {"prose", "The quick brown fox jumps over the lazy dog. "},
    {"letters", "s"},
    {"words", "s "},
    {"spaces", " "},
    {"lineFeeds", "\n"},
    {"schemes", "a."},
    {"digitSchemes", "1."},
    {"addresses", "a://a:"},
    {"signedAddresses", "a://a:a/@"},
    {"tokenStarts", "eyJ"},
    {"tokenStubs", "eyJ "},
    {"tokenHalves", "eyJaaaaaa.aaaa "},
    {"tokenPieces", "eyJaaaaaa.a."},
    {"keyStarts", "sk-"},
    {"hyphens", "-"},
    {"ampersands", "&"},
    {"backslashes", "\\a"},
    {"unicodeEscapes", "\\uc9\\u65 \\'41"},
    {"comments", "<!-- -- >"},
    {"quotedValues", "<a b=\"'>"},
    {"lessThans", "< <"},
    {"namedReferences", "&lowbar"},
    {"fineGrainedTokens", "github_pat_"},
    {"accents", "e\u0301"},
    {"accentedSpaces", " \u0301"},
    {"oneCharacter", "\u0301"},
    {"flags", "🇳"},
    {"jamo", "\u1100a"},
};

/// Short of 512 KiB by more than a hostile text's last line.
inline constexpr std::size_t longValue = 512 * KiB - 200;

/// Shapes that make a redactor read a value again, or look for a name inside one.
inline const HostileText redactionHostileTexts[] = {
    {"beginLines", keyMarker("BEGIN") + "\n"},
    {"unmatchedKeys", keyMarker("BEGIN") + keyMarker("END", "RSA ")},
    {"names", "A"},
    {"shortLines", "a\n"},
    {"exports", "export\n"},
    {"emptyAssignments", "TOKEN=\n"},
    {"assignments", "TOKEN=x\n"},
    {"passwords", "a://a:a@"},
    {"webTokens", sampleWebToken() + " "},
    {"homePaths", "/home/a "},
    {"verticalTabs", "TOKEN=\v"},
    {"lineSeparators", "Authorization: a\u2028TOKEN=\"\u0085"},
    {"joinedAccessKeys", "-" + sampleAccessKey()},
    {"joinedOpenAIKeys", "-sk-" + repeated("a", 32)},
    {"joinedGitHubTokens", "-ghp_" + repeated("a", 36)},
    {"quotes", "\""},
    {"quotedNames", "\"password\": \""},
    {"quotedHeaders", "'Authorization: "},
    {"headerOptions", "-H "},
    // One line of names, each of which a reader for the other kind of value would read to the end of the line.
    {"joinedQuotedNames", "\"password\":"},
    {"joinedSingleQuotedNames", "'secret':"},
    {"headerOptionsWithNames", "-H password: "},
    {"headerOptionsWithHeaders", "-H Authorization: "},
    {"shortHeaderOptions", "-H x"},
    // Each reads on to a header that was taken further along the line, and is refused.
    {"headerOptionsBeforeHeaders", "-H password: 'Authorization: x' "},
    {"atSigns", "a://a:" + repeated("a@", 32)},
    // Names joined one after another, each of whose values would run to a header at the end of the line.
    {"joinedQuotedNamesBeforeAHeader", "\"password\":", "\"Authorization: y\""},
    {"joinedQuotedNamesAndQuotesBeforeAHeader", "\"password\":\"", "\"Authorization: y\""},
    {"joinedSingleQuotedNamesBeforeAHeader", "'secret':", "'Authorization: y'"},
    {"joinedNamesBeforeAHeaderOption", "\"password\":", " -H 'Authorization: y'"},
    {"emptySettingsOnEveryLine", "password:\n"},
    // Each line changes once its values are replaced, and is read again for the empty setting above it.
    {"emptySettingsAboveLinesThatChange", "password:\n/home/'a TOKEN=x\n"},
    {"emptySettingsAboveBrokenAddresses", "password:\na://\"secret\":@,@a\n"},
    {"emptySettingsBeforeQuotes", "password:\v\"\\\""},
    {"userOptionsWithNames", "-u ann{password=>"},
    {"emptyAssignmentsInALine", "TOKEN= "},
    {"tags", "<password>"},
    {"userOptions", "-u a:"},
    {"quotedSettings", "'password: "},
    {"netrcLines", "machine a password "},
    {"dockerfileLines", "ENV TOKEN "},
    {"objectKeys", "{password:"},
    {"indexedNames", "[\"token\"]="},
    {"tokensBeforeNames", sampleAccessKey() + "TOKEN="},
    // One value that fills the whole text.
    {"longValue", "TOKEN=" + repeated("s", longValue)},
    {"longValueOnNextLine", "  api_key:\n" + repeated("s", longValue)},
    {"longQuotedValue", "TOKEN=\"" + repeated("s", longValue)},
    {"longHeader", "curl -H 'Authorization: " + repeated("s", longValue)},
    {"longPassword", "a://a:" + repeated("a@", longValue / 2)},
    {"placeholders", "TOKEN=<SECRET_VALUE>x a://u:<CREDENTIAL>@h <PRIVATE_KEY>\n"},
};

}  // namespace vorrel
