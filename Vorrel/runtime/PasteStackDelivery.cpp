#include "Vorrel/runtime/PasteStackDelivery.h"

#include <QTimer>

#include "Vorrel/support/RuntimeLog.h"
#include "base/EnumName.h"

namespace vorrel {
namespace {

/// Lets the target hear of the new clipboard before it is told to paste.
constexpr std::chrono::milliseconds keystrokeDelay{50};

PasteDeliveryResult whyNoKeystroke(PasteResult result) {
    switch (result) {
    case PasteResult::copiedNeedsPermission: return PasteDeliveryResult::missingAccessibility;
    case PasteResult::copiedSecureInput: return PasteDeliveryResult::secureInput;
    default: return PasteDeliveryResult::eventPostFailed;
    }
}

}  // namespace

void PasteStackDelivery::pasteNext(std::optional<WindowHandle> target, Reply<> finished) {
    if (!finished_) return start({target, std::move(finished)});
    if (waiting_.size() + 1 < stack_.snapshot().remainingCount()) waiting_.push_back({target, std::move(finished)});
}

void PasteStackDelivery::start(Request request) {
    const auto entry = stack_.beginNextDelivery();
    if (!entry) return endRun(std::move(request.finished));

    finished_ = std::move(request.finished);
    const auto report = onMainThread(this, std::bind_front(&PasteStackDelivery::finish, this, entry->id));
    const auto written = [this, target = request.target, report](PasteResult result) {
        if (result != PasteResult::pasteRequested) return report(whyNoKeystroke(result));
        QTimer::singleShot(keystrokeDelay, this, [=, this] { pasteService_.deliverDeferredPaste(target, report); });
    };
    pasteService_.paste(entry->item, std::nullopt, true, onMainThread(this, written));
}

void PasteStackDelivery::finish(Uuid entry, PasteDeliveryResult result) {
    switch (result) {
    case PasteDeliveryResult::posted: stack_.completeDelivery(entry); break;
    case PasteDeliveryResult::missingAccessibility: stack_.markCopiedNeedsAccessibility(entry); break;
    case PasteDeliveryResult::secureInput: stack_.markSecureInputBlocked(entry); break;
    case PasteDeliveryResult::targetUnavailable:
    case PasteDeliveryResult::eventPostFailed: stack_.markFailed(entry); break;
    }
    qCDebug(runtimeLog, "Paste Stack delivery ended: %s", std::string(enumName(result)).c_str());

    Reply<> finished = std::exchange(finished_, {});
    if (result != PasteDeliveryResult::posted || waiting_.empty()) return endRun(std::move(finished));
    Request next = std::move(waiting_.front());
    waiting_.pop_front();
    next.finished = [finished = std::move(finished), later = std::move(next.finished)] {
        finished();
        later();
    };
    start(std::move(next));
}

void PasteStackDelivery::endRun(Reply<> finished) {
    const auto waiting = std::exchange(waiting_, {});
    finished();
    for (const Request& request : waiting) request.finished();
}

void PasteStackDelivery::copyCurrent() {
    const auto entry = stack_.snapshot().nextEntry();
    if (!entry) return;
    const auto copied = [this](PasteResult result) {
        if (result == PasteResult::copied) return stack_.markCopiedOnly();
        if (const auto next = stack_.snapshot().nextEntry()) stack_.markFailed(next->id);
    };
    pasteService_.copy(entry->item, onMainThread(this, copied));
}

}  // namespace vorrel
