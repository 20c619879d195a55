#include "Vorrel/ui/TextAreas.h"

#include <QMimeData>
#include <QTextBoundaryFinder>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/AccessibleLineEdit.h"

namespace vorrel::ui {
namespace {

constexpr qsizetype longestParagraph = 1024;

/// Where to break a paragraph that is too long: after a late space, else between two characters.
qsizetype breakPosition(QStringView paragraph) {
    const QStringView start = paragraph.first(longestParagraph);
    if (const qsizetype space = start.lastIndexOf(' '); space > longestParagraph / 2) return space + 1;
    constexpr qsizetype context = 64;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme,
                                   paragraph.mid(longestParagraph - context, 2 * context));
    characters.setPosition(context);
    return longestParagraph - context + characters.toPreviousBoundary();
}

}  // namespace

TextField::TextField(const QString& placeholder, Look look) {
    setFont(ui::font(body.verbatim()));
    setPlaceholderText(placeholder);
    setFrame(look == Look::framed);
    if (look == Look::framed) setTextMargins(5, 0, 5, 0);
    // Read by a screen reader as it is written, its last character included.
    readAsOneRun(*this);
}

void TextField::showText(const QString& text) {
    if (text != this->text()) setText(text);
}

TextArea::TextArea(TextStyle style, int padding) {
    setFont(ui::font(style.verbatim()));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setTabStopDistance(4 * fontMetrics().horizontalAdvance('0'));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(padding);
}

TextEditor::TextEditor(std::string_view text, TextStyle style)
    : TextArea(style, 7), usesCarriageReturns_(text.find("\r\n") != std::string_view::npos) {
    setPlainText(toQString(text));
    original_ = document()->toRawText();
}

std::optional<std::string> TextEditor::editedText() const {
    // The raw text, because toPlainText() would turn no-break spaces into ordinary ones.
    QString text = document()->toRawText();
    if (text == original_) return std::nullopt;
    const QString lineEnd = usesCarriageReturns_ ? "\r\n" : "\n";
    return toUtf8(text.replace(QChar::ParagraphSeparator, lineEnd).replace(QChar::LineSeparator, lineEnd));
}

TextViewer::TextViewer(std::string_view text, TextStyle style, int padding) : TextArea(style, padding) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    const QString whole = toQString(text).replace("\r\n", "\n");
    QString shown;
    for (QStringView paragraph : whole.tokenize(u'\n')) {
        while (paragraph.size() > longestParagraph) {
            const qsizetype length = breakPosition(paragraph);
            shown.append(paragraph.first(length));
            addedBreaks_.push_back(static_cast<int>(shown.size()));
            shown.append('\n');
            paragraph = paragraph.sliced(length);
        }
        shown.append(paragraph).append('\n');
    }
    shown.chop(1);
    setPlainText(shown);
}

QMimeData* TextViewer::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    QString text = selection.selectedText();
    for (auto position = addedBreaks_.rbegin(); position != addedBreaks_.rend(); ++position) {
        if (*position >= selection.selectionStart()) text.remove(*position - selection.selectionStart(), 1);
    }
    auto* data = new QMimeData;
    data->setText(text.replace(QChar::ParagraphSeparator, '\n'));
    return data;
}

}  // namespace vorrel::ui
