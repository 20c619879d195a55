#pragma once

#include <QObject>

class QWindow;

namespace vorrel::ui {

/// Whether `window` is summoned and dismissed rather than worked in: a panel, popover, sheet, menu or overlay, which
/// the desktop lists in no taskbar or pager. Our ordinary windows, settings, the guide and alerts, are the others.
bool isTransient(const QWindow& window);

/// Installed on the application, it keeps each transient window out of the desktop's taskbar and pager every time it
/// opens. The window manager forgets that request whenever a window is hidden, so it is made again at each showing.
/// Main thread.
class TransientWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorrel::ui
