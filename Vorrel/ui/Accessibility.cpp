#include "Vorrel/ui/Accessibility.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QPointer>
#include <QTextDocument>

#include "Vorrel/support/QtText.h"

namespace vorrel::ui {
namespace {

/// Screen readers read out a notification as it appears, which is the nearest that Qt 6.4 has to an announcement.
class Notification : public QAccessibleObject {
public:
    using QAccessibleObject::QAccessibleObject;

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? object()->objectName() : QString();
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

}  // namespace

void announce(std::string_view text) {
    // The reader asks for the text after the event, so the notification stays until the next one replaces it.
    static QPointer<QObject> current;
    delete current;
    current = new QObject(qApp);
    current->setObjectName(toQString(text));
    auto* notification = new Notification(current);
    QAccessible::registerAccessibleInterface(notification);
    for (const auto type : {QAccessible::ObjectShow, QAccessible::Alert}) {
        QAccessibleEvent event(notification, type);
        QAccessible::updateAccessibility(&event);
    }
}

QString plainToolTip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace vorrel::ui
