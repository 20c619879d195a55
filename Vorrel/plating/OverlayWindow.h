#pragma once

#include <QRasterWindow>
#include <QSinglePointEvent>
#include <QTransform>

#include <memory>
#include <optional>

#include "Vorrel/plating/FrozenDesktop.h"
#include "Vorrel/plating/PrecisionSelection.h"

namespace vorrel {

/// Covers one display with its frozen picture, dimmed but for what the pointer would pick. It never takes the focus.
class OverlayWindow : public QRasterWindow {
    Q_OBJECT

public:
    OverlayWindow(QScreen& screen, std::shared_ptr<const FrozenDesktop> desktop, SelectionMode mode);

    /// Abandons a drag under way, and what the keyboard chose.
    void setMode(SelectionMode mode);

    /// Highlights what the keyboard chose, in place of what the pointer would pick, until the pointer moves.
    void choose(const QRectF& rect);

signals:
    void finished(const vorrel::PrecisionSelection& selection);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers, bool isAutoRepeat);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTransform globalToView() const;
    QPointF toGlobalPoint(const QSinglePointEvent& event) const;
    void track(std::optional<QPointF> pointer);
    QRectF labelRect() const;

    // Every position is in global points.
    std::shared_ptr<const FrozenDesktop> desktop_;
    QRectF display_;
    SelectionMode mode_;
    std::optional<QPointF> pointer_;
    std::optional<QPointF> dragStart_;
    std::optional<QRectF> chosen_;
    QRectF highlight_;
};

}  // namespace vorrel
