#pragma once

#include <QObject>

#include <functional>

#include "VerazAda/tools/PasteStack.h"
#include "Vorrel/paste_tools/ContinuousTimer.h"
#include "Vorrel/paste_tools/PasteStackNotice.h"

namespace vorrel {

/// Owns the Paste Stack on the main thread. Every change goes through here, and is published before the operation
/// returns: the snapshot first, then the notice. What the stack refuses publishes no notice.
class PasteStackController : public QObject {
    Q_OBJECT

public:
    static constexpr Seconds defaultInactivityTimeout{600};

    /// Stack Mode ends by itself after `inactivityTimeout` without a copy; with none, never.
    explicit PasteStackController(std::function<Date()> now = WallClock::now,
                                  std::optional<Seconds> inactivityTimeout = defaultInactivityTimeout);

    const PasteStackSnapshot& snapshot() const { return snapshot_; }
    const std::optional<PasteStackNotice>& notice() const { return notice_; }

    /// Answers the new number of entries.
    std::size_t add(Clip item);
    /// Call it with every clip that the history stores; it does nothing unless Stack Mode is on.
    void collectCopy(Clip item);
    void toggleCollection();

    void restart();
    void clear();
    bool remove(Uuid id);
    /// Moves leave the notice as it is.
    bool move(Uuid id, PasteStackMoveDirection direction);
    bool moveBefore(Uuid id, Uuid target);

    /// The entry to paste, if any. Report the outcome with one of the next four.
    std::optional<PasteStackEntry> beginNextDelivery();
    void completeDelivery(Uuid id);
    void markFailed(Uuid id) { fail(id, Kind::failed); }
    void markCopiedNeedsAccessibility(Uuid id) { fail(id, Kind::copiedNeedsAccessibility); }
    void markSecureInputBlocked(Uuid id) { fail(id, Kind::secureInput); }

    /// The next entry was copied without a delivery, and stays next.
    void markCopiedOnly() { setNotice(PasteStackNotice{Kind::copiedOnly}); }

signals:
    void snapshotChanged();
    /// Also when the new notice equals the old one.
    void noticeChanged();

private:
    using Kind = PasteStackNotice::Kind;

    void fail(Uuid id, Kind reason);
    void armInactivityTimeout(Date date);
    void collectionEnded();
    void republish();
    void setNotice(std::optional<PasteStackNotice> notice);

    PasteStack stack_;
    PasteStackSnapshot snapshot_;
    std::optional<PasteStackNotice> notice_;
    std::function<Date()> now_;
    std::optional<Seconds> inactivityTimeout_;
    std::optional<ContinuousTimer> inactivityTimer_;
};

}  // namespace vorrel
