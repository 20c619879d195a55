#include "Vorrel/launcher/views/DrawerList.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include "Vorrel/launcher/views/ClipDisplay.h"
#include "Vorrel/support/QtText.h"

namespace vorrel {
namespace {

constexpr int rowHeight = 42;
constexpr int buttonSide = 24;
constexpr std::array<ui::Symbol, 3> buttonSymbols{"chevron.up", "chevron.down", "xmark"};

QRect buttonFrame(const QRect& rowFrame, std::size_t button) {
    const int fromRight = static_cast<int>(buttonSymbols.size() - button) * buttonSide + 6;
    return {rowFrame.right() + 1 - fromRight, rowFrame.y() + (rowHeight - buttonSide) / 2, buttonSide, buttonSide};
}

}  // namespace

DrawerList::DrawerList(const QString& name, Commands commands) : RowList(rowHeight), commands_(std::move(commands)) {
    setAccessibleName(name);
    setMouseTracking(true);
    setAcceptDrops(true);
}

void DrawerList::setEntries(std::vector<Entry> entries, std::optional<Uuid> selected) {
    entries_ = std::move(entries);
    std::vector<Uuid> ids;
    for (const Entry& entry : entries_) ids.push_back(entry.id);
    showRows(ids, selected);
}

ui::MenuEntries DrawerList::accessibleActions(int row) const {
    return rowCommands(row, {"Move up", "Move down", "Remove"});
}

ui::MenuEntries DrawerList::contextMenuFor(int row) const {
    if (entries_[row].isSettled) return {};
    return rowCommands(row, {"Move Up", "Move Down", "Remove from " + accessibleName()});
}

ui::MenuEntries DrawerList::rowCommands(int row, const std::array<QString, 3>& titles) const {
    const auto onEntry = [this, id = entries_[row].id](auto command) {
        return [this, id, command] {
            commands_.select(id);
            if (const auto selected = selectedRow(); selected && entries_[*selected].id == id) command();
        };
    };
    return {{.title = titles[0],
             .action = onEntry([this] { commands_.move(MoveDirection::up); }),
             .isEnabled = row > 0 && !entries_[row - 1].isSettled},
            {.title = titles[1],
             .action = onEntry([this] { commands_.move(MoveDirection::down); }),
             .isEnabled = row + 1 < rowCount()},
            {.title = titles[2], .action = onEntry(commands_.remove), .startsSection = true}};
}

void DrawerList::paintRow(const ui::Canvas& canvas, const QRect& frame, int row) const {
    const Entry& entry = entries_[row];
    const bool isSelected = row == selectedRow();
    const RowInks inks(isSelected);
    QRect content = paintRowBackground(canvas, frame, inks);

    const QRect markerFrame = ui::takeLeft(content, 18, 10);
    if (entry.marker) {
        canvas.symbol(markerFrame, entry.marker->symbol, 14, isSelected ? inks.primary : entry.marker->ink);
    } else {
        canvas.text(markerFrame.adjusted(-4, 0, 4, 0), QString::number(row + 1), ui::caption.medium(), inks.secondary,
                    Qt::AlignHCenter);
    }
    canvas.symbol(ui::takeLeft(content, 18, 10), kindSymbol(entry.clip->kind), 14, inks.secondary);
    if (!entry.isSettled) {
        paintButtons(canvas, frame, row, inks.secondary);
        content.setRight(buttonFrame(frame, 0).left() - 8);
    }
    paintRowTexts(canvas, content, clipTitle(*entry.clip), entry.subtitle, inks);
}

void DrawerList::paintButtons(const ui::Canvas& canvas, const QRect& frame, int row, Tint ink) const {
    const ui::MenuEntries commands = contextMenuFor(row);
    for (std::size_t button = 0; button < commands.size(); ++button) {
        const QRect square = buttonFrame(frame, button);
        const bool isEnabled = commands[button].isEnabled;
        if (isEnabled && pointer_ && square.contains(*pointer_)) canvas.box(square, 5, ink.opacity(0.18F));
        canvas.symbol(square, buttonSymbols[button], 13, isEnabled ? ink : ink.opacity(0.35F));
    }
}

std::optional<std::size_t> DrawerList::buttonAt(int row, QPoint point) const {
    for (std::size_t button = 0; button < buttonSymbols.size() && !entries_[row].isSettled; ++button) {
        if (buttonFrame(rowFrame(row), button).contains(point)) return button;
    }
    return std::nullopt;
}

void DrawerList::mousePressEvent(QMouseEvent* event) {
    press_.reset();
    const auto row = rowAt(event->pos());
    if (!row || event->button() != Qt::LeftButton) return;
    press_ = {event->pos(), entries_[*row].id, buttonAt(*row, event->pos())};
    if (!press_->button) commands_.select(press_->id);
}

void DrawerList::mouseMoveEvent(QMouseEvent* event) {
    pointer_ = event->pos();
    viewport()->update();
    if (!press_ || press_->button ||
        (event->pos() - press_->point).manhattanLength() < QApplication::startDragDistance())
        return;

    const Press press = *std::exchange(press_, std::nullopt);
    auto* payload = new QMimeData;
    payload->setText(toQString(press.id.toString()));
    auto* drag = new QDrag(this);
    drag->setMimeData(payload);
    if (const auto row = selectedRow()) {
        drag->setPixmap(viewport()->grab(rowFrame(*row)));
        drag->setHotSpot(press.point - rowFrame(*row).topLeft());
    }
    drag->exec(Qt::MoveAction);
}

void DrawerList::mouseReleaseEvent(QMouseEvent* event) {
    const auto press = std::exchange(press_, std::nullopt);
    const auto row = rowAt(event->pos());
    if (!press || !press->button || !row || entries_[*row].id != press->id ||
        buttonAt(*row, event->pos()) != press->button)
        return;
    if (const ui::MenuEntry command = contextMenuFor(*row)[*press->button]; command.isEnabled) command.action();
}

void DrawerList::leaveEvent(QEvent*) {
    pointer_.reset();
    viewport()->update();
}

std::optional<Uuid> DrawerList::acceptedDrop(const QDropEvent& event) const {
    const auto row = rowAt(event.position().toPoint());
    if (!row || entries_[*row].isSettled) return std::nullopt;
    const auto dragged = Uuid::parse(toUtf8(event.mimeData()->text()));
    return dragged == entries_[*row].id ? std::nullopt : dragged;
}

void DrawerList::dragEnterEvent(QDragEnterEvent* event) {
    // Reading what another program drags would mean waiting for it, and it can't be one of our entries.
    event->setAccepted(event->source() == this);
}

void DrawerList::dragMoveEvent(QDragMoveEvent* event) {
    event->setAccepted(acceptedDrop(*event).has_value());
}

void DrawerList::dropEvent(QDropEvent* event) {
    const auto dragged = acceptedDrop(*event);
    event->setAccepted(dragged.has_value());
    if (dragged) commands_.drop(*dragged, *rowAt(event->position().toPoint()));
}

}  // namespace vorrel
