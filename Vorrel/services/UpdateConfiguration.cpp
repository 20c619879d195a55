#include "Vorrel/services/UpdateConfiguration.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "base/Handle.h"

namespace vorrel {
namespace {

constexpr int keyBytes = 32;

/// Empty unless `text` is standard, padded Base64 and nothing else.
QByteArray decodeBase64(const QByteArray& text) {
    const QByteArray bytes = QByteArray::fromBase64(text);
    return bytes.toBase64() == text ? bytes : QByteArray();
}

bool isSignedBy(const QByteArray& publicKey, const QByteArray& signature, const QByteArray& message) {
    const auto raw = [](const QByteArray& bytes) { return reinterpret_cast<const unsigned char*>(bytes.constData()); };
    const Handle<EVP_PKEY, EVP_PKEY_free> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw(publicKey), publicKey.size()));
    const Handle<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), raw(signature), signature.size(), raw(message), message.size()) == 1;
}

}  // namespace

std::optional<UpdateConfiguration> UpdateConfiguration::parse(std::string_view feedAddress,
                                                              std::string_view publicKey) {
    UpdateConfiguration configuration{QUrl(toQString(feedAddress), QUrl::StrictMode), std::string(publicKey)};
    if (!feedAddress.starts_with("https://") || !configuration.feedURL.isValid() ||
        configuration.feedURL.host().isEmpty() ||
        decodeBase64(QByteArray::fromStdString(configuration.publicKey)).size() != keyBytes) {
        return std::nullopt;
    }
    return configuration;
}

std::optional<UpdateConfiguration> UpdateConfiguration::fromBundle() {
    return parse(BuildInfo::updateFeed, BuildInfo::updateKey);
}

std::optional<std::string> UpdateConfiguration::verifiedVersion(const QByteArray& feed) const {
    const auto lineEnd = feed.indexOf('\n');
    const QByteArray message = feed.mid(lineEnd + 1);
    if (!isSignedBy(decodeBase64(QByteArray::fromStdString(publicKey)), decodeBase64(feed.left(lineEnd)), message)) {
        return std::nullopt;
    }
    const auto release = nlohmann::json::parse(message.toStdString(), nullptr, false);
    const auto version = release.find("version");
    if (version == release.end() || !version->is_string()) return std::nullopt;
    return version->get<std::string>();
}

}  // namespace vorrel
