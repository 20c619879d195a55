#include "VerazAda/admission/CaptureAdmissionPolicy.h"

#include <algorithm>

#include "VerazAda/admission/RichTextScan.h"
#include "VerazAda/text/Text.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

using enum CaptureIgnoreReason;

ClipboardItem newItem(const ApprovedCapture& capture, ClipboardItemKind kind, std::string contentHash = {}) {
    return {.id = Uuid::random(),
            .kind = kind,
            .createdAt = capture.createdAt,
            .sourceApplication = capture.sourceApplication,
            .contentHash = std::move(contentHash)};
}

AdmittedTextCapture admittedImage(const ApprovedCapture& capture, const std::string& hash,
                                  ClipboardImageDetails image) {
    ClipboardItem item = newItem(capture, ClipboardItemKind::image, hash);
    item.preview = ClipboardItem::imagePreview(image.pixelWidth, image.pixelHeight, image.byteCount);
    item.image = std::move(image);
    return {std::move(item)};
}

bool richTextContainsSecret(const ClipboardRichTextDetails& richText) {
    return (richText.rtf && rtfContainsSecret(*richText.rtf)) || (richText.html && htmlContainsSecret(*richText.html));
}

bool isTextWithSecret(const StagedRichObjectPayload::Representation& form) {
    return contains(RichObjectUTI::plainTextTypes, form.uti) && plainTextContainsSecret(form.data);
}

std::int64_t byteCountOf(std::span<const ClipboardFileReference> references) {
    std::int64_t total = 0;
    for (const auto& [path, displayName] : references) total += std::ssize(path) + std::ssize(displayName);
    return total;
}

std::vector<ClipboardFileReference> usable(std::span<const ClipboardFileReference> references) {
    std::vector<ClipboardFileReference> kept;
    for (const auto& reference : references) {
        if (reference.path.starts_with('/') && !text::trimmed(reference.displayName).empty() &&
            !contains(kept, reference.path, &ClipboardFileReference::path))
            kept.push_back(reference);
    }
    return kept;
}

}  // namespace

const CaptureAdmissionPolicy& CaptureAdmissionPolicy::standard() {
    static const CaptureAdmissionPolicy policy(defaultMaximumTextBytes, BundleIdentifiers());
    return policy;
}

CaptureAdmissionPolicy::CaptureAdmissionPolicy(std::int64_t maximumTextBytes,
                                               std::shared_ptr<const ExcludedApplicationList> exclusions)
    : maximumTextBytes_(std::max<std::int64_t>(maximumTextBytes, 0)), exclusions_(std::move(exclusions)) {}

CaptureAdmissionPolicy::CaptureAdmissionPolicy(std::int64_t maximumTextBytes,
                                               const BundleIdentifiers& excludedBundleIdentifiers)
    : CaptureAdmissionPolicy(maximumTextBytes, std::make_shared<ExcludedApplicationList>(excludedBundleIdentifiers)) {}

CaptureMetadataApproval CaptureAdmissionPolicy::approveMetadata(const CaptureMetadata& metadata) const {
    for (const std::string_view marker : concealedPasteboardTypes) {
        if (contains(metadata.pasteboardTypes, marker)) return concealedType;
    }
    const auto& source = metadata.sourceBundleIdentifier;
    if (source && exclusions_->isExcluded(*source)) return excludedApplication;
    return approvalFor(metadata);
}

ApprovedCaptureMetadata CaptureAdmissionPolicy::approvalFor(const CaptureMetadata& metadata) const {
    return {policyIdentifier_, metadata.fingerprint()};
}

CaptureAdmission CaptureAdmissionPolicy::admitText(std::optional<std::string> text,
                                                   std::optional<ClipboardRichTextDetails> richText,
                                                   const ApprovedCapture& capture) const {
    if (!isApproved(capture)) return invalidMetadataApproval;
    if (!text || text->empty()) return empty;
    if (std::ssize(*text) > maximumTextBytes_) return oversized;
    // Read as UTF-16 as well where it holds a zero byte: such text was UTF-16 that its owner labelled as UTF-8.
    if (plainTextContainsSecret(*text)) return sensitiveContent;
    richText = limitRichText(std::move(richText));
    if (richText && richTextContainsSecret(*richText)) return sensitiveContent;

    ClipboardItem item = newItem(capture, ClipboardItemKind::text).settingText(std::move(*text));
    item.richText = std::move(richText);
    return AdmittedTextCapture{std::move(item)};
}

std::optional<ClipboardRichTextDetails> CaptureAdmissionPolicy::limitRichText(
    std::optional<ClipboardRichTextDetails> richText) {
    if (!richText) return std::nullopt;
    for (auto* form : {&richText->rtf, &richText->html}) {
        if (*form && std::ssize(**form) > maximumRichTextBytes) form->reset();
    }
    if (!richText->rtf && !richText->html) return std::nullopt;
    return richText;
}

CaptureAdmission CaptureAdmissionPolicy::admitFileReferences(std::span<const ClipboardFileReference> references,
                                                             const ApprovedCapture& capture) const {
    if (!isApproved(capture)) return invalidMetadataApproval;
    if (std::ssize(references) > maximumFileReferenceCount || byteCountOf(references) > maximumFileReferenceBytes)
        return oversized;
    auto kept = usable(references);
    if (kept.empty()) return empty;

    std::vector<std::string_view> names;
    names.reserve(kept.size());
    for (const auto& reference : kept) names.push_back(reference.displayName);
    ClipboardItem item = newItem(capture, ClipboardItemKind::file, ClipboardItem::fileReferencesContentHash(kept));
    item.plainText = join(names, "\n");
    item.preview = names.front();
    if (names.size() > 1) item.preview += " + " + std::to_string(names.size() - 1) + " more";
    item.fileReferences = std::move(kept);
    return AdmittedTextCapture{std::move(item)};
}

CaptureAdmission CaptureAdmissionPolicy::admitImage(const AdmittedImagePayload& image,
                                                    const ApprovedCapture& capture) const {
    if (!isApproved(capture)) return invalidMetadataApproval;
    if (image.data.empty()) return empty;
    if (std::ssize(image.data) > maximumImageBytes) return oversized;
    const std::string hash = CaptureHelperContentHasher::contentHash(image.data);
    return admittedImage(capture, hash,
                         {image.thumbnailPNG, hash + "." + image.fileExtension, image.pixelWidth, image.pixelHeight,
                          std::ssize(image.data)});
}

CaptureAdmission CaptureAdmissionPolicy::admitStagedImage(const StagedImagePayload& image,
                                                          const ApprovedCapture& capture) const {
    if (!isApproved(capture)) return invalidMetadataApproval;
    if (image.byteCount() > maximumImageBytes) return oversized;
    const std::string& hash = image.contentHash();
    return admittedImage(capture, hash,
                         {image.thumbnailPNG(), hash + "." + image.fileExtension(), image.pixelWidth(),
                          image.pixelHeight(), image.byteCount()});
}

CaptureAdmission CaptureAdmissionPolicy::admitRichObject(const StagedRichObjectPayload& graphic,
                                                         const ApprovedCapture& capture) const {
    if (!isApproved(capture)) return invalidMetadataApproval;
    if (graphic.totalByteCount() > maximumRichObjectBytes) return oversized;
    if (std::ranges::any_of(graphic.representations(), isTextWithSecret)) return sensitiveContent;

    ClipboardItem item = newItem(capture, ClipboardItemKind::graphic, graphic.contentHash());
    item.richObject = graphic.richObjectDetails();
    item.preview = item.richObject->formatLabel() + " · " + formatByteCount(graphic.totalByteCount());
    return AdmittedTextCapture{std::move(item)};
}

}  // namespace vorrel
