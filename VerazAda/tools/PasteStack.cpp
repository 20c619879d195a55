#include "VerazAda/tools/PasteStack.h"

#include "base/Ranges.h"

namespace vorrel {

using enum PasteStackDeliveryState;

PasteStackSnapshot PasteStack::snapshot() const {
    const std::scoped_lock guard(lock_);
    return state_;
}

PasteStackEntry PasteStack::append(Clip item) {
    const std::scoped_lock guard(lock_);
    return appendEntry(std::move(item));
}

std::optional<PasteStackEntry> PasteStack::collect(Clip item, Date date) {
    const std::scoped_lock guard(lock_);
    if (!state_.collectionMode.isCollecting()) return std::nullopt;
    state_.collectionMode = {date};
    return appendEntry(std::move(item));
}

void PasteStack::startCollecting(Date date) {
    const std::scoped_lock guard(lock_);
    state_.collectionMode = {date};
}

void PasteStack::stopCollecting() {
    const std::scoped_lock guard(lock_);
    state_.collectionMode = {};
}

bool PasteStack::expireCollectionIfIdle(Date date) {
    const std::scoped_lock guard(lock_);
    if (!state_.collectionMode.isCollecting() || state_.collectionMode.lastCaptureAt > date) return false;
    state_.collectionMode = {};
    return true;
}

std::optional<PasteStackEntry> PasteStack::beginNextDelivery() {
    const std::scoped_lock guard(lock_);
    if (state_.deliveryState == delivering || state_.remainingCount() == 0) return std::nullopt;
    state_.deliveryState = delivering;
    return state_.nextEntry();
}

bool PasteStack::completeDelivery(Uuid id) {
    const std::scoped_lock guard(lock_);
    if (!isNext(id)) return false;
    ++state_.nextIndex;
    settle();
    return true;
}

bool PasteStack::failDelivery(Uuid id) {
    const std::scoped_lock guard(lock_);
    if (!isNext(id)) return false;
    state_.deliveryState = failed;
    return true;
}

void PasteStack::cancelDelivery(Uuid id) {
    const std::scoped_lock guard(lock_);
    if (isNext(id) && state_.deliveryState == delivering) settle();
}

Clip PasteStack::nextItem() const {
    const auto entry = snapshot().nextEntry();
    return entry ? entry->item : nullptr;
}

Clip PasteStack::takeNextItem() {
    const auto entry = snapshot().nextEntry();
    return entry && completeDelivery(entry->id) ? entry->item : nullptr;
}

bool PasteStack::remove(Uuid id) {
    const std::scoped_lock guard(lock_);
    const auto index = unpastedIndex(id);
    if (!index) return false;
    state_.entries.erase(state_.entries.begin() + std::ptrdiff_t(*index));
    if (index == state_.nextIndex) settle();
    return true;
}

bool PasteStack::move(Uuid id, PasteStackMoveDirection direction) {
    const std::scoped_lock guard(lock_);
    const auto index = unpastedIndex(id);
    if (!index) return false;
    if (direction == PasteStackMoveDirection::up) return *index > state_.nextIndex && relocate(*index, *index - 1);
    return *index + 1 < state_.count() && relocate(*index, *index + 1);
}

bool PasteStack::moveBefore(Uuid id, Uuid target) {
    const std::scoped_lock guard(lock_);
    const auto from = unpastedIndex(id);
    const auto before = unpastedIndex(target);
    if (!from || !before || from == before) return false;
    return relocate(*from, from < before ? *before - 1 : *before);
}

void PasteStack::restart() {
    const std::scoped_lock guard(lock_);
    state_.nextIndex = 0;
    settle();
}

void PasteStack::clear() {
    const std::scoped_lock guard(lock_);
    state_ = {};
}

PasteStackEntry PasteStack::appendEntry(Clip item) {
    state_.entries.push_back({Uuid::random(), std::move(item)});
    settle();
    return state_.entries.back();
}

std::optional<std::size_t> PasteStack::unpastedIndex(Uuid id) const {
    const auto index = indexOf(state_.entries, id, &PasteStackEntry::id);
    if (!index || *index < state_.nextIndex) return std::nullopt;
    return index;
}

bool PasteStack::relocate(std::size_t from, std::size_t to) {
    // Only the next entry's delivery can end, so displacing it would leave the stack delivering for good.
    const bool displacesNext = from != to && std::min(from, to) == state_.nextIndex;
    if (displacesNext && state_.deliveryState == delivering) return false;
    moveElement(state_.entries, from, to);
    if (state_.deliveryState == failed) settle();
    return true;
}

void PasteStack::settle() {
    state_.deliveryState = state_.isComplete() ? complete : idle;
}

}  // namespace vorrel
