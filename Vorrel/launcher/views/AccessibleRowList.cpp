#include "Vorrel/launcher/views/AccessibleRowList.h"

#include <QAccessibleWidget>

#include <map>

#include "Vorrel/launcher/views/RowList.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

class AccessibleRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleRow(RowList& list, const Uuid& entry) : list_(list), entry_(entry) {}

    /// -1 once the entry isn't listed.
    int row() const { return list_.rowOf(entry_).value_or(-1); }

    bool isValid() const override { return row() >= 0; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QRect rect() const override { return isValid() ? list_.rowFrameOnScreen(row()) : QRect(); }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = state.focusable = true;
        state.selected = isValid() && list_.selectedRow() == row();
        state.focused = state.selected && list_.hasFocus();
        // A row shows only while its list does, such as a drawer's list while the drawer is open.
        state.invisible = !isValid() || !list_.isVisible();
        state.offscreen = state.invisible || !list_.viewport()->rect().intersects(list_.rowFrame(row()));
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        const RowList::Description description = list_.describeRow(row());
        switch (kind) {
        case QAccessible::Name: return description.label;
        case QAccessible::Description: return description.hint;
        case QAccessible::UserText: return description.identifier;
        default: return {};
        }
    }

    QStringList actionNames() const override {
        QStringList names;
        for (const ui::MenuEntry& action : actions()) names << action.title;
        return names;
    }

    void doAction(const QString& name) override {
        const ui::MenuEntries offered = actions();
        if (const auto* action = findIn(offered, name, &ui::MenuEntry::title)) action->action();
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&list_); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

private:
    ui::MenuEntries actions() const { return isValid() ? list_.accessibleActions(row()) : ui::MenuEntries(); }

    RowList& list_;
    Uuid entry_;
};

class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(RowList& list) : QAccessibleWidget(&list, QAccessible::List), list_(list) {}

    ~AccessibleList() override {
        for (const auto& [entry, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return isValid() ? list_.rowCount() : 0; }

    QAccessibleInterface* child(int row) const override {
        const auto entry = isValid() ? list_.entryAt(row) : std::nullopt;
        if (!entry) return nullptr;
        const auto [element, isNew] = rows_.try_emplace(*entry);
        if (isNew) element->second = QAccessible::registerAccessibleInterface(new AccessibleRow(list_, *entry));
        return QAccessible::accessibleInterface(element->second);
    }

    void forgetUnlisted() {
        std::erase_if(rows_, [&](const auto& element) {
            if (list_.rowOf(element.first)) return false;
            QAccessible::deleteAccessibleInterface(element.second);
            return true;
        });
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* row = dynamic_cast<const AccessibleRow*>(child);
        return row ? row->row() : -1;
    }

private:
    RowList& list_;
    mutable std::map<Uuid, QAccessible::Id> rows_;
};

QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    auto* list = dynamic_cast<RowList*>(object);
    return list ? new AccessibleList(*list) : nullptr;
}

}  // namespace

void installAccessibleRowList() {
    QAccessible::installFactory(makeInterface);
}

void forgetUnlistedRows(RowList& list) {
    if (auto* accessible = dynamic_cast<AccessibleList*>(QAccessible::queryAccessibleInterface(&list)))
        accessible->forgetUnlisted();
}

}  // namespace vorrel
