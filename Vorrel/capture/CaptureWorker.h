#pragma once

#include "Vorrel/capture/CaptureCoordinator.h"
#include "Vorrel/capture/CopyProvenanceTracker.h"
#include "Vorrel/capture/PasteboardRawImage.h"
#include "Vorrel/capture/PasteboardReaders.h"
#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "Vorrel/capture/RecentApplicationLog.h"

namespace vorrel {

/// All that a capture touches. The defaults read the real clipboard.
struct CaptureWorkerDependencies {
    CaptureCoordinator& coordinator;
    const PasteboardWriteRegistry& ownWriteRegistry;
    CopyProvenanceProviding& provenanceProvider;
    RecentApplicationLog& recentApplicationLog;
    /// Without one, only files are captured.
    const CaptureHelperReading* captureHelper = nullptr;

    std::function<std::int64_t()> changeCountProvider;
    std::function<std::optional<ClipboardSourceApplication>()> sourceApplicationProvider;
    /// Returns when the tracker and the log know of every keystroke and activation that led up to the copy.
    std::function<void()> catchUpWithDesktop;
    std::function<Date()> now = WallClock::now;
    /// The application that serves the copy. It can only get a copy refused: commands and portals copy for others.
    std::function<std::optional<ClipboardSourceApplication>()> owningApplicationProvider = [] { return std::nullopt; };
    /// See `Pasteboard::isHandover`.
    std::function<bool(std::int64_t changeCount)> isHandover = [](std::int64_t) { return false; };

    /// What the readers below share, in every copy of these dependencies.
    std::shared_ptr<PasteboardReaderConnection> readerConnection = std::make_shared<PasteboardReaderConnection>();
    std::function<PasteboardTypes(std::stop_token)> metadataProvider = [x = readerConnection](std::stop_token stop) {
        return readPasteboardTypes(*x, std::move(stop));
    };
    std::function<std::optional<Bytes>(std::size_t limit, std::stop_token)> rawTextDataProvider =
        [x = readerConnection](std::size_t limit, std::stop_token stop) {
            return readPasteboardText(*x, limit, std::move(stop));
        };
    std::function<std::vector<ClipboardFileReference>(std::stop_token)> fileReferencesProvider =
        [x = readerConnection](std::stop_token stop) { return readPasteboardFileReferences(*x, std::move(stop)); };
    std::function<std::optional<ClipboardRichTextDetails>(std::stop_token)> richTextProvider =
        [x = readerConnection](std::stop_token stop) { return readPasteboardRichText(*x, std::move(stop)); };

    /// Reads text and images in this process instead of the helper. The application never does.
    bool allowLegacyPayloadReads = false;
    std::function<std::optional<PasteboardRawImage>()> rawImageProvider = [] { return std::nullopt; };
    std::function<std::optional<AdmittedImagePayload>(PasteboardRawImage)> imagePayloadBuilder =
        &PasteboardRawImage::makeImagePayload;
};

/// Turns one change of the pasteboard into one decision. No content is read before its source and types are approved,
/// and the change is discarded as soon as a newer one, the end of the session or `stop` has overtaken it. It blocks,
/// and neither throws nor logs.
ScheduledCapture captureChange(std::int64_t changeCount, std::int64_t session,
                               const CaptureWorkerDependencies& dependencies, std::stop_token stop);

}  // namespace vorrel
