#include "Vorrel/ui/AccessibleLineEdit.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "Vorrel/ui/Accessibility.h"

namespace vorrel::ui {
namespace {

class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field().isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        state.passwordEdit = field().echoMode() != QLineEdit::Normal;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return field().echoMode() == QLineEdit::Normal ? field().text() : QString();
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) text = field().placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value)
            field().setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !field().hasSelectedText()) return;
        *start = field().selectionStart();
        *end = field().selectionEnd();
    }
    int selectionCount() const override { return field().hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field().deselect(); }
    void setSelection(int, int start, int end) override { field().setSelection(start, end - start); }

    int cursorPosition() const override { return field().cursorPosition(); }
    void setCursorPosition(int position) override { field().setCursorPosition(position); }

    QString text(int start, int end) const override { return shownText().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(shownText().size()); }

    QRect characterRect(int offset) const override {
        // Where Qt draws the text, 2 pixels inside its contents: Qt keeps its scrolling to itself, so this holds
        // while the whole text fits.
        constexpr int margin = 2;
        QStyleOptionFrame option;
        option.initFrom(&field());
        option.lineWidth = field().hasFrame() ? 1 : 0;
        const QRect line =
            (field().style()->subElementRect(QStyle::SE_LineEditContents, &option, &field()) - field().textMargins())
                .adjusted(margin, 0, -margin, 0);
        const QString text = shownText();
        const QFontMetrics metrics = field().fontMetrics();
        const int width = metrics.horizontalAdvance(text) + 1;
        const Qt::Alignment alignment = QStyle::visualAlignment(field().layoutDirection(), field().alignment());
        int left = line.left();
        if (alignment & Qt::AlignRight) left = line.right() - width;
        if (alignment & Qt::AlignHCenter) left = line.left() + (line.width() - width) / 2;
        const int top = line.top() + (line.height() - metrics.height() + 1) / 2;
        const QRect character(left + metrics.horizontalAdvance(text.left(offset)), top,
                              metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
        return character.translated(field().mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field().cursorPositionAt(field().mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { field().setCursorPosition(end); }

    // Plain text: one run without attributes, from end to end.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        field().setSelection(start, end - start);
        field().insert(text);
    }

private:
    QLineEdit& field() const { return *static_cast<QLineEdit*>(widget()); }
    /// What a reader may know: a password shows as the characters that hide it.
    QString shownText() const {
        return field().echoMode() == QLineEdit::Normal ? field().text() : field().displayText();
    }
};

}  // namespace

void readAsOneRun(QLineEdit& field) {
    replaceAccessibleInterface(new AccessibleLineEdit(&field));
}

}  // namespace vorrel::ui
