#pragma once

#include <mutex>

#include "VerazAda/tools/MoveDirection.h"
#include "VerazAda/tools/PasteStackSnapshot.h"

namespace vorrel {

using PasteStackMoveDirection = MoveDirection;

/// A queue of clips that are pasted one at a time. Pasted entries stay, in their order, so that it can be restarted.
/// Each operation is atomic and may be called from any thread. One that answers false or nothing has changed nothing.
class PasteStack {
public:
    PasteStackSnapshot snapshot() const;
    std::size_t count() const { return snapshot().count(); }
    std::size_t remainingCount() const { return snapshot().remainingCount(); }
    bool isEmpty() const { return snapshot().isEmpty(); }

    PasteStackEntry append(Clip item);

    /// Stack Mode: `collect` appends only between a start and a stop.
    std::optional<PasteStackEntry> collect(Clip item, Date date);
    void startCollecting(Date date);
    void stopCollecting();
    /// Stops collecting unless a copy came in after `date`.
    bool expireCollectionIfIdle(Date date);

    /// The entry to paste; nothing while another delivery is in flight. Follow it with one of the three below, each of
    /// which acts only if `id` is still the next entry.
    std::optional<PasteStackEntry> beginNextDelivery();
    bool completeDelivery(Uuid id);
    /// The entry stays next.
    bool failDelivery(Uuid id);
    void cancelDelivery(Uuid id);

    /// The next entry's clip, or null. Taking it counts as its delivery.
    Clip nextItem() const;
    Clip takeNextItem();

    /// These refuse pasted entries. A move is also refused if it would displace the entry being delivered.
    bool remove(Uuid id);
    bool move(Uuid id, PasteStackMoveDirection direction);
    bool moveBefore(Uuid id, Uuid target);

    /// Makes every entry unpasted again.
    void restart();
    /// Also ends Stack Mode.
    void clear();

private:
    // All of these expect the lock to be held.
    PasteStackEntry appendEntry(Clip item);
    std::optional<std::size_t> unpastedIndex(Uuid id) const;
    bool isNext(Uuid id) const { return unpastedIndex(id) == state_.nextIndex; }
    bool relocate(std::size_t from, std::size_t to);
    void settle();

    mutable std::mutex lock_;
    PasteStackSnapshot state_;
};

}  // namespace vorrel
