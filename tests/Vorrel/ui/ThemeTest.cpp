#include "Vorrel/ui/Theme.h"

#include <gmock/gmock.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include "Vorrel/ui/DesktopAppearance.h"
#include "Vorrel/ui/FloatingSurface.h"
#include "Vorrel/ui/Menu.h"
#include "base/Strings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using enum Appearance;

double contrast(Ink text, Ink ground, const QPalette& palette) {
    return contrastRatio(Tint(text).in(palette), Tint(ground).in(palette));
}

TEST(Theme, TextIsLegibleInEveryAppearance) {
    for (const Appearance appearance : {light, dark, highContrastLight, highContrastDark}) {
        const QPalette palette = VorrelTheme::palette(appearance);
        ASSERT_EQ(VorrelTheme::appearanceOf(palette), appearance);
        const double required = VorrelTheme::isHighContrast(palette) ? 7 : 4.5;
        EXPECT_GE(contrast(Ink::onSelection, Ink::selection, palette), required);
        for (const Ink ground : {Ink::window, Ink::raised, Ink::field}) {
            for (const Ink text : {Ink::primary, Ink::secondary, Ink::accent, Ink::danger}) {
                EXPECT_GE(contrast(text, ground, palette), required) << int(appearance) << " " << int(text);
            }
            for (const Ink mark : {Ink::tertiary, Ink::success, Ink::warning})
                EXPECT_GE(contrast(mark, ground, palette), 3);
        }
    }
}

TEST(Theme, AWindowHandsItsOwnAppearanceToWhatItOpens) {
    VorrelTheme::install(light);
    QWidget window;
    VorrelTheme::setAppearance(window, dark);
    auto* child = new QWidget(&window);
    for (QWidget* opened : std::initializer_list<QWidget*>{new ui::FloatingSurface(Qt::Dialog, child),
                                                           new ui::Menu({{"Entry"}}, child)}) {
        opened->show();
        EXPECT_EQ(VorrelTheme::appearanceOf(opened->palette()), dark);
    }
    EXPECT_EQ(VorrelTheme::appearanceOf(QWidget().palette()), light);
}

TEST(DesktopAppearance, ReadsTheSettingsOfGtk) {
    const TemporaryHome home;
    ScopedEnvironment environment;
    environment.set("GTK_THEME", std::nullopt);
    environment.set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    std::filesystem::create_directory(home / "config/gtk-3.0");
    for (const auto& [line, expected] : {std::pair{"gtk-theme-name=Plain", light},
                                         {"gtk-theme-name = Plain-Dark", dark},
                                         {"gtk-application-prefer-dark-theme=1", dark},
                                         {"gtk-theme-name=HighContrast", highContrastLight},
                                         {"gtk-theme-name=HighContrastInverse", highContrastDark}}) {
        writeFileAtomically(home / "config/gtk-3.0/settings.ini",
                            std::string("[Settings]\ngtk-enable-animations=false\n") + line + "\n");
        const DesktopAppearance desktop(VorrelTheme::palette(light));
        EXPECT_EQ(desktop.appearance(), expected) << line;
        EXPECT_TRUE(desktop.reducesMotion());
    }
}

/// A settings portal that prefers dark, and knows no other setting.
class Portal : public QDBusVirtualObject {
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.arguments().value(1) != "color-scheme") return false;
        return bus.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1U))))));
    }
};

TEST(DesktopAppearance, FollowsTheSettingsPortal) {
    const TemporaryHome home;
    const ChildProcess daemon(
        {"dbus-daemon", "--session", "--print-address", "--address=unix:path=" + (home / "run/bus").string()});
    ASSERT_TRUE(waitUntil([&] { return daemon.output().ends_with('\n'); }));
    const std::string address(strip(daemon.output()));
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", address);

    Portal portal;
    QDBusConnection bus = QDBusConnection::connectToBus(address.c_str(), "portal");
    ASSERT_TRUE(bus.registerService("org.freedesktop.portal.Desktop"));
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/portal/desktop", &portal));

    VorrelTheme::install();
    const QWidget window;
    EXPECT_TRUE(runUntil([&] { return VorrelTheme::appearanceOf(window.palette()) == dark; }));

    bus.send(QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                        "SettingChanged")
             << "org.freedesktop.appearance"
             << "contrast" << QVariant::fromValue(QDBusVariant(1U)));
    EXPECT_TRUE(runUntil([&] { return VorrelTheme::appearanceOf(window.palette()) == highContrastDark; }));
    bus.unregisterObject("/org/freedesktop/portal/desktop");
}

}  // namespace
}  // namespace vorrel
