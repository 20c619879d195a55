#pragma once

#include <QObject>

namespace vorrel::ui {

/// Tells assistive technology each time a widget comes into view or leaves it. Qt's bridge says only that it is
/// "showing"; a reader that remembers a widget as not "visible", from a time when it was hidden, passes over it and all
/// that it holds: a window, a page or a note that appeared later would never be read. Install it on the application.
class VisibilityEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorrel::ui
