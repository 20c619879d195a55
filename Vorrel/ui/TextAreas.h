#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>
#include <string>
#include <vector>

#include "Vorrel/ui/Fonts.h"

namespace vorrel::ui {

/// One line to type in.
class TextField : public QLineEdit {
public:
    enum class Look { framed, bare };

    explicit TextField(const QString& placeholder, Look look = Look::framed);

    /// Follows a model: text that the field already holds leaves the caret and the undo history alone.
    void showText(const QString& text);
};

/// Plain text of many lines, on whatever lies behind it.
class TextArea : public QPlainTextEdit {
protected:
    TextArea(TextStyle style, int padding);
};

class TextEditor : public TextArea {
public:
    TextEditor(std::string_view text, TextStyle style);

    /// The text as it is now, with the line ends it came with; nothing if it reads as it did at first.
    std::optional<std::string> editedText() const;

private:
    QString original_;
    bool usesCarriageReturns_;
};

/// Text to read and select. It opens at once whatever the length, since only what shows is laid out.
class TextViewer : public TextArea {
public:
    TextViewer(std::string_view text, TextStyle style, int padding = 0);

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    /// Qt lays out a paragraph as a whole, so very long ones are broken. These are the positions of our breaks.
    std::vector<int> addedBreaks_;
};

}  // namespace vorrel::ui
