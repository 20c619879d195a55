#include "Vorrel/ui/Accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWidget>

#include <deque>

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

/// The words of a tooltip, which Qt shows as markup if it looks like any.
QString toolTipWords(const QWidget& widget) {
    const QString tip = widget.toolTip();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

/// A widget that reads as nothing and holds nothing.
class Hidden : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

/// A label that heads a page or a part of one.
class Heading : public QAccessibleWidget {
public:
    explicit Heading(QLabel* label) : QAccessibleWidget(label, QAccessible::Heading) {}

    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        return kind == QAccessible::Name && own.isEmpty() ? static_cast<const QLabel*>(object())->text() : own;
    }
};

}  // namespace

void replaceAccessibleInterface(QAccessibleInterface* made) {
    // Qt keeps one interface for each object, made when it is first asked for, which may be while it is being built.
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(made->object()))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    QAccessible::registerAccessibleInterface(made);
}

void markAsHeading(QLabel& label) {
    replaceAccessibleInterface(new Heading(&label));
}

void markAsGroup(QWidget& widget) {
    replaceAccessibleInterface(new QAccessibleWidget(&widget, QAccessible::Grouping));
}

void markAsPage(QWidget& widget) {
    replaceAccessibleInterface(new QAccessibleWidget(&widget, QAccessible::PropertyPage));
}

void markAsLayout(QWidget& widget) {
    replaceAccessibleInterface(new QAccessibleWidget(&widget, QAccessible::Client));
}

void hideFromAccessibility(QWidget& widget) {
    replaceAccessibleInterface(new Hidden(&widget));
}

namespace {

/// What is to be said at the next turn of the event loop, or once the last hold ends.
struct Announcements {
    QStringList pending;
    /// Spoken after `pending`; each new one takes the place of the last.
    QString selection;
    int holds = 0;
    bool isScheduled = false;
};

Announcements& announcements() {
    static Announcements shared;
    return shared;
}

void say(const QString& text) {
    // The reader asks for the text after the event, perhaps after the next few announcements.
    static std::deque<QPointer<QObject>> recent;
    if (recent.size() == 8) {
        delete recent.front();
        recent.pop_front();
    }
    auto* current = recent.emplace_back(new QObject(qApp)).data();
    current->setObjectName(text);
    auto* notification = new Notification(current);
    QAccessible::registerAccessibleInterface(notification);
    for (const auto type : {QAccessible::ObjectShow, QAccessible::Alert}) {
        QAccessibleEvent event(notification, type);
        QAccessible::updateAccessibility(&event);
    }
}

// Texts said in one turn become one notification: a reader would lose all but the last, which takes the place of the
// others before it reads them.
void sayPendingLater() {
    if (std::exchange(announcements().isScheduled, true)) return;
    QTimer::singleShot(0, qApp, [] {
        Announcements& shared = announcements();
        shared.isScheduled = false;
        if (shared.holds > 0 || (shared.pending.isEmpty() && shared.selection.isEmpty())) return;
        QStringList parts = std::exchange(shared.pending, {});
        if (!shared.selection.isEmpty()) parts << std::exchange(shared.selection, {});
        QString text;
        for (const QString& part : parts) {
            if (!text.isEmpty()) text += QStringLiteral(".!?…").contains(text.back()) ? " " : ". ";
            text += part;
        }
        say(text);
    });
}

}  // namespace

void announce(std::string_view text) {
    if (text.empty()) return;
    announcements().pending << toQString(text);
    sayPendingLater();
}

void announceSelection(std::string_view text) {
    if (text.empty()) return;
    announcements().selection = toQString(text);
    sayPendingLater();
}

AnnouncementHold::AnnouncementHold() {
    ++announcements().holds;
}

AnnouncementHold::~AnnouncementHold() {
    if (--announcements().holds == 0) sayPendingLater();
}

QString plainToolTip(const QString& text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void describe(QWidget& widget, const QString& name, const QString& description, const QString& identifier) {
    // Qt would read out a rich tooltip's markup where a widget has no description.
    const QString read = description.isEmpty() ? toolTipWords(widget) : description;
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
    if (widget.accessibleDescription() != read) widget.setAccessibleDescription(read);
    if (!identifier.isEmpty()) widget.setObjectName(identifier);
}

void setPlainToolTip(QWidget& widget, const QString& text) {
    const bool readsTheTip =
        widget.accessibleDescription().isEmpty() || widget.accessibleDescription() == toolTipWords(widget);
    widget.setToolTip(plainToolTip(text));
    if (readsTheTip) widget.setAccessibleDescription(text);
}

}  // namespace vorrel::ui
