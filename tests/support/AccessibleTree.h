#pragma once

#include <QAccessible>
#include <QTextDocument>
#include <QWidget>

#include <vector>

namespace vorrel {

/// Every element that assistive technology reaches from `root` by walking down its children, `root` first.
inline std::vector<QAccessibleInterface*> accessibleTree(QWidget& root) {
    std::vector<QAccessibleInterface*> reached{QAccessible::queryAccessibleInterface(&root)};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (int index = 0; index < reached[next]->childCount(); ++index) {
            if (QAccessibleInterface* child = reached[next]->child(index)) reached.push_back(child);
        }
    }
    return reached;
}

/// The names and descriptions in `root`'s tree that would be read out as markup.
inline std::vector<std::string> markupReadIn(QWidget& root) {
    std::vector<std::string> found;
    for (const QAccessibleInterface* element : accessibleTree(root)) {
        for (const auto kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = element->text(kind);
            if (Qt::mightBeRichText(text)) found.push_back(text.toStdString());
        }
    }
    return found;
}

}  // namespace vorrel
