#include "Vorrel/services/UpdateController.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QVersionNumber>

#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "base/Bytes.h"

namespace vorrel {
namespace {

constexpr std::chrono::seconds patience{30};
constexpr auto maximumFeedBytes = 64 * KiB;

QVersionNumber versionNumber(std::string_view text) {
    return QVersionNumber::fromString(toQString(text)).normalized();
}

UpdateReport reportOn(QNetworkReply& reply, const UpdateConfiguration& configuration) {
    using Outcome = UpdateReport::Outcome;
    if (reply.error() != QNetworkReply::NoError) return {Outcome::unreachable, toUtf8(reply.errorString())};
    const auto version = configuration.verifiedVersion(reply.readAll());
    if (!version || versionNumber(*version).isNull()) return {Outcome::untrusted};
    if (versionNumber(*version) > versionNumber(BuildInfo::version)) return {Outcome::available, *version};
    return {Outcome::upToDate};
}

}  // namespace

void UpdateController::checkForUpdates() {
    if (!canCheckForUpdates()) return;
    setChecking(true);

    QNetworkRequest request(configuration_->feedURL);
    // The default header would tell the server the user's language.
    request.setRawHeader("Accept-Language", "*");
    auto* network = new QNetworkAccessManager(this);
    QNetworkReply* reply = network->get(request);
    QTimer::singleShot(patience, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::readyRead, this, [reply] {
        if (reply->bytesAvailable() > maximumFeedBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, network, reply] {
        network->deleteLater();
        setChecking(false);
        present_(reportOn(*reply, *configuration_));
    });
}

void UpdateController::setChecking(bool isChecking) {
    isChecking_ = isChecking;
    emit canCheckForUpdatesChanged();
}

}  // namespace vorrel
