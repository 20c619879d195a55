#pragma once

#include <QDBusVariant>
#include <QObject>

#include "Vorrel/ui/Theme.h"

namespace vorrel {

/// How the desktop wants programs to look. It starts from the platform's palette and GTK's settings, which are there at
/// once; the settings portal, where one runs, corrects that when it answers and reports every later change.
class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    explicit DesktopAppearance(const QPalette& platformPalette, QObject* parent = nullptr);

    Appearance appearance() const;
    bool reducesMotion() const { return reducesMotion_; }

signals:
    void changed();

private slots:
    void takePortalSetting(const QString& group, const QString& key, const QDBusVariant& setting);

private:
    void readGtkSettings();
    void askPortal();

    bool themeIsDark_ = false;
    bool themeHasHighContrast_ = false;
    std::optional<bool> prefersDark_;
    bool prefersHighContrast_ = false;
    bool reducesMotion_ = false;
};

}  // namespace vorrel
