#include "Vorrel/launcher/LauncherGeometry.h"

#include <algorithm>

#include "Vorrel/launcher/model/LauncherViewModel.h"

namespace vorrel {
namespace {

constexpr int minimumWidth = 375;
constexpr int maximumWidth = 620;
constexpr int screenMargin = 16;
constexpr int noticeBarHeight = 44;
constexpr double topFraction = 0.22;

struct ContentHeights {
    int empty;
    int withoutRows;
    int perRow;
    std::size_t maximumRows;

    int forRows(std::size_t count) const {
        return count == 0 ? empty : withoutRows + perRow * static_cast<int>(std::min(count, maximumRows));
    }
};

constexpr ContentHeights clipList{288, 98, 42, 14};
constexpr ContentHeights pasteStack{402, 212, 44, 14};
constexpr ContentHeights contextPack{443, 277, 44, 8};

int contentHeight(const LauncherViewModel& viewModel) {
    if (viewModel.isPasteStackPresented()) return pasteStack.forRows(viewModel.pasteStackSnapshot().entries.size());
    if (viewModel.isContextPackPresented()) return contextPack.forRows(viewModel.contextPackSnapshot().entries.size());
    return clipList.forRows(viewModel.visibleItems().size());
}

}  // namespace

QSize launcherSize(const LauncherViewModel& viewModel, int availableWidth) {
    return {std::clamp(availableWidth, minimumWidth, maximumWidth),
            contentHeight(viewModel) + (viewModel.notice() ? noticeBarHeight : 0)};
}

int availableLauncherWidth(const QRect& workArea) {
    return workArea.width() - 2 * screenMargin;
}

QRect launcherFrame(QSize size, const QRect& workArea) {
    const QPoint offset((workArea.width() - size.width()) / 2, qRound(topFraction * workArea.height()));
    const QRect room = workArea.adjusted(0, screenMargin, 0, -screenMargin);
    QRect frame(workArea.topLeft() + offset, QSize(size.width(), std::min(size.height(), room.height())));
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    return frame;
}

}  // namespace vorrel
