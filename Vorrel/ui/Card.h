#pragma once

#include <QWidget>

#include "Vorrel/ui/Fonts.h"
#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel::ui {

/// A rounded, tinted ground for what `content` lays out.
class Card : public QWidget {
public:
    explicit Card(QLayout* content, double radius = 14, Tint fill = Tint(Ink::primary).opacity(0.05F),
                  Tint border = Ink::separator);

    void setFill(Tint fill);

    /// Shows the focus ring while `field`, which the card frames, takes the keys.
    Card* framing(QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double radius_;
    Tint fill_;
    Tint border_;
    QWidget* field_ = nullptr;
};

/// A line between two parts of a view.
QWidget* divider(Qt::Orientation orientation = Qt::Horizontal);

/// A fact in a capsule.
QWidget* chip(Symbol symbol, const QString& text);

/// The name of a key or a shortcut, as on a key.
QWidget* keycap(const QString& text, TextStyle style = caption.medium(), Tint tint = Ink::primary);

}  // namespace vorrel::ui
