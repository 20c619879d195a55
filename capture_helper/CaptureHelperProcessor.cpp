#include "capture_helper/CaptureHelperProcessor.h"

#include <algorithm>
#include <span>

#include "base/Ranges.h"
#include "capture_helper/ImageStaging.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "platform/imaging/Imaging.h"

namespace vorrel {
namespace {

using Reason = CaptureHelperIgnoreReason;

bool isWithinBounds(const CaptureHelperRequest& request) {
    using namespace CaptureHelperProtocol;
    const auto isShort = [](const std::string& type) { return type.size() <= maximumTypeIdentifierBytes; };
    return request.maximumTextBytes <= maximumTextBytes && request.maximumRichTextBytes <= maximumRichTextBytes &&
           request.maximumImageBytes <= maximumImageBytes && request.maximumGraphicBytes <= maximumGraphicBytes &&
           request.offeredTypes.size() <= maximumOfferedTypes && std::ranges::all_of(request.offeredTypes, isShort);
}

/// One reading of the pasteboard. Wherever it turns out that nothing is to be kept, it throws Error<Reason>.
class Capture {
public:
    Capture(PasteboardRepresentationProviding& provider, const CaptureHelperRequest& request,
            CaptureHelperStagingTransaction& transaction)
        : provider_(provider), request_(request), transaction_(transaction) {}

    CaptureHelperManifest run() {
        try {
            requireCurrent();
            present_ = provider_.types();
            std::erase_if(present_, [this](const auto& type) { return !contains(request_.offeredTypes, type); });
            CaptureHelperManifest manifest = stageContent();
            requireCurrent();
            return manifest;
        } catch (const Error<Reason>& refusal) {
            return ignoring(refusal.code());
        } catch (const Error<GraphicStagingWriter::StagingError>&) {
            return ignoring(Reason::invalidPayload);
        } catch (const Error<CaptureHelperStagingError>& error) {
            using enum CaptureHelperStagingError;
            if (!contains(std::array{invalidImage, imageTypeMismatch, oversizedThumbnail}, error.code())) throw;
            return ignoring(Reason::invalidPayload);
        } catch (const Error<ImagingError>& error) {
            if (error.code() != ImagingError::tooLarge) throw;
            return ignoring(Reason::oversized);
        }
    }

private:
    CaptureHelperManifest stageContent() {
        if (contains(present_, RichObjectUTI::fileURL)) throw Error(Reason::unavailable);
        if (request_.maximumGraphicBytes > 0 && firstPresent(RichObjectUTI::graphicTypes)) return stageGraphic();

        // A browser offers a copied image with HTML but no plain text. Staged as text, it could never become a clip.
        const std::string plainText = readPlainText();
        const auto imageType = firstPresent(RichObjectUTI::imageTypes);
        return plainText.empty() && imageType ? stageImage(*imageType) : stageText(plainText);
    }

    CaptureHelperManifest stageText(const std::string& plainText) {
        bool wasOversized = false;
        const auto stage = [&](ByteView bytes, const char* name) {
            return bytes.empty() ? std::nullopt : std::optional(transaction_.stage(bytes, name));
        };
        const auto readRichText = [&](std::string_view type) {
            Bytes bytes = read(type, request_.maximumRichTextBytes);
            if (std::ssize(bytes) <= request_.maximumRichTextBytes) return bytes;
            wasOversized = true;
            return Bytes();
        };
        const CaptureHelperManifestContents files{.plainText = stage(plainText, "plain.txt"),
                                                  .rtf = stage(readRichText(RichObjectUTI::rtf), "rich.rtf"),
                                                  .html = stage(readRichText(RichObjectUTI::html), "rich.html")};
        if (files.plainText || files.rtf || files.html) return admitting(CaptureHelperStatus::admittedText, files);
        throw Error(wasOversized ? Reason::oversized : Reason::unavailable);
    }

    CaptureHelperManifest stageImage(std::string_view type) {
        const Bytes bytes = readWithin(type, request_.maximumImageBytes);
        if (bytes.empty()) throw Error(Reason::unavailable);
        return admitting(CaptureHelperStatus::admittedImage, {.image = stageImageFile(bytes, type, transaction_)});
    }

    CaptureHelperManifest stageGraphic() {
        using namespace RichObjectUTI;
        std::vector types{adobePDF, pdf, tiff, png, jpeg};
        if (const auto textType = firstPresent(readableTextTypes)) types.push_back(*textType);

        std::vector<GraphicStagingWriter::Representation> kept;
        std::int64_t room = request_.maximumGraphicBytes;
        for (const std::string_view type : types) {
            Bytes bytes = readWithin(type, room);
            room -= std::ssize(bytes);
            if (!bytes.empty()) kept.push_back({std::string(type), std::move(bytes)});
        }
        const std::string_view primary = *firstPresent(graphicTypes);
        if (!contains(kept, primary, &GraphicStagingWriter::Representation::uti)) throw Error(Reason::unavailable);
        return admitting(CaptureHelperStatus::admittedGraphic,
                         {.graphic = GraphicStagingWriter::stage(kept, primary, transaction_)});
    }

    /// As UTF-8; empty if there is none.
    std::string readPlainText() {
        const auto type = firstPresent(RichObjectUTI::readableTextTypes);
        if (!type) return {};
        auto text = RichObjectUTI::decodeText(readWithin(*type, request_.maximumTextBytes), *type);
        if (!text || std::ssize(*text) > request_.maximumTextBytes) throw Error(Reason::invalidPayload);
        return std::move(*text);
    }

    /// Empty if the type is not present or gives nothing; longer than `cap` if there is too much.
    Bytes read(std::string_view type, std::int64_t cap) {
        if (!contains(present_, type)) return {};
        requireCurrent();
        Bytes bytes = provider_.data(type, cap).value_or(Bytes());
        requireCurrent();
        return bytes;
    }

    Bytes readWithin(std::string_view type, std::int64_t cap) {
        Bytes bytes = read(type, cap);
        if (std::ssize(bytes) > cap) throw Error(Reason::oversized);
        return bytes;
    }

    std::optional<std::string_view> firstPresent(std::span<const std::string_view> types) const {
        const auto found = std::ranges::find_first_of(types, present_);
        return found == types.end() ? std::nullopt : std::optional(*found);
    }

    bool isCurrent() { return provider_.changeCount() == request_.generation; }

    void requireCurrent() {
        if (!isCurrent()) throw Error(Reason::staleGeneration);
    }

    CaptureHelperManifest admitting(CaptureHelperStatus status, CaptureHelperManifestContents contents) const {
        return {CaptureHelperProtocol::version, request_.generation, status, std::move(contents)};
    }

    /// A change explains any other reason away.
    CaptureHelperManifest ignoring(Reason reason) {
        return CaptureHelperManifest::ignoring(request_.generation, isCurrent() ? reason : Reason::staleGeneration);
    }

    PasteboardRepresentationProviding& provider_;
    const CaptureHelperRequest& request_;
    CaptureHelperStagingTransaction& transaction_;
    /// The types that are both in the request and on the pasteboard.
    std::vector<std::string> present_;
};

}  // namespace

CaptureHelperManifest CaptureHelperProcessor::process(const CaptureHelperRequest& request) const try {
    if (!isWithinBounds(request)) return CaptureHelperManifest::ignoring(request.generation, Reason::invalidPayload);

    auto transaction =
        std::visit([this](const auto& directory) { return CaptureHelperStagingTransaction(directory, hooks_); },
                   stagingDirectory_);
    std::optional<CaptureHelperManifest> manifest;
    try {
        manifest.emplace(Capture(provider_, request, transaction).run());
        if (!manifest->contents.ignoreReason) transaction.commit();
    } catch (...) {
        transaction.rollback();
        throw;
    }
    if (manifest->contents.ignoreReason) transaction.rollback();
    return *manifest;
} catch (const Error<CaptureHelperStagingError>& error) {
    throw Error(CaptureHelperProcessingError::stagingFailure, error.what());
}

}  // namespace vorrel
