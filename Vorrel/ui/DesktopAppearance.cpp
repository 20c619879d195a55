#include "Vorrel/ui/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace vorrel {
namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto portalInterface = "org.freedesktop.portal.Settings";

using Setting = std::pair<QString, QString>;
const Setting colorScheme{"org.freedesktop.appearance", "color-scheme"};
const Setting contrast{"org.freedesktop.appearance", "contrast"};
const Setting animations{"org.gnome.desktop.interface", "enable-animations"};

// Asking for a session bus that isn't there would make libdbus start one.
bool hasSessionBus() {
    return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") ||
           QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

}  // namespace

DesktopAppearance::DesktopAppearance(const QPalette& platformPalette, QObject* parent)
    : QObject(parent), themeIsDark_(platformPalette.color(QPalette::Window).lightness() < 128) {
    readGtkSettings();
    if (hasSessionBus()) askPortal();
}

Appearance DesktopAppearance::appearance() const {
    const bool dark = prefersDark_.value_or(themeIsDark_);
    if (prefersHighContrast_ || themeHasHighContrast_) {
        return dark ? Appearance::highContrastDark : Appearance::highContrastLight;
    }
    return dark ? Appearance::dark : Appearance::light;
}

void DesktopAppearance::readGtkSettings() {
    const QSettings gtk(QStandardPaths::locate(QStandardPaths::GenericConfigLocation, "gtk-3.0/settings.ini"),
                        QSettings::IniFormat);
    const QString theme = qEnvironmentVariable("GTK_THEME", gtk.value("Settings/gtk-theme-name").toString()).toLower();
    themeIsDark_ |= theme.contains("dark") || theme.endsWith("inverse") ||
                    gtk.value("Settings/gtk-application-prefer-dark-theme").toBool();
    themeHasHighContrast_ = theme.contains("highcontrast");
    reducesMotion_ = !gtk.value("Settings/gtk-enable-animations", true).toBool();
}

void DesktopAppearance::askPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The slot's parameters are looked up by name, and an unknown one makes connecting fail silently.
    qRegisterMetaType<QDBusVariant>();
    bus.connect({}, portalPath, portalInterface, "SettingChanged", this,
                SLOT(takePortalSetting(QString, QString, QDBusVariant)));
    for (const Setting& setting : {colorScheme, contrast, animations}) {
        auto question = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, "Read");
        question << setting.first << setting.second;
        auto* call = new QDBusPendingCallWatcher(bus.asyncCall(question), this);
        connect(call, &QDBusPendingCallWatcher::finished, this, [this, call, setting] {
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (reply.isValid()) takePortalSetting(setting.first, setting.second, reply.value());
            call->deleteLater();
        });
    }
}

void DesktopAppearance::takePortalSetting(const QString& group, const QString& key, const QDBusVariant& setting) {
    QVariant value = setting.variant();
    // An answer to Read is wrapped once more than a change is.
    if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();

    const Setting name{group, key};
    if (name == colorScheme) {
        prefersDark_ = value.toUInt() == 0 ? std::nullopt : std::optional(value.toUInt() == 1);
    } else if (name == contrast) {
        prefersHighContrast_ = value.toUInt() == 1;
    } else if (name == animations) {
        reducesMotion_ = !value.toBool();
    } else {
        return;
    }
    emit changed();
}

}  // namespace vorrel
