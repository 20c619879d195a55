#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "VerazAda/text/Regex.h"

namespace vorrel {

/// Recognises credentials by their published formats, in time linear in the text. Safe to use from any thread.
class SecretDetector {
public:
    enum class Reason {
        privateKeyBlock,
        awsAccessKey,
        githubToken,
        stripeKey,
        googleApiKey,
        slackToken,
        openAIKey,
        anthropicKey,
        gitLabToken,
        npmToken,
        pypiToken,
        huggingFaceToken,
        credentialURL,
        jwt,
    };

    struct Pattern {
        Reason reason;
        /// Text that every match contains. Where it is missing, the engine need not start.
        std::u16string_view clue;
        /// The secret is its last group, or the whole match if it has none. Matches that skip the group don't count.
        text::Regex expression;
        /// Characters that no match holds. Only the stretches between them that hold the clue need scanning.
        std::u16string_view breaks = u"";
        /// Text that every match holds after the clue; a stretch without it needs no scanning either.
        std::u16string_view sequel = u"";
        /// A test, cheaper than the engine, that every stretch holding a match passes.
        bool (*mayHoldMatch)(std::u16string_view stretch) = nullptr;
    };

    struct Match {
        Reason reason;

        bool operator==(const Match&) const = default;
    };

    struct LocatedMatch {
        Reason reason;
        text::Range range;

        bool operator==(const LocatedMatch&) const = default;
    };

    /// The detector with a pattern for each reason, compiled on first use.
    static const SecretDetector& shared();

    explicit SecretDetector(std::vector<Pattern> patterns) : patterns_(std::move(patterns)) {}

    const std::vector<Pattern>& patterns() const { return patterns_; }

    /// The first pattern that matches anywhere. Throws text::TextError.
    std::optional<Match> firstMatch(std::string_view text) const;

    /// Every match, pattern by pattern; those of different patterns can overlap. Throws text::TextError.
    std::vector<LocatedMatch> locatedMatches(std::u16string_view text) const;

    /// False only if the whole text was scanned and found clean.
    bool mayContainSecret(std::string_view text) const;

private:
    std::vector<Pattern> patterns_;
};

}  // namespace vorrel
