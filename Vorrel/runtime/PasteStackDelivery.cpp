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
    if (finished_) return;
    const auto entry = stack_.beginNextDelivery();
    if (!entry) return finished();

    finished_ = std::move(finished);
    const auto report = onMainThread(this, std::bind_front(&PasteStackDelivery::finish, this, entry->id));
    const auto written = [this, target, report](PasteResult result) {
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
    std::exchange(finished_, {})();
    qCDebug(runtimeLog, "Paste Stack delivery ended: %s", std::string(enumName(result)).c_str());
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
