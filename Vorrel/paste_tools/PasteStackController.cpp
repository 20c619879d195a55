#include "Vorrel/paste_tools/PasteStackController.h"

namespace vorrel {

PasteStackController::PasteStackController(std::function<Date()> now, std::optional<Seconds> inactivityTimeout)
    : now_(std::move(now)), inactivityTimeout_(inactivityTimeout) {}

std::size_t PasteStackController::add(Clip item) {
    stack_.append(std::move(item));
    republish();
    // Entries that are pasted already are not what the user counts as in the stack.
    setNotice(PasteStackNotice{Kind::added, snapshot_.remainingCount()});
    return snapshot_.count();
}

void PasteStackController::collectCopy(Clip item) {
    const Date date = now_();
    if (!stack_.collect(std::move(item), date)) return;
    armInactivityTimeout(date);
    republish();
    setNotice(PasteStackNotice{Kind::added, snapshot_.remainingCount()});
}

void PasteStackController::toggleCollection() {
    if (snapshot_.collectionMode.isCollecting()) {
        stack_.stopCollecting();
        collectionEnded();
        return;
    }
    const Date date = now_();
    stack_.startCollecting(date);
    armInactivityTimeout(date);
    republish();
    setNotice(PasteStackNotice{Kind::collectionStarted});
}

void PasteStackController::restart() {
    stack_.restart();
    republish();
    setNotice(std::nullopt);
}

void PasteStackController::clear() {
    inactivityTimer_.reset();
    stack_.clear();
    republish();
    setNotice(std::nullopt);
}

bool PasteStackController::remove(Uuid id) {
    if (!stack_.remove(id)) return false;
    republish();
    setNotice(snapshot_.isComplete() ? std::optional(PasteStackNotice{Kind::complete}) : std::nullopt);
    return true;
}

bool PasteStackController::move(Uuid id, PasteStackMoveDirection direction) {
    const bool moved = stack_.move(id, direction);
    if (moved) republish();
    return moved;
}

bool PasteStackController::moveBefore(Uuid id, Uuid target) {
    const bool moved = stack_.moveBefore(id, target);
    if (moved) republish();
    return moved;
}

std::optional<PasteStackEntry> PasteStackController::beginNextDelivery() {
    auto entry = stack_.beginNextDelivery();
    republish();
    // A paste that finds nothing left says why, rather than nothing.
    if (!entry && snapshot_.remainingCount() == 0)
        setNotice(PasteStackNotice{snapshot_.isEmpty() ? Kind::empty : Kind::complete});
    return entry;
}

void PasteStackController::completeDelivery(Uuid id) {
    const bool completed = stack_.completeDelivery(id);
    republish();
    if (!completed) return;
    const auto next = snapshot_.nextEntry();
    setNotice(next ? PasteStackNotice{Kind::progress, snapshot_.count(), snapshot_.nextIndex, noticeTitle(*next->item)}
                   : PasteStackNotice{Kind::complete});
}

void PasteStackController::fail(Uuid id, Kind reason) {
    if (!stack_.failDelivery(id)) return;
    republish();
    setNotice(PasteStackNotice{reason});
}

void PasteStackController::armInactivityTimeout(Date date) {
    if (!inactivityTimeout_) return;
    inactivityTimer_.emplace(*inactivityTimeout_, [this, date] {
        if (stack_.expireCollectionIfIdle(date)) collectionEnded();
    });
}

void PasteStackController::collectionEnded() {
    inactivityTimer_.reset();
    republish();
    setNotice(PasteStackNotice{Kind::collectionStopped});
}

void PasteStackController::republish() {
    snapshot_ = stack_.snapshot();
    emit snapshotChanged();
}

void PasteStackController::setNotice(std::optional<PasteStackNotice> notice) {
    notice_ = std::move(notice);
    emit noticeChanged();
}

}  // namespace vorrel
