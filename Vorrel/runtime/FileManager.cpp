#include "Vorrel/runtime/FileManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace vorrel {
namespace {

QUrl urlOf(const Path& path) {
    return QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
}

}  // namespace

void revealInFileManager(const Path& file) {
    const auto openFolder = [folder = urlOf(file.parent_path())] { QDesktopServices::openUrl(folder); };
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (std::error_code ignored; !exists(file, ignored) || !bus.isConnected()) return openFolder();

    const QString service = "org.freedesktop.FileManager1";
    auto request = QDBusMessage::createMethodCall(service, "/org/freedesktop/FileManager1", service, "ShowItems");
    request << QStringList{urlOf(file).toString(QUrl::FullyEncoded)} << QString();
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(request), QCoreApplication::instance());
    QObject::connect(call, &QDBusPendingCallWatcher::finished, [call, openFolder] {
        if (call->isError()) openFolder();
        call->deleteLater();
    });
}

}  // namespace vorrel
