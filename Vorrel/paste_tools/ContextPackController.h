#pragma once

#include <QObject>

#include "VerazAda/tools/ContextPack.h"
#include "Vorrel/paste_tools/ContextPackNotice.h"

namespace vorrel {

/// Owns the Context Pack on the main thread. Every change goes through here and publishes the snapshot, then the
/// notice, before it returns; so does one that is refused or changes nothing.
class ContextPackController : public QObject {
    Q_OBJECT

public:
    using Result = ContextPackMutationResult;

    explicit ContextPackController(ContextPack pack = {}) : pack_(std::move(pack)), snapshot_(pack_.snapshot()) {}

    const ContextPackSnapshot& snapshot() const { return snapshot_; }
    /// None when the last change needs no words.
    const std::optional<ContextPackNotice>& notice() const { return notice_; }

    Result add(Clip item) { return apply(pack_.add(std::move(item))); }
    Result setInstruction(std::string instruction) { return apply(pack_.setInstruction(std::move(instruction))); }
    Result move(Uuid id, ContextPackMoveDirection direction) { return apply(pack_.move(id, direction)); }
    Result moveEntry(Uuid id, std::int64_t index) { return apply(pack_.moveEntry(id, index)); }
    Result remove(Uuid id) { return apply(pack_.remove(id)); }
    void clear();

signals:
    void snapshotChanged();
    void noticeChanged();

private:
    Result apply(Result result);
    void republish();
    void setNotice(std::optional<ContextPackNotice> notice);

    ContextPack pack_;
    ContextPackSnapshot snapshot_;
    std::optional<ContextPackNotice> notice_;
};

}  // namespace vorrel
