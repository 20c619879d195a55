#pragma once

#include <QIcon>
#include <QWidget>

namespace vorrel {

/// Paints the application's mark, two clips on a tile, over the square `frame`.
void paintAppMark(QPainter& painter, const QRectF& frame);

QIcon appMarkIcon();

/// The mark on a tinted shadow. The widget is larger than the mark by `shadowMargin` on every side.
class VorrelAppIcon : public QWidget {
public:
    explicit VorrelAppIcon(int size);

    static int shadowMargin(int size) { return qRound(size * 0.14); }
    int shadowMargin() const { return shadowMargin(size_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
};

/// What each page of the settings starts with.
class VorrelPageHeader : public QWidget {
public:
    VorrelPageHeader(const QString& title, const QString& detail);
};

}  // namespace vorrel
