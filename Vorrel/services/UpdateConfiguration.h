#pragma once

#include <QUrl>

#include <optional>
#include <string>
#include <string_view>

namespace vorrel {

/// Where the update feed is and who signs it.
struct UpdateConfiguration {
    QUrl feedURL;
    /// An Ed25519 key in Base64.
    std::string publicKey;

    /// Nothing unless the address is an https one and the key is exactly 32 bytes.
    static std::optional<UpdateConfiguration> parse(std::string_view feedAddress, std::string_view publicKey);

    /// What this build was configured with, if anything.
    static std::optional<UpdateConfiguration> fromBundle();

    /// The version that `feed` announces, or nothing if it is not signed with our key or announces none.
    ///
    /// A feed is a line with a signature in Base64, followed by the bytes it signs: `{"version": "1.2.0"}`.
    std::optional<std::string> verifiedVersion(const QByteArray& feed) const;

    bool operator==(const UpdateConfiguration&) const = default;
};

}  // namespace vorrel
