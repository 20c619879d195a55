#pragma once

#include <QCheckBox>

namespace vorrel::ui {

/// On or off, for a choice that takes effect at once. Its label stands elsewhere, so give it an accessible name.
class Switch : public QCheckBox {
public:
    Switch();

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorrel::ui
