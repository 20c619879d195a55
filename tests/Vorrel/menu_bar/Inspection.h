#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <string>
#include <vector>

#include "VerazAda/tools/PasteStackSnapshot.h"
#include "tests/support/Samples.h"

namespace vorrel {

inline PasteStackSnapshot sampleStack(std::size_t count, std::size_t pasted, bool isCollecting = false) {
    PasteStackSnapshot stack{.nextIndex = pasted};
    while (stack.count() < count) stack.entries.push_back({Uuid::random(), textClip("queued")});
    if (isCollecting) stack.collectionMode.lastCaptureAt = WallClock::now();
    return stack;
}

/// The button on show whose title or accessible name starts like this; null if there is none.
inline QAbstractButton* buttonIn(const QWidget& view, const QString& start) {
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
        const bool matches = button->text().startsWith(start) || button->accessibleName().startsWith(start);
        if (matches && button->isVisibleTo(&view)) return button;
    }
    return nullptr;
}

inline std::vector<std::string> textsIn(const QWidget& view) {
    std::vector<std::string> texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view)) texts.push_back(label->text().toStdString());
    }
    return texts;
}

/// The texts that have less room than they need, or reach out of `view`.
inline std::vector<std::string> clippedTextsIn(const QWidget& view) {
    QCoreApplication::processEvents();
    std::vector<std::string> texts;
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                            : label->size().expandedTo(label->sizeHint()) == label->size();
        const bool isInside = view.rect().contains(QRect(label->mapTo(&view, QPoint()), label->size()));
        if (label->isVisibleTo(&view) && !(fits && isInside)) texts.push_back(label->text().toStdString());
    }
    return texts;
}

}  // namespace vorrel
