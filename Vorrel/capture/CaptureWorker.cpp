#include "Vorrel/capture/CaptureWorker.h"

#include <algorithm>

#include "VerazAda/model/CaptureContentStrategy.h"
#include "base/Encoding.h"
#include "base/Overloaded.h"

namespace vorrel {
namespace {

using enum CaptureIgnoreReason;

class CaptureWorker {
public:
    CaptureWorker(std::int64_t changeCount, std::int64_t session, const CaptureWorkerDependencies& dependencies,
                  std::stop_token stop)
        : changeCount_(changeCount), session_(session), use_(dependencies), stop_(std::move(stop)) {}

    bool isStale() const {
        return stop_.stop_requested() || !use_.coordinator.sessionGate().isCurrent(session_) ||
               use_.changeCountProvider() != changeCount_;
    }

    /// What it gives may have gone stale during the last read.
    ScheduledCapture run() {
        if (const auto reason = attribute()) return *reason;

        capture_.metadata = {use_.metadataProvider(stop_), capture_.sourceApplication->bundleIdentifier};
        const auto approval = policy_.approveMetadata(capture_.metadata);
        if (const auto* reason = std::get_if<CaptureIgnoreReason>(&approval)) return *reason;
        capture_.approval = std::get<ApprovedCaptureMetadata>(approval);
        if (isStale()) return DiscardCapture{};

        unread_ = capture_.metadata.pasteboardTypes;
        if (unread_.erase(std::string(RichObjectUTI::fileURL))) {
            if (auto files = use_.fileReferencesProvider(stop_); !files.empty()) return admit(std::move(files));
            // Browsers list web addresses under the same type, beside the text or the image that was meant.
            if (isStale()) return DiscardCapture{};
        }
        return use_.allowLegacyPayloadReads ? readInProcess() : readThroughHelper();
    }

private:
    /// Finds the source application, or gives the reason why no source can be trusted.
    std::optional<CaptureIgnoreReason> attribute() {
        use_.catchUpWithDesktop();
        const Date now = use_.now();
        const auto keystroke = use_.provenanceProvider.consume(now);
        // A password manager can copy from its tray icon, or hide itself before anyone has seen it in front.
        if (const auto owner = use_.owningApplicationProvider()) {
            const auto approval = policy_.approveMetadata({{}, owner->bundleIdentifier});
            if (const auto* reason = std::get_if<CaptureIgnoreReason>(&approval)) return *reason;
        }
        if (keystroke) {
            capture_.sourceApplication = keystroke->sourceApplication;
            return std::nullopt;
        }
        capture_.sourceApplication = use_.sourceApplicationProvider();
        if (!capture_.sourceApplication) return unverifiedProvenance;
        // The application in front is only a guess: a password manager may have hidden itself on copying.
        const auto suspects = use_.recentApplicationLog.recentlyActive(policy_.excludedBundleIdentifiers(), now);
        return suspects.empty() ? std::nullopt : std::optional(excludedApplication);
    }

    ScheduledCapture readThroughHelper() {
        if (!use_.captureHelper) return captureFailed;
        const CaptureHelperRequest request(
            CaptureHelperProtocol::version, changeCount_, {unread_.begin(), unread_.end()}, policy_.maximumTextBytes(),
            policy_.maximumRichTextBytes, policy_.maximumImageBytes, policy_.maximumRichObjectBytes);
        using namespace CaptureHelperRead;
        return std::visit(
            Overloaded{
                [&](Text text) { return admit(textOf(text.plainText, text.richText), std::move(text.lease)); },
                [&](Image image) { return admit(std::move(image.payload), std::move(image.lease)); },
                [&](Graphic graphic) { return admit(std::move(graphic.payload), std::move(graphic.lease)); },
                [&](Ignored ignored) { return ScheduledCapture(ignored.reason); },
                [&](Stale) { return ScheduledCapture(DiscardCapture{}); },
                [&](Failed failed) { return fallBackToText(failed.failure); },
            },
            use_.captureHelper->read(request, stop_));
    }

    /// Text needs no decoder, so it is safe to read here when the helper has failed.
    ScheduledCapture fallBackToText(CaptureHelperFailure failure) {
        if (failure == CaptureHelperFailure::cancelled || isStale()) return DiscardCapture{};
        if (selectContentStrategy(unread_) != CaptureContentStrategy::text) return captureFailed;
        const auto text = readText();
        if (!text || text->empty() || (!isOversized(*text) && !isValidUtf8(*text))) return captureFailed;
        return admitWithRichText(*text);
    }

    ScheduledCapture readInProcess() {
        if (const auto text = readText()) return admitWithRichText(*text);
        auto image = offersAny(RichObjectUTI::imageTypes) ? use_.rawImageProvider() : std::nullopt;
        if (!image) return admit(CapturedText{});
        if (std::ssize(image->data) > policy_.maximumImageBytes) return oversized;
        if (isStale()) return DiscardCapture{};
        auto payload = use_.imagePayloadBuilder(std::move(*image));
        return payload ? admit(std::move(*payload)) : empty;
    }

    ScheduledCapture admitWithRichText(const Bytes& text) {
        if (isOversized(text)) return oversized;
        if (isStale()) return DiscardCapture{};
        const bool isRich = offersAny(std::array{RichObjectUTI::rtf, RichObjectUTI::html});
        return admit(textOf(text, isRich ? use_.richTextProvider(stop_) : std::nullopt));
    }

    static CapturedText textOf(const std::optional<Bytes>& bytes, const std::optional<ClipboardRichTextDetails>& rich) {
        return {bytes && isValidUtf8(*bytes) ? bytes : std::nullopt, rich};
    }

    ScheduledCapture admit(decltype(AdmitCapture::content) content, CaptureStagingLease lease = {}) const {
        return AdmitCapture{std::move(content), capture_, std::move(lease)};
    }

    std::optional<Bytes> readText() const { return use_.rawTextDataProvider(policy_.maximumTextBytes(), stop_); }
    bool isOversized(const Bytes& text) const { return std::ssize(text) > policy_.maximumTextBytes(); }

    bool offersAny(std::span<const std::string_view> types) const {
        return std::ranges::any_of(types, [&](std::string_view type) { return unread_.contains(std::string(type)); });
    }

    const std::int64_t changeCount_;
    const std::int64_t session_;
    const CaptureWorkerDependencies& use_;
    const CaptureAdmissionPolicy& policy_ = use_.coordinator.policy();
    const std::stop_token stop_;
    ApprovedCapture capture_;
    /// The approved types, less the file list once that has been tried.
    PasteboardTypes unread_;
};

}  // namespace

ScheduledCapture captureChange(std::int64_t changeCount, std::int64_t session,
                               const CaptureWorkerDependencies& dependencies, std::stop_token stop) try {
    CaptureWorker worker(changeCount, session, dependencies, std::move(stop));
    if (worker.isStale() || dependencies.ownWriteRegistry.contains(changeCount)) return DiscardCapture{};
    ScheduledCapture scheduled = worker.run();
    // Whichever read came last, it may have been answered by the owner of a newer copy.
    if (!worker.isStale()) return scheduled;
    const auto* reason = std::get_if<CaptureIgnoreReason>(&scheduled);
    return DiscardCapture{.wasCutShort = !reason || *reason == captureFailed};
} catch (const std::exception&) {
    return captureFailed;
}

}  // namespace vorrel
