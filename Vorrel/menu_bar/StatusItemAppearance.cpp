#include "Vorrel/menu_bar/StatusItemAppearance.h"

#include <QPainter>

#include "Vorrel/ui/Canvas.h"

namespace vorrel {
namespace {

struct Look {
    ui::Symbol symbol;
    QColor tile;
    QColor mark;
    const char* toolTip;
};

Look lookOf(StatusItemState state) {
    switch (state) {
    case StatusItemState::shortcutUnavailable:
        return {"exclamationmark.triangle",
                {255, 176, 46},
                VorrelTheme::ink,
                "Vorrel — open shortcut is used by another app"};
    case StatusItemState::paused: return {"pause.circle", {104, 110, 128}, Qt::white, "Vorrel — capture paused"};
    case StatusItemState::capturing: break;
    }
    return {"doc.on.clipboard", VorrelTheme::accent, Qt::white, "Vorrel"};
}

QPixmap tile(const Look& look, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    ui::Canvas(painter, {}).box(pixmap.rect(), side * 0.23, look.tile);
    const int inset = qRound(side * 0.12);
    painter.drawPixmap(inset, inset, look.symbol.pixmap(side - 2 * inset, look.mark, 1));
    return pixmap;
}

}  // namespace

QIcon statusItemIcon(StatusItemState state) {
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 44, 48, 64}) icon.addPixmap(tile(lookOf(state), side));
    return icon;
}

QString statusItemToolTip(StatusItemState state) {
    return lookOf(state).toolTip;
}

}  // namespace vorrel
